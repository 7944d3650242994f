#pragma once
// What the settings logic reads from and writes to the control bar, so loading and saving run without a window.
#include <cstdint>

#include <string>

#include "settings/source.h"

namespace sondral {

enum class NumericField { Frequency, SampleSize, Averaging };  // Edit1, Edit2, Edit3

enum class AnalysisMode { Visual, Spectral, Functional, SpectralFunctional };  // the four radio buttons

// The option menu's items that carry a check mark, in the record's order.
enum class MenuItem {
  Bit16,
  Bit8,
  Port3BC,
  Port378,
  Port278,
  TableCurve,
  PeakFit,
  Fitting,
  Test,
  MemoryCheck,
  TimeCorrection,
  SoundCard,  // in the resolution's radio group; stored in byte 393, not with the flags
};
inline constexpr int menuItemCount = 12;
inline constexpr int recordedMenuFlagCount = 11;  // the record's flags, Bit16 .. TimeCorrection
inline constexpr int analysisModeCount = 4;

struct BarPosition {
  std::int32_t left = 0;
  std::int32_t top = 0;
};

class ControlBar {
 public:
  virtual ~ControlBar() = default;
  virtual BarPosition Position() const = 0;
  virtual void MoveTo(BarPosition position) = 0;
  // Turns the layout over and inverts the process's horizontalLayout.
  virtual void SwitchLayout() = 0;  // Panel2DblClick
  virtual std::string FieldText(NumericField field) const = 0;
  // Runs the field's change handling, as typing does.
  virtual void SetFieldText(NumericField field, const std::string& text) = 0;
  virtual bool ModeChecked(AnalysisMode mode) const = 0;
  // Checking a mode unchecks the others, as radio buttons do.
  virtual void SetModeChecked(AnalysisMode mode, bool checked) = 0;
  virtual bool MenuChecked(MenuItem item) const = 0;
  // Checking a radio item unchecks the others of its group; no click action runs. The resolution group always
  // has one checked: only checking another clears one.
  virtual void SetMenuChecked(MenuItem item, bool checked) = 0;
  // Runs the item's click action (port set, resolution, fitting program).
  virtual void ClickMenuItem(MenuItem item) = 0;
  // What a run records from: the checked item of the resolution group with its width and rate.
  virtual Source ChosenSource() const = 0;
  // The sound card's recording device by its place (byte 394: 0 the system's default) and rate (one of soundRates,
  // else the default's), kept while a converter is chosen.
  virtual void SetSoundCard(int device, std::int32_t rateHz) = 0;
  // The recording device as chosen, whichever source is chosen.
  virtual SoundDeviceChoice SoundDevice() const = 0;
  virtual void SetSoundDevice(SoundDeviceChoice device) = 0;
};

}  // namespace sondral
