/*
 * Reads another process's windows for the tests. Controls are gathered by enumerating descendants
 * and keeping only direct children, then two levels deep for panel contents. They are matched by
 * caption, or by class and place in the parent. Texts come through a message with a bounded wait,
 * so a hung program cannot stall a test. Top-level windows of a process are polled for until a
 * visible one of the class appears, and menus are read item by item by position.
 */
#include "tests/e2e/bar_windows.h"

#include <cstring>
#include <utility>

#include "tests/e2e/wait_until.h"

namespace sondral::e2e {
namespace {

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM lParam) {
  // lParam carries the parent being searched and the vector to fill; EnumChildWindows visits every
  // descendant, so grandchildren are skipped by comparing the parent.
  auto* found = reinterpret_cast<std::pair<HWND, std::vector<ControlInfo>*>*>(lParam);
  if (::GetParent(hwnd) != found->first) return TRUE;
  char className[128] = {};
  ::GetClassNameA(hwnd, className, sizeof className);
  found->second->push_back({hwnd, className, WindowText(hwnd), RectInParent(hwnd)});
  return TRUE;
}

struct ProcessWindowSearch {
  DWORD processId;
  const char* className;
  HWND found;
};

BOOL CALLBACK FindProcessWindow(HWND hwnd, LPARAM lParam) {
  auto* search = reinterpret_cast<ProcessWindowSearch*>(lParam);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(hwnd, &owner);
  char className[128] = {};
  ::GetClassNameA(hwnd, className, sizeof className);
  // Only a visible window counts, so a hidden one of the same class is passed over; returning
  // FALSE stops the enumeration at the first match.
  if (owner == search->processId && std::strcmp(className, search->className) == 0 && ::IsWindowVisible(hwnd)) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

std::vector<ControlInfo> PanelControls(HWND form) {
  std::vector<ControlInfo> controls;
  for (const ControlInfo& panel : DirectChildren(form)) {
    // Controls come in panel order, then in each panel's enumeration order, and "the first" in the
    // lookups below follows that order.
    for (ControlInfo& control : DirectChildren(panel.hwnd)) controls.push_back(std::move(control));
  }
  return controls;
}

HWND PanelControlCaptioned(HWND form, const std::string& caption) {
  for (const ControlInfo& control : PanelControls(form)) {
    if (control.text == caption) return control.hwnd;
  }
  return nullptr;
}

HWND PanelControlAt(HWND form, const std::string& className, LONG left, LONG top) {
  for (const ControlInfo& control : PanelControls(form)) {
    if (control.className == className && control.rect.left == left && control.rect.top == top) return control.hwnd;
  }
  return nullptr;
}

std::string ControlText(HWND form, const char* className, LONG left, LONG top) {
  const HWND control = PanelControlAt(form, className, left, top);
  return control ? WindowText(control) : "(none)";
}

std::string WindowText(HWND window) {
  char text[256] = {};
  ::SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                        nullptr);
  return text;
}

RECT RectInParent(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::vector<ControlInfo> DirectChildren(HWND parent) {
  std::vector<ControlInfo> children;
  std::pair<HWND, std::vector<ControlInfo>*> search{parent, &children};
  ::EnumChildWindows(parent, &CollectChild, reinterpret_cast<LPARAM>(&search));
  return children;
}

void Click(HWND window, int x, int y) {
  ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  ::PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

HWND WaitForWindowOf(DWORD processId, const char* className, DWORD timeoutMs) {
  ProcessWindowSearch search{processId, className, nullptr};
  WaitUntil(
      [&] {
        ::EnumWindows(&FindProcessWindow, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      timeoutMs);
  return search.found;
}

HWND OpenAbout(DWORD processId, HWND bar, DWORD timeoutMs) {
  for (const ControlInfo& control : PanelControls(bar)) {
    // The About button is found by its place, the speed button at 3,3 on its panel; every control
    // that matches is clicked.
    if (control.rect.left == 3 && control.rect.top == 3 && control.className == "SondralSpeedButton") {
      Click(control.hwnd, 5, 5);
    }
  }
  return WaitForWindowOf(processId, "TAboutForm2", timeoutMs);
}

std::string MessageBoxText(HWND box) {
  // The label is the static control with id 0xFFFF.
  return WindowText(::GetDlgItem(box, 0xFFFF));
}

std::vector<MenuItemInfo> ReadMenu(HMENU menu) {
  std::vector<MenuItemInfo> items;
  const int count = ::GetMenuItemCount(menu);
  // The default is asked by position so it compares with the loop index; with no default the call
  // gives -1 as UINT, which matches no index.
  const UINT defaultItem = ::GetMenuDefaultItem(menu, TRUE, 0);
  for (int i = 0; i < count; ++i) {
    char caption[128] = {};
    ::GetMenuStringA(menu, static_cast<UINT>(i), caption, sizeof caption, MF_BYPOSITION);
    const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    items.push_back(
        {caption, (state & MF_CHECKED) != 0, defaultItem == static_cast<UINT>(i), ::GetSubMenu(menu, i) != nullptr});
  }
  return items;
}

}  // namespace sondral::e2e
