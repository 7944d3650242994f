#pragma once
// A desktop of other programs' windows, with keyboard, mouse, DDE, clipboard, program starts, the open-file
// dialog, messages and Delay, that records everything the analysis drivers do to it in one ordered log.
// Hooks let a test make the outside programs react (a window opens on a key, a dialog after a start).
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clipboard.h"
#include "platform/dde_client.h"
#include "platform/input_synth.h"
#include "platform/message_boxes.h"
#include "platform/open_file_dialog.h"
#include "platform/program_launcher.h"
#include "platform/window_finder.h"

namespace sondral::testing {

struct SimulatedWindow {
  WindowId id = noWindow;
  WindowId parent = noWindow;
  std::string className;
  std::string title;
  bool visible = true;
  std::uint32_t process = 1;
};

class SimulatedDesktop : public WindowFinder,
                         public InputSynth,
                         public DdeClient,
                         public Clipboard,
                         public ProgramLauncher,
                         public OpenFileDialog,
                         public MessageBoxes {
 public:
  // "find class/title", "child parent class/title", "foreground w", "maximize w", "press w", "close w",
  // "settext w text", "down Alt", "up V", "left-down", "right-up", "cursor x,y", "connect s/t", "execute c",
  // "answered c" (a slow server's answer, logged in the Delay that reaches its time), "disconnect", "clipboard", "start
  // path", "start abandoned", "dialog title", "message text", "delay ms", "beep". A window is named by its title, or by
  // its class when it has none.
  std::vector<std::string> log;
  // The log entries that start with one of the prefixes, in order.
  std::vector<std::string> Only(std::initializer_list<std::string_view> prefixes) const;
  std::size_t Count(std::string_view entry) const;

  WindowId Add(WindowId parent, std::string className, std::string title, bool visible = true,
               std::uint32_t process = 1);
  void Remove(WindowId window);
  SimulatedWindow* Find(WindowId window);

  // Behaviour of the simulated programs.
  std::uint64_t nowMs = 0;
  std::set<WindowId> refuseForeground;
  std::optional<WindowId> underPointer;  // else the foreground window's top-level window
  bool cursorMoves = true;
  bool launchSucceeds = true;
  // How long a started program takes to show its first window; the launcher's wait ends earlier only when its
  // wait answers false, and the program comes up all the same.
  std::uint32_t comeUpMs = 0;
  bool ddeServerAnswers = true;
  std::uint64_t ddeAnswerMs = 0;             // how long the server takes over each command, one after the other
  bool ddeServerHangs = false;               // it never answers a command
  std::deque<ClipboardText> clipboardReads;  // one per read; afterwards NoText
  std::optional<std::string> dialogAnswer;
  std::function<void(const std::string& path)> onStart;
  std::function<void(std::uint8_t virtualKey)> onKeyUp;
  std::function<void(WindowId button)> onPress;
  std::function<void(std::uint64_t nowMs)> onDelay;
  std::function<void()> onMessage;
  std::function<void()> onDialog;  // while the open-file dialog is up (its own message loop runs there)

  std::function<void(std::uint32_t)> Delay();
  std::function<void()> Beep();

  // WindowFinder
  WindowId FindTopLevel(const char* className, const char* title) override;
  WindowId FindChild(WindowId parent, const char* className, const char* title) override;
  bool SetForeground(WindowId window) override;
  bool ShowMaximized(WindowId window) override;
  bool HasVisibleStyle(WindowId window) override;
  void PressButton(WindowId button) override;
  void Close(WindowId window) override;
  void SetText(WindowId window, const std::string& text) override;
  WindowId TopLevelAt(std::int32_t x, std::int32_t y) override;
  std::uint32_t ProcessOf(WindowId window) override;
  // InputSynth
  std::uint8_t VirtualKeyOf(char upperCaseLetter) override;
  void KeyDown(std::uint8_t virtualKey) override;
  void KeyUp(std::uint8_t virtualKey) override;
  void MouseButton(std::uint32_t eventFlag) override;
  bool SetCursorPos(std::int32_t x, std::int32_t y) override;
  // DdeClient
  bool Connect(const char* service, const char* topic) override;
  bool ExecuteAsync(const std::string& command) override;
  std::size_t Outstanding() const override { return ddePending_.size(); }
  void Disconnect() override;
  bool Connected() const override { return connected_; }
  // Clipboard
  ClipboardText ReadText() override;
  // ProgramLauncher
  bool Start(const std::string& executablePath, const LaunchWait& wait) override;
  // OpenFileDialog
  std::optional<std::string> Pick(const OpenFileRequest& request) override;
  std::vector<OpenFileRequest> dialogRequests;
  // MessageBoxes
  void Show(std::string_view text) override;

  WindowId foreground = noWindow;

 private:
  std::string Name(WindowId window);
  WindowId TopLevelOf(WindowId window);

  std::vector<SimulatedWindow> windows_;
  WindowId nextId_ = 100;
  bool connected_ = false;
  struct PendingCommand {
    std::uint64_t answerAtMs;
    std::string command;
  };
  std::deque<PendingCommand> ddePending_;
};

}  // namespace sondral::testing
