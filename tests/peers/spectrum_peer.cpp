// A stand-in for the spectrum analyser in the end-to-end tests: its main window with an MDI client and the two
// plot windows, the About window shown at start, the View and Edit key sequences, the copy sequences that put
// the plotted data on the clipboard as text, and the DDE service that opens a WAV file and analyses it.
// Everything that reaches it is appended to its log.
#include <windows.h>
#include <ddeml.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/peers/fft.h"
#include "tests/peers/peer_common.h"

namespace {

using sondral::peers::Log;

HINSTANCE instance;
// Plot handles are cleared by PlotProc when their windows are destroyed, so ShowPlot and the
// context-menu checks never compare against a closed plot.
HWND mainWnd, mdiClient, aboutWnd, timeSeriesWnd, spectrumWnd;
DWORD ddeInstance;
HSZ serviceName, topicName;

std::vector<double> samples;  // percent of full scale
std::uint32_t sampleRate = 1;
// Changed by "[FFT SIze n]": a number atoi cannot read gives 0, which MagnitudeSpectrum pads to a
// one-point transform with a single zero bin.
std::size_t fftLength = 1024;
std::vector<double> spectrum;  // magnitudes
std::size_t spectrumSize = 0;  // padded transform length

// Key and click state of the menus and context menus the program relies on.
bool altDown, viewArmed, editArmed, allSelected;
// The plot under the last right click, or null when the click missed both plots; downs counts
// Down-arrow presses since that click.
HWND contextPlot;
int downs;

std::string Format(const char* format, double a, double b) {
  char line[64];
  std::snprintf(line, sizeof line, format, a, b);
  return line;
}

void PutOnClipboard(const std::string& text) {
  if (!::OpenClipboard(mainWnd)) {
    Log("clipboard busy");
    return;
  }
  ::EmptyClipboard();
  // The extra byte carries the terminating zero CF_TEXT needs; once SetClipboardData takes the
  // handle the clipboard owns the memory.
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (memory) {
    std::memcpy(::GlobalLock(memory), text.c_str(), text.size() + 1);
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_TEXT, memory);
  }
  ::CloseClipboard();
}

void CopyTimeSeries() {
  std::string text = "Time Series\r\n";
  // Each row is milliseconds then percent: at 8000 Hz sample 4 gives "0.5 <value>".
  for (std::size_t i = 0; i < samples.size(); ++i) {
    text += Format("%g %g\r\n", static_cast<double>(i) * 1000.0 / sampleRate, samples[i]);
  }
  PutOnClipboard(text);
  Log("copied time series " + std::to_string(samples.size()));
}

void CopySpectrum() {
  std::string text = "Spectrum\r\n";
  // Levels are decibels against the largest bin, which comes out at 0 dB; the 1e-12 floors avoid
  // dividing by zero and put zero bins at -240 dB instead of minus infinity.
  double peak = 1e-12;
  for (double m : spectrum) peak = m > peak ? m : peak;
  for (std::size_t k = 0; k < spectrum.size(); ++k) {
    // Bin k sits at k * rate / padded length: at 8000 Hz with 1024 points, bin 128 is 1000 Hz.
    const double hz = static_cast<double>(k) * sampleRate / static_cast<double>(spectrumSize);
    text += Format("%g %g\r\n", hz, 20.0 * std::log10(spectrum[k] / peak + 1e-12));
  }
  PutOnClipboard(text);
  Log("copied spectrum " + std::to_string(spectrum.size()));
}

void ShowPlot(bool timeSeries) {
  HWND& plot = timeSeries ? timeSeriesWnd : spectrumWnd;
  if (plot && ::IsWindow(plot)) return;
  plot = ::CreateMDIWindowA(timeSeries ? "TimeSeriesPlotClass" : "SpectraPlotClass",
                            timeSeries ? "Time Series" : "Spectrum", WS_MAXIMIZE, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, mdiClient, instance, 0);
  Log(timeSeries ? "opened Time Series" : "opened Spectrum");
}

void ReadWav(const std::string& path) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Log("cannot open " + path);
    return;
  }
  std::vector<std::uint8_t> bytes(::GetFileSize(file, nullptr));
  DWORD read = 0;
  ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  ::CloseHandle(file);  // let go of it at once: the next acquisition renames it
  // Reads the canonical 44-byte header: rate at offset 24, bits per sample at 34, data from 44; a
  // shorter file leaves the previous samples and rate in place.
  if (read < 44) return;
  std::uint16_t bits = 0;
  std::memcpy(&sampleRate, &bytes[24], 4);
  std::memcpy(&bits, &bytes[34], 2);
  samples.clear();
  // Stops before a trailing partial sample; 16-bit values are signed, so -32768 gives -100, and
  // other widths take each sample's first byte around 128, so 255 gives about 99.2.
  for (std::size_t at = 44; at + bits / 8 <= read; at += bits / 8) {
    if (bits == 16) {
      std::int16_t value = 0;
      std::memcpy(&value, &bytes[at], 2);
      samples.push_back(value / 327.68);
    } else {
      samples.push_back((bytes[at] - 128) / 1.28);
    }
  }
  Log("read " + path + " samples " + std::to_string(samples.size()) + " rate " + std::to_string(sampleRate));
}

// Commands are told apart by their opening text, case-sensitively, so only the exact spellings
// below take effect and anything else is only logged.
void Execute(const std::string& command) {
  // A slow program: the command is taken only after this pause, during which nothing else of ours runs.
  if (const std::uint32_t ms = sondral::peers::RequestedMs("SONDRAL_PEER_DDE_MS")) ::Sleep(ms);
  Log("dde " + command);
  // The command is logged before hanging, so a test can see which one the peer stopped on; the
  // loop never returns, leaving the DDE transaction unanswered.
  if (sondral::peers::HangRequested()) {
    Log("hanging");
    for (;;) ::Sleep(1000);
  }
  const std::string open = "[File Open ";
  const std::string fft = "[FFT SIze ";
  // The path is everything between the prefix and the closing bracket: "[File Open x.wav]" opens
  // "x.wav".
  if (command.compare(0, open.size(), open) == 0 && command.back() == ']') {
    ReadWav(command.substr(open.size(), command.size() - open.size() - 1));
  } else if (command.compare(0, fft.size(), fft) == 0) {
    fftLength = static_cast<std::size_t>(std::atoi(command.c_str() + fft.size()));
  } else if (command == "[Run]") {
    spectrum = sondral::peers::MagnitudeSpectrum(samples, fftLength, spectrumSize);
    Log("analysed " + std::to_string(fftLength) + " of " + std::to_string(samples.size()));
  }
}

HDDEDATA CALLBACK DdeCallback(UINT type, UINT, HCONV, HSZ first, HSZ second, HDDEDATA data, ULONG_PTR, ULONG_PTR) {
  switch (type) {
    case XTYP_CONNECT:
      // Accepts a conversation only on topic "Data" of service "Softest", the handles made in
      // WinMain; returning 1 as the data handle means TRUE.
      return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(::DdeCmpStringHandles(first, topicName) == 0 &&
                                                               ::DdeCmpStringHandles(second, serviceName) == 0));
    case XTYP_EXECUTE: {
      // The first call only asks the size; the resize drops the terminating zero and anything
      // after it.
      const DWORD size = ::DdeGetData(data, nullptr, 0, 0);
      std::string text(size, '\0');
      ::DdeGetData(data, reinterpret_cast<LPBYTE>(text.data()), size, 0);
      text.resize(std::strlen(text.c_str()));
      Execute(text);
      return reinterpret_cast<HDDEDATA>(static_cast<ULONG_PTR>(DDE_FACK));
    }
    default:
      return nullptr;
  }
}

HWND PlotAt(POINT point) {
  // Climbs from the window under the point through its parents, so a click anywhere inside a plot,
  // its child windows included, finds that plot.
  for (HWND window = ::WindowFromPoint(point); window; window = ::GetParent(window)) {
    if (window == timeSeriesWnd || window == spectrumWnd) return window;
  }
  return nullptr;
}

// While Alt is held, V or E arms the View or Edit step and the next key without Alt completes it:
// Alt+V then T opens Time Series, Alt+E then A selects all; other keys disarm both.
void OnKeyDown(WPARAM key) {
  if (key == VK_MENU) {
    altDown = true;
    return;
  }
  if (altDown) {
    viewArmed = key == 'V';
    editArmed = key == 'E';
    return;
  }
  if (viewArmed && (key == 'T' || key == 'S')) ShowPlot(key == 'T');
  viewArmed = false;
  if (editArmed && key == 'A') allSelected = true;
  editArmed = false;
  // On the time series, Enter after exactly three Downs copies it once all is selected, and any
  // Enter ends that menu; on the spectrum, C copies and ends it.
  if (contextPlot == timeSeriesWnd && contextPlot) {
    if (key == VK_DOWN) ++downs;
    if (key == VK_RETURN && downs == 3 && allSelected) CopyTimeSeries();
    if (key == VK_RETURN) contextPlot = nullptr;
  } else if (contextPlot == spectrumWnd && contextPlot && key == 'C') {
    CopySpectrum();
    contextPlot = nullptr;
  }
}

// Sees input before dispatch; true when it is consumed (Alt sequences must not enter the system menu).
bool Intercept(const MSG& message) {
  // GetMessagePos packs screen coordinates as two 16-bit values; going through short keeps
  // positions left of or above the primary monitor negative.
  const POINT at{static_cast<LONG>(static_cast<short>(LOWORD(::GetMessagePos()))),
                 static_cast<LONG>(static_cast<short>(HIWORD(::GetMessagePos())))};
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      Log("key down " + std::to_string(message.wParam));
      OnKeyDown(message.wParam);
      // System keys are swallowed so Alt letters never reach the window's menu handling; ordinary
      // keys are still dispatched.
      return message.message == WM_SYSKEYDOWN;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      Log("key up " + std::to_string(message.wParam));
      if (message.wParam == VK_MENU) altDown = false;
      // A lone Alt release is swallowed too, as it would otherwise put the frame into its menu
      // bar.
      return message.message == WM_SYSKEYUP || message.wParam == VK_MENU;
    case WM_LBUTTONDOWN:
      Log("click left " + std::to_string(at.x) + "," + std::to_string(at.y));
      return false;
    case WM_RBUTTONDOWN:
      Log("click right " + std::to_string(at.x) + "," + std::to_string(at.y));
      // Swallowed, so no real context menu opens; a click outside both plots leaves contextPlot
      // null and cancels any pending copy sequence.
      contextPlot = PlotAt(at);
      downs = 0;
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      CLIENTCREATESTRUCT client{nullptr, 1000};
      mdiClient = ::CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0, hwnd,
                                    reinterpret_cast<HMENU>(1), instance, &client);
      return 0;
    }
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    case WM_ACTIVATEAPP:
      // Logged only when activation arrives, not when it leaves, so a test can tell the program
      // was brought forward.
      if (wParam) Log("activated");
      return mdiClient ? ::DefFrameProcA(hwnd, mdiClient, message, wParam, lParam)
                       : ::DefWindowProcA(hwnd, message, wParam, lParam);
    default:
      // Before its MDI client exists the frame is a plain window.
      return mdiClient ? ::DefFrameProcA(hwnd, mdiClient, message, wParam, lParam)
                       : ::DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

LRESULT CALLBACK PlotProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    if (hwnd == timeSeriesWnd) timeSeriesWnd = nullptr;
    if (hwnd == spectrumWnd) spectrumWnd = nullptr;
  }
  return ::DefMDIChildProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK AboutProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The About window's only control is its OK button, so any click closes it.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    Log("about closed");
    ::DestroyWindow(hwnd);
    return 0;
  }
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}
}  // namespace

int WINAPI WinMain(HINSTANCE self, HINSTANCE, LPSTR, int show) {
  instance = self;
  sondral::peers::StartSlowly();
  sondral::peers::RegisterWindowClass(instance, "Softest", &FrameProc, COLOR_WINDOW);
  sondral::peers::RegisterWindowClass(instance, "TimeSeriesPlotClass", &PlotProc, COLOR_WINDOW);
  sondral::peers::RegisterWindowClass(instance, "SpectraPlotClass", &PlotProc, COLOR_WINDOW);
  sondral::peers::RegisterWindowClass(instance, "SpectraLabAbout", &AboutProc, COLOR_WINDOW);
  mainWnd = ::CreateWindowExA(0, "Softest", "SpectraLab", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 640, 480,
                              nullptr, nullptr, instance, nullptr);
  // The About window exists before any window shows: a starter that waits for a visible window finds it.
  aboutWnd = ::CreateWindowExA(WS_EX_TOPMOST, "SpectraLabAbout", "About SpectraLab", WS_POPUP | WS_CAPTION, 300, 200,
                               240, 120, mainWnd, nullptr, instance, nullptr);
  ::CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 80, 40, 80, 24, aboutWnd,
                    reinterpret_cast<HMENU>(IDOK), instance, nullptr);
  // The service answers before any window shows, however slowly this program starts.
  ::DdeInitializeA(&ddeInstance, &DdeCallback,
                   APPCLASS_STANDARD | CBF_FAIL_ADVISES | CBF_FAIL_REQUESTS | CBF_FAIL_POKES | CBF_SKIP_REGISTRATIONS |
                       CBF_SKIP_UNREGISTRATIONS,
                   0);
  serviceName = ::DdeCreateStringHandleA(ddeInstance, "Softest", CP_WINANSI);
  topicName = ::DdeCreateStringHandleA(ddeInstance, "Data", CP_WINANSI);
  ::DdeNameService(ddeInstance, serviceName, nullptr, DNS_REGISTER);
  ::ShowWindow(aboutWnd, SW_SHOWNOACTIVATE);
  ::ShowWindow(mainWnd, show);
  Log("started");
  MSG message;
  while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
    // Intercept runs first, so swallowed keys and clicks never reach the MDI accelerators or
    // dispatch.
    if (Intercept(message)) continue;
    if (::TranslateMDISysAccel(mdiClient, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
  ::DdeNameService(ddeInstance, serviceName, nullptr, DNS_UNREGISTER);
  ::DdeUninitialize(ddeInstance);
  Log("ended");
  return 0;
}
