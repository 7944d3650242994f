/*
 * Message texts shown to the user when acquisition fails: no converter found, too little memory,
 * and errors reading the clock chip or setting local time.
 */
#pragma once
// Texts the acquisition shows the user.

namespace sondral {

inline constexpr char noAdcFound[] = "No  ADC  Found !  Try  Test  Mode.";
inline constexpr char notEnoughPhysicalMemory[] = "Not Enough Physical Memory!";
inline constexpr char notEnoughMemory[] = "Not Enough Memory!";
inline constexpr char clockReadError[] = "Clock Correction Read Error !";
inline constexpr char setLocalTimeError[] = "Set Local Time Error!";

}  // namespace sondral
