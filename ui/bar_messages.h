#pragma once
// Window messages the control bar understands beyond the system's own; tests post them too.

namespace sondral {

// Runs START, as a click on START_SpeedButton5 does (WM_APP + 0x53; both parameters 0).
inline constexpr unsigned startRunMessage = 0x8000 + 0x53;

}  // namespace sondral
