#pragma once
// The About window's texts that are ours to choose, in one place so they are easy to replace.

namespace sondral {

inline constexpr char aboutMakerName[] = "Velkram Laboratory Tools";
inline constexpr char aboutProductLine[] = "Sondral v.3.95";
inline constexpr char aboutCreditLead[] = "Written";
inline constexpr char aboutCreditName[] = "by A. Velkram,";
inline constexpr char aboutCreditYears[] = "1997-2026";
inline constexpr char aboutMailAddress[] = "velkram@example.org";
inline constexpr char aboutWebAddress[] = "http://example.org/";

}  // namespace sondral
