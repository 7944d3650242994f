#pragma once
// Quick Look: one sample file's waveform and spectrum, with read-outs of its strongest component, its format, the
// shown range's figures and what lies under the pointer. The file is read and its spectrum computed on a worker
// thread, so the window (and the bar beside it) keep answering however large the file. The right button on the
// waveform fits a curve through the range it shows, also on a worker thread; the curve is drawn over the trace and
// its read-out shown on a line of its own above the waveform, a STATIC that other programs can read back. The
// right-click menu takes what is shown out into a report: the window's picture, the shown samples and spectrum as
// text for a spreadsheet, the shown stretch as a WAV file of its own.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "fitting/fit_model.h"
#include "platform/file_system.h"
#include "platform/message_boxes.h"
#include "platform/open_file_dialog.h"
#include "platform/save_file_dialog.h"
#include "platform/system_memory.h"
#include "ui/win/plot_view.h"
#include "viewer/channel_entry.h"
#include "viewer/quick_look_fit.h"
#include "viewer/quick_look_load.h"
#include "viewer/wave_source.h"
#include "wingui/form.h"
#include "wingui/static_text.h"
#include "wingui/timer.h"

namespace sondral {

inline constexpr char quickLookClassName[] = "TQuickLookForm";

// What a Quick Look window reaches the system through; none of it owned.
struct QuickLookSeams {
  FileSystem& files;
  MessageBoxes& messages;
  SystemMemory& memory;        // asked before a file's samples are held
  OpenFileDialog& openDialog;  // picks the file for "Open..." (Ctrl+O); its owner is the caller's to set
  SaveFileDialog& saveDialog;  // names the pictures and samples saved; its owner is the caller's to set
};

class QuickLookForm : public win::Form {
 public:
  QuickLookForm(const QuickLookSeams& seams, HWND owner)
      : files_(seams.files),
        messages_(seams.messages),
        memory_(seams.memory),
        openDialog_(seams.openDialog),
        saveDialog_(seams.saveDialog),
        owner_(owner) {}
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
  void Relayout();
  void ShowFitReadout(const std::string& readout);  // on its own lines above the waveform; empty: they go
  int FitReadoutHeight(int width) const;            // of the fit's lines at that width; 0 with no fit
  void ShowFigures();                               // measures the range the waveform shows, then shows the line
  void ShowFiguresLine();                           // the range's figures and the tone's distortion as they stand
  // The ways out, from the menu and the keys.
  void CopyPicture();
  void SavePicture();
  void CopyData();
  void CopySpectrum();
  // `count` rows of `what` ("samples", "frequencies") that `makeRows` makes, onto the clipboard, or why not.
  void CopyRows(std::size_t count, const char* what, const std::function<std::optional<std::string>()>& makeRows);
  void SaveSample();
  void PaintPicture(HDC dc) const;                    // the window as a picture: read-outs and plots
  void ShowWriteProblem(const std::string& problem);  // nothing when empty

  FileSystem& files_;
  MessageBoxes& messages_;
  SystemMemory& memory_;  // asked before a file's samples are held
  OpenFileDialog& openDialog_;
  SaveFileDialog& saveDialog_;
  HWND owner_;
  std::string path_;
  win::StaticText sampleText_, peakText_, levelText_, pointerText_, statusText_;
  win::StaticText figuresText_;  // the shown range's figures, and the spectrum's distortion
  win::StaticText fitText_;      // the fit's read-out above the waveform; hidden while there is none
  win::StaticText noteText_;     // what the file holds besides its samples; hidden while there is nothing to say
  std::string notes_;
  std::string rangeFiguresText_;  // of the range the waveform shows, as last measured
  std::string distortionText_;    // of the spectrum's peak; empty until the spectrum is shown, or with no clear tone
  // The figures follow a zoom or a pan once it rests: a pan moves the range at every step of the pointer.
  win::Timer figuresTimer_{150, [this] { ShowFigures(); }};
  ChannelEntry channelEntry_;
  PlotView waveformView_, spectrumView_;
  bool sampleShown_ = false;  // the plots are given the sample / the spectrum once each
  bool spectrumShown_ = false;
  std::optional<HeldChannel> waveSource_;  // the shown channel of the load's sample
  std::unique_ptr<QuickLookLoad> load_;    // last but one: its worker posts to the window
  std::unique_ptr<QuickLookFit> fit_;      // last: ends before the load whose sample it reads
};

}  // namespace sondral
