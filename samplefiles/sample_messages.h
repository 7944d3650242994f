#pragma once
// Texts the sample-file writers show the user.

namespace sondral {

// The previous Sondral.wav cannot be moved aside (the analysis program holds it open).
inline constexpr char checkMakeBackup[] = "Check  <Make Backup>  in  SpectraLAB  File I/O  Options !";
// A sample file could not be written completely; the previous files are kept.
inline constexpr char errorWritingSampleFile[] = "Error Writing Sample File !";

}  // namespace sondral
