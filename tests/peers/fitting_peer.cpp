// A stand-in for the curve-fitting programs in the end-to-end tests, built in three personalities: TableCurve 2D
// (main window "TableCurve 2D v5"), the same with the Russian open button, and PeakFit ("PeakFit v4").
// Ctrl+I opens the file dialog, its open button reads the file and opens the description dialog, Ctrl+U opens
// the automated-fitting dialog whose "&Graph Start" becomes visible a moment later; a fit leaves a review window
// that closes on WM_CLOSE. Everything that reaches it is appended to its log.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/peers/peer_common.h"

namespace {

using sondral::peers::Log;
using sondral::peers::RequestedMs;

#if defined(PEER_PEAKFIT)
constexpr char mainTitle[] = "PeakFit v4";
#else
constexpr char mainTitle[] = "TableCurve 2D v5";
#endif
#if defined(PEER_RUSSIAN)
constexpr char openCaption[] = "&\xCE\xF2\xEA\xF0\xFB\xF2\xFC";  // "&Открыть" in Windows-1251
#else
constexpr char openCaption[] = "&Open";
#endif
constexpr char dialogClass[] = "PeerDialog";
constexpr UINT_PTR showGraphStartTimer = 1;
constexpr int openButtonId = 10;
constexpr int okButtonId = 11;
constexpr int graphStartId = 12;

HINSTANCE instance;
HWND mainWnd, fileDialog, fileEdit, descriptionDialog, fittingDialog, graphStart;
bool ctrlDown;

// A dialog gets its title and shows only once its controls exist, so whoever finds it by its title finds them
// too, however slowly this program runs.
HWND Dialog() {
  // Owned by the main window, as a program's dialogs are: closing one gives the activation back to it.
  return ::CreateWindowExA(0, dialogClass, "", WS_POPUP | WS_CAPTION, 200, 150, 360, 160, mainWnd, nullptr, instance,
                           nullptr);
}

void Show(HWND dialog, const char* title) {
  ::SetWindowTextA(dialog, title);
  ::ShowWindow(dialog, SW_SHOW);
  Log(std::string("dialog ") + title);
}

HWND Button(HWND dialog, const char* caption, int id, bool visible) {
  return ::CreateWindowExA(0, "Button", caption, WS_CHILD | BS_PUSHBUTTON | (visible ? WS_VISIBLE : 0), 20, 80, 120, 24,
                           dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

void LoadFile(const std::string& path) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Log("cannot read " + path);
    return;
  }
  std::string text(::GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ::ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
  ::CloseHandle(file);
  text.resize(read);
  std::size_t lines = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lines < 6) Log("row " + line);
    ++lines;
    at = end + 1;
  }
  Log("loaded " + path + " lines " + std::to_string(lines));
}

void OnKeyDown(WPARAM key) {
  if (key == VK_CONTROL) ctrlDown = true;
  if (!ctrlDown) return;
  if (key == 'I' && !fileDialog) {
    fileDialog = Dialog();
    fileEdit = ::CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 20, 20, 300, 24,
                                 fileDialog, nullptr, instance, nullptr);
    Button(fileDialog, openCaption, openButtonId, true);
    Show(fileDialog, "Read XY Data From File");
  } else if (key == 'U' && !fittingDialog) {
    fittingDialog = Dialog();
    graphStart = Button(fittingDialog, "&Graph Start", graphStartId, false);
    Show(fittingDialog, "TableCurve 2D Automated Fitting");
    ::SetTimer(fittingDialog, showGraphStartTimer, 300, nullptr);
  }
}

void OnButton(HWND dialog, int id) {
  if (id == openButtonId) {
    char path[MAX_PATH * 2] = {};
    ::GetWindowTextA(fileEdit, path, sizeof path);
    Log(std::string("pressed open ") + path);
    ::DestroyWindow(dialog);
    LoadFile(path);
    descriptionDialog = Dialog();
    Button(descriptionDialog, "OK", okButtonId, true);
    Show(descriptionDialog, "Data Description and Variable Names");
  } else if (id == okButtonId) {
    Log("description accepted");
    ::DestroyWindow(dialog);
  } else if (id == graphStartId) {
    Log("graph start");
    ::DestroyWindow(dialog);
    ::CreateWindowExA(0, dialogClass, "Review Curve-Fit", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 300, 200,
                      mainWnd, nullptr, instance, nullptr);
  }
}

LRESULT CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) OnButton(hwnd, LOWORD(wParam));
      return 0;
    case WM_TIMER:
      ::KillTimer(hwnd, wParam);
      ::ShowWindow(graphStart, SW_SHOWNA);
      return 0;
    case WM_CLOSE: {
      char title[128] = {};
      ::GetWindowTextA(hwnd, title, sizeof title);
      Log(std::string("closed ") + title);
      ::DestroyWindow(hwnd);
      return 0;
    }
    case WM_DESTROY:
      if (hwnd == fileDialog) fileDialog = nullptr;
      if (hwnd == descriptionDialog) descriptionDialog = nullptr;
      if (hwnd == fittingDialog) fittingDialog = nullptr;
      return 0;
    default:
      return ::DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The round trip the program makes after bringing this window forward, answered as late as a busy program does.
  if (message == WM_NULL) {
    if (const std::uint32_t ms = RequestedMs("SONDRAL_PEER_ANSWER_MS")) ::Sleep(ms);
    return 0;
  }
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

// Sees keys before dispatch.
void Intercept(const MSG& message) {
  if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
    Log("key down " + std::to_string(message.wParam));
    OnKeyDown(message.wParam);
  } else if (message.message == WM_KEYUP || message.message == WM_SYSKEYUP) {
    Log("key up " + std::to_string(message.wParam));
    if (message.wParam == VK_CONTROL) ctrlDown = false;
  }
}
}  // namespace

int WINAPI WinMain(HINSTANCE self, HINSTANCE, LPSTR, int show) {
  instance = self;
  sondral::peers::StartSlowly();
  sondral::peers::RegisterWindowClass(instance, "FittingPeerMain", &MainProc, COLOR_BTNFACE);
  sondral::peers::RegisterWindowClass(instance, dialogClass, &DialogProc, COLOR_BTNFACE);
  mainWnd = ::CreateWindowExA(0, "FittingPeerMain", mainTitle, WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                              instance, nullptr);
  ::ShowWindow(mainWnd, show);
  Log(std::string("started ") + mainTitle);
  MSG message;
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
    Intercept(message);
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  Log("ended");
  return 0;
}
