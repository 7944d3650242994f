#include "platform/win/win32_message_boxes.h"

namespace sondral {

void Win32MessageBoxes::Show(std::string_view text) {
  const std::string copy(text);
  ::MessageBoxA(::GetActiveWindow(), copy.c_str(), caption_.c_str(), MB_OK | MB_TASKMODAL);
}

void DebugOutputMessages::Show(std::string_view text) {
  const std::string line = std::string(text) + "\n";
  ::OutputDebugStringA(line.c_str());
}

}  // namespace sondral
