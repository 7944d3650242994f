#pragma once
// Quick Look: one sample file's waveform and spectrum, with read-outs of its strongest component, its format and
// what lies under the pointer. The file is read and its spectrum computed on a worker thread, so the window (and
// the bar beside it) keep answering however large the file. The right button on the waveform fits a curve through
// the range it shows, also on a worker thread; the curve is drawn over the trace and its read-out shown in a
// STATIC of its own, which other programs can read back.
#include <memory>
#include <optional>
#include <string>

#include "fitting/fit_model.h"
#include "platform/file_system.h"
#include "platform/message_boxes.h"
#include "platform/open_file_dialog.h"
#include "platform/system_memory.h"
#include "ui/win/plot_view.h"
#include "viewer/channel_entry.h"
#include "viewer/quick_look_fit.h"
#include "viewer/quick_look_load.h"
#include "viewer/wave_source.h"
#include "wingui/form.h"
#include "wingui/static_text.h"

namespace sondral {

inline constexpr char quickLookClassName[] = "TQuickLookForm";

class QuickLookForm : public win::Form {
 public:
  // `openDialog` picks the file for "Open..." (Ctrl+O); its owner is the caller's to set.
  QuickLookForm(FileSystem& files, MessageBoxes& messages, SystemMemory& memory, OpenFileDialog& openDialog, HWND owner)
      : files_(files), messages_(messages), memory_(memory), openDialog_(openDialog), owner_(owner) {}
  // Makes and shows the window and starts reading `path`; false when the window could not be made. A file that
  // cannot be shown is said in a message, and the window closes.
  [[nodiscard]] bool Open(const std::string& path);
  // The file was read (its waveform shown), whatever became of the spectrum.
  bool Shown() const { return sampleShown_; }
  // Shows another file in this window (Open..., a dropped file) in place of the one shown.
  void ShowFile(const std::string& path);

 protected:
  bool OnCreate() override;
  void OnDestroy() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSize(int width, int height) override;
  bool OnKeyDown(WPARAM key) override;

 private:
  void OnLoadChanged();
  // The right-click menu at `screen`; `onWaveform`: over the waveform's plot, which adds the fits.
  void ShowMenu(POINT screen, bool onWaveform);
  void ShowChannel(std::size_t channel);
  void StartFit(const FitKind& kind);
  void OnFitChanged();
  void ClearFit();
  void CopyFit();
  bool HasFit() const;  // a fit that ended (whether it found a curve or not)
  void OpenOther();     // "Open...": the dialog, then the chosen file here
  void StartLoad();
  void ForgetShown();  // the plots let go of the load's and the fit's data before those go
  bool HasSample() const;
  void ShowNotes(const std::string& notes);  // on a line of its own under the read-outs; none: the line goes
  void StartChannelEntry();                  // "More...": the channel's number typed in the status line
  bool TakeChannelKey(WPARAM key);           // true when the entry took the key
  void SetStatus(const std::string& text);   // the status line, unless a channel number is being typed there

  FileSystem& files_;
  MessageBoxes& messages_;
  SystemMemory& memory_;  // asked before a file's samples are held
  OpenFileDialog& openDialog_;
  HWND owner_;
  std::string path_;
  win::StaticText sampleText_, peakText_, levelText_, pointerText_, statusText_;
  win::StaticText fitText_;   // the fit's read-out over the waveform's top; hidden while there is none
  win::StaticText noteText_;  // what the file holds besides its samples; hidden while there is nothing to say
  std::string notes_;
  ChannelEntry channelEntry_;
  PlotView waveformView_, spectrumView_;
  bool sampleShown_ = false;  // the plots are given the sample / the spectrum once each
  bool spectrumShown_ = false;
  std::optional<HeldChannel> waveSource_;  // the shown channel of the load's sample
  std::unique_ptr<QuickLookLoad> load_;    // last but one: its worker posts to the window
  std::unique_ptr<QuickLookFit> fit_;      // last: ends before the load whose sample it reads
};

}  // namespace sondral
