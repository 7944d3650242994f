#pragma once
// Reading the running bar's windows from outside: its child controls, their places and texts, its menu.
#include <windows.h>

#include <string>
#include <vector>

namespace sondral::e2e {

// How long the program may take to go on after it hid or closed a window: on the Wine bench the window is hidden at
// once, but the program is held about two seconds in the hiding (a closed window is destroyed only then).
inline constexpr DWORD afterHideMs = 5000;

// What the bar's live-input field shows from its creation until the first live-input tick replaces it.
inline constexpr char liveFieldDesignText[] = "+123.4";

struct ControlInfo {
  HWND hwnd;
  std::string className;
  std::string text;
  RECT rect;  // relative to its parent's client area
};

std::vector<ControlInfo> DirectChildren(HWND parent);
// The controls that sit on a form's panels (the children of its children), as the bar and the About window hold them.
std::vector<ControlInfo> PanelControls(HWND form);
// The first of them with this caption; nullptr when there is none.
HWND PanelControlCaptioned(HWND form, const std::string& caption);
// The first of them of this class at this place on its panel; nullptr when there is none.
HWND PanelControlAt(HWND form, const std::string& className, LONG left, LONG top);
// The text of that control, "(none)" when there is none: on the bar the frequency at 3,1, the sample size at 3,17,
// the live value at 3,49.
std::string ControlText(HWND form, const char* className, LONG left, LONG top);
RECT RectInParent(HWND window);
std::string WindowText(HWND window);

// Posts a left click (down and up) at a point of the window's client area.
void Click(HWND window, int x = 2, int y = 2);

// A top-level window of the class (and caption) that belongs to the process; nullptr after the timeout.
HWND WaitForWindowOf(DWORD processId, const char* className, DWORD timeoutMs = 5000);

// Clicks the bar's " I'm  Answering " button; the About window of the process, or nullptr after the timeout.
HWND OpenAbout(DWORD processId, HWND bar, DWORD timeoutMs = 5000);

// The text of a message box's label.
std::string MessageBoxText(HWND box);

struct MenuItemInfo {
  std::string caption;  // empty for a separator
  bool checked;
  bool isDefault;
  bool hasSubmenu;
};
std::vector<MenuItemInfo> ReadMenu(HMENU menu);

}  // namespace sondral::e2e
