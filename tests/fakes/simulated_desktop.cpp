/*
 * Implements the simulated desktop: each driver call appends one text entry to the shared log,
 * then changes the window list, the DDE queue or the clock as the test's settings say, and finally
 * calls the matching hook so the test can react. Windows sit in one flat vector and point to their
 * parents by id; ids start at 100 and only grow, so none is reused. Of these methods, only the
 * function from Delay moves nowMs forward, and slow DDE answers are logged there, interleaved in
 * order with the delays.
 */
#include "tests/fakes/simulated_desktop.h"

#include <algorithm>

namespace sondral::testing {
namespace {

// A null pattern matches any text; otherwise the match is exact.
bool Matches(const char* wanted, const std::string& actual) { return wanted == nullptr || actual == wanted; }
std::string Pattern(const char* text) { return text ? text : "*"; }

// Appends the parts (GCC 12 warns wrongly about "literal" + string when targeting i686).
std::string Entry(std::initializer_list<std::string_view> parts) {
  std::string entry;
  for (std::string_view part : parts) entry.append(part);
  return entry;
}

// Keys without a name are logged as the character of their code, so a letter from
// VirtualKeyOf('V') logs as "up V".
std::string KeyName(std::uint8_t key) {
  switch (key) {
    case 18:
      return "Alt";
    case 17:
      return "Ctrl";
    case 40:
      return "Down";
    case 13:
      return "Enter";
    default:
      return std::string(1, static_cast<char>(key));
  }
}

}  // namespace

std::vector<std::string> SimulatedDesktop::Only(std::initializer_list<std::string_view> prefixes) const {
  std::vector<std::string> picked;
  for (const std::string& entry : log) {
    for (std::string_view prefix : prefixes) {
      // The break keeps an entry from being picked twice when several prefixes match it.
      if (entry.starts_with(prefix)) {
        picked.push_back(entry);
        break;
      }
    }
  }
  return picked;
}

std::size_t SimulatedDesktop::Count(std::string_view entry) const {
  // Counts whole-entry matches, not prefixes.
  return static_cast<std::size_t>(std::count(log.begin(), log.end(), entry));
}

WindowId SimulatedDesktop::Add(WindowId parent, std::string className, std::string title, bool visible,
                               std::uint32_t process) {
  windows_.push_back({nextId_, parent, std::move(className), std::move(title), visible, process});
  return nextId_++;
}

void SimulatedDesktop::Remove(WindowId window) {
  // Removes the window and every window whose parent is that window; foreground is cleared only
  // when it was the removed window itself.
  std::erase_if(windows_, [window](const SimulatedWindow& w) { return w.id == window || w.parent == window; });
  if (foreground == window) foreground = noWindow;
}

SimulatedWindow* SimulatedDesktop::Find(WindowId window) {
  for (SimulatedWindow& w : windows_) {
    // noWindow is never found, even if a window was stored under it.
    if (w.id == window && window != noWindow) return &w;
  }
  return nullptr;
}

std::string SimulatedDesktop::Name(WindowId window) {
  const SimulatedWindow* w = Find(window);
  // An unknown window is named "?" and its id, e.g. "?7".
  if (!w) return Entry({"?", std::to_string(window)});
  return w->title.empty() ? w->className : w->title;
}

WindowId SimulatedDesktop::TopLevelOf(WindowId window) {
  const SimulatedWindow* w = Find(window);
  while (w && w->parent != noWindow) w = Find(w->parent);
  return w ? w->id : noWindow;
}

std::function<void(std::uint32_t)> SimulatedDesktop::Delay() {
  return [this](std::uint32_t ms) {
    log.push_back(Entry({"delay ", std::to_string(ms)}));
    nowMs += ms;
    // Every queued command whose time has come is answered, in queue order. With ddeAnswerMs 50
    // and two commands sent at 0, Delay(120) logs both answers (due at 50 and 100). A hanging
    // server's commands never come due.
    while (!ddePending_.empty() && ddePending_.front().answerAtMs <= nowMs) {
      log.push_back(Entry({"answered ", ddePending_.front().command}));
      ddePending_.pop_front();
    }
    if (onDelay) onDelay(nowMs);
  };
}

std::function<void()> SimulatedDesktop::Beep() {
  return [this] { log.push_back("beep"); };
}

WindowId SimulatedDesktop::FindTopLevel(const char* className, const char* title) {
  // Logged before the search, so a failed find shows up too.
  log.push_back(Entry({"find ", Pattern(className), "/", Pattern(title)}));
  for (const SimulatedWindow& w : windows_) {
    if (w.parent == noWindow && Matches(className, w.className) && Matches(title, w.title)) return w.id;
  }
  return noWindow;
}

WindowId SimulatedDesktop::FindChild(WindowId parent, const char* className, const char* title) {
  log.push_back(Entry({"child ", Name(parent), " ", Pattern(className), "/", Pattern(title)}));
  for (const SimulatedWindow& w : windows_) {
    if (w.parent == parent && Matches(className, w.className) && Matches(title, w.title)) return w.id;
  }
  return noWindow;
}

bool SimulatedDesktop::SetForeground(WindowId window) {
  log.push_back(Entry({"foreground ", Name(window)}));
  // The attempt is logged even when refused; a refusal leaves foreground as it was.
  if (!Find(window) || refuseForeground.contains(window)) return false;
  foreground = window;
  return true;
}

bool SimulatedDesktop::ShowMaximized(WindowId window) {
  log.push_back(Entry({"maximize ", Name(window)}));
  SimulatedWindow* w = Find(window);
  if (!w) return false;
  // Answers whether the window was already visible before this call.
  const bool wasVisible = w->visible;
  w->visible = true;
  return wasVisible;
}

bool SimulatedDesktop::HasVisibleStyle(WindowId window) {
  const SimulatedWindow* w = Find(window);
  return w && w->visible;
}

void SimulatedDesktop::PressButton(WindowId button) {
  log.push_back(Entry({"press ", Name(button)}));
  if (onPress) onPress(button);
}

void SimulatedDesktop::Close(WindowId window) {
  log.push_back(Entry({"close ", Name(window)}));
  Remove(window);
}

void SimulatedDesktop::SetText(WindowId window, const std::string& text) {
  // Only logs: the window's title stays as it was.
  log.push_back(Entry({"settext ", Name(window), " ", text}));
}

WindowId SimulatedDesktop::TopLevelAt(std::int32_t, std::int32_t) {
  // The coordinates play no part.
  return underPointer ? *underPointer : TopLevelOf(foreground);
}

std::uint32_t SimulatedDesktop::ProcessOf(WindowId window) {
  const SimulatedWindow* w = Find(window);
  // Unknown windows belong to process 0.
  return w ? w->process : 0;
}

std::uint8_t SimulatedDesktop::VirtualKeyOf(char upperCaseLetter) { return static_cast<std::uint8_t>(upperCaseLetter); }

void SimulatedDesktop::KeyDown(std::uint8_t virtualKey) { log.push_back(Entry({"down ", KeyName(virtualKey)})); }

void SimulatedDesktop::KeyUp(std::uint8_t virtualKey) {
  log.push_back(Entry({"up ", KeyName(virtualKey)}));
  if (onKeyUp) onKeyUp(virtualKey);
}

void SimulatedDesktop::MouseButton(std::uint32_t eventFlag) {
  const char* name = eventFlag == 2    ? "left-down"
                     : eventFlag == 4  ? "left-up"
                     : eventFlag == 8  ? "right-down"
                     : eventFlag == 16 ? "right-up"
                                       : "mouse?";
  log.push_back(name);
}

bool SimulatedDesktop::SetCursorPos(std::int32_t x, std::int32_t y) {
  log.push_back(Entry({"cursor ", std::to_string(x), ",", std::to_string(y)}));
  return cursorMoves;
}

bool SimulatedDesktop::Connect(const char* service, const char* topic) {
  log.push_back(Entry({"connect ", service, "/", topic}));
  connected_ = ddeServerAnswers;
  return connected_;
}

bool SimulatedDesktop::ExecuteAsync(const std::string& command) {
  // Without a connection nothing is logged and the command is refused.
  if (!connected_) return false;
  log.push_back(Entry({"execute ", command}));
  if (ddeServerHangs) {
    // A due time of UINT64_MAX is never reached, so the command stays in Outstanding until
    // Disconnect.
    ddePending_.push_back({UINT64_MAX, command});
  } else if (ddeAnswerMs > 0) {
    // Answers are chained after the last pending one, as a server working one command at a time:
    // with ddeAnswerMs 30 and three commands sent at 0, they fall due at 30, 60 and 90. With
    // ddeAnswerMs 0 nothing is queued and no "answered" entry appears.
    const std::uint64_t after = ddePending_.empty() ? nowMs : ddePending_.back().answerAtMs;
    ddePending_.push_back({after + ddeAnswerMs, command});
  }
  return true;
}

void SimulatedDesktop::Disconnect() {
  if (!connected_) return;
  log.push_back("disconnect");
  connected_ = false;
  // Unanswered commands are dropped without an "answered" entry.
  ddePending_.clear();
}

ClipboardText SimulatedDesktop::ReadText() {
  log.push_back("clipboard");
  if (clipboardReads.empty()) return {};
  ClipboardText read = clipboardReads.front();
  clipboardReads.pop_front();
  return read;
}

bool SimulatedDesktop::Start(const std::string& executablePath, const LaunchWait& wait) {
  log.push_back(Entry({"start ", executablePath}));
  if (!launchSucceeds) return false;
  // Calls wait once per poll step until min(comeUpMs, timeout) is covered: comeUpMs 250 with a 100
  // ms step gives calls at 0, 100 and 200; comeUpMs 0 gives none.
  for (std::uint32_t waited = 0; waited < std::min(comeUpMs, programComeUpTimeoutMs); waited += programComeUpPollMs) {
    if (!wait(programComeUpPollMs)) {
      log.push_back("start abandoned");
      break;
    }
  }
  // The hook runs and true is returned even after an abandoned wait.
  if (onStart) onStart(executablePath);
  return true;
}

std::optional<std::string> SimulatedDesktop::Pick(const OpenFileRequest& request) {
  log.push_back(Entry({"dialog ", request.title}));
  // The request is stored before the hook, so onDialog can inspect it.
  dialogRequests.push_back(request);
  if (onDialog) onDialog();
  return dialogAnswer;
}

void SimulatedDesktop::Show(std::string_view text) {
  log.push_back(Entry({"message ", text}));
  if (onMessage) onMessage();
}

}  // namespace sondral::testing
