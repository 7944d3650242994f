#pragma once
// Texts the settings and the paths show the user.

namespace sondral {

inline constexpr char errorSavingConfiguration[] = "Error Saving Configuration !";
inline constexpr char samplePathTooLong[] =
    "The Temporary Directory Path is Too Long !  Sample Files Cannot be Written, START is Disabled.";
inline constexpr char configPathTooLong[] =
    "The Program Directory Path is Too Long !  Settings Will Not be Loaded or Saved.";

}  // namespace sondral
