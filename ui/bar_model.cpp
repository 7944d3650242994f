/*
 * Holds the control bar's state: the three numeric field texts, the analysis-mode and menu checks,
 * the resolution, and the chosen sound device and rate. Validated numbers are written back into
 * ProcessValues. Text changes go through FieldChanged, which clamps the typed number, rewrites an
 * out-of-range text and stores the result. The step methods work the other way round, changing
 * ProcessValues first and then the text. Each change calls Changed, which runs onChanged if it is
 * set.
 */
#include "ui/bar_model.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

#include "acquisition/port_choice.h"
#include "acquisition/sound_device.h"
#include "settings/field_text.h"

namespace sondral {
namespace {

struct FieldRule {
  std::int32_t upper;
  const char* message;
};

FieldRule RuleOf(NumericField field) {
  switch (field) {
    case NumericField::Frequency:
      return {maxSamplingFrequency, " The  Sampling Frequency  Must be Between 1 and 10,000,000 Hz"};
    case NumericField::SampleSize:
      return {maxSampleSize, " The Sample Size Must be Between 1 and 16777216"};
    case NumericField::Averaging:
      return {maxAveraging, " The Averaging Must be Between 1 and 32"};
  }
  // This line is reached only for a value outside the three named fields.
  return {1, ""};
}

// The radio groups kept as checks; the resolution's is the source's (resolution_).
std::initializer_list<MenuItem> RadioGroupOf(MenuItem item) {
  // Any item outside these lists gets an empty group, so checking it clears nothing else.
  static constexpr std::initializer_list<MenuItem> ports{MenuItem::Port3BC, MenuItem::Port378, MenuItem::Port278};
  static constexpr std::initializer_list<MenuItem> fitting{MenuItem::TableCurve, MenuItem::PeakFit};
  switch (item) {
    case MenuItem::Port3BC:
    case MenuItem::Port378:
    case MenuItem::Port278:
      return ports;
    case MenuItem::TableCurve:
    case MenuItem::PeakFit:
      return fitting;
    default:
      return {};
  }
}

bool IsResolution(MenuItem item) {
  return item == MenuItem::Bit16 || item == MenuItem::Bit8 || item == MenuItem::SoundCard;
}

// The converter's sample is recorded at its frequency; above 1 MHz at the frequency's thousandth, as the
// converter's files have always had it.
std::int32_t ConverterRateHz(std::int32_t samplingFrequency) {
  // For example, 2,000,000 Hz records at 2000, while exactly 1,000,000 stays as it is.
  return samplingFrequency > 1000000 ? samplingFrequency / 1000 : samplingFrequency;
}

std::size_t Index(MenuItem item) { return static_cast<std::size_t>(item); }
std::size_t Index(NumericField field) { return static_cast<std::size_t>(field); }
std::size_t Index(AnalysisMode mode) { return static_cast<std::size_t>(mode); }

}  // namespace

BarModel::BarModel(ProcessValues& values, MessageBoxes& messages) : values_(values), messages_(messages) {}

void BarModel::MoveTo(BarPosition position) {
  position_ = position;
  Changed();
}

void BarModel::SwitchLayout() {
  // A value of 1 becomes 0, and any other value becomes 1.
  values_.horizontalLayout = values_.horizontalLayout == 1 ? 0 : 1;
  Changed();
}

// A vertical bar swaps the design width and height.
std::int32_t BarModel::Width() const { return values_.horizontalLayout == 1 ? barDesignWidth : barDesignHeight; }
std::int32_t BarModel::Height() const { return values_.horizontalLayout == 1 ? barDesignHeight : barDesignWidth; }

std::string BarModel::FieldText(NumericField field) const { return fieldTexts_[Index(field)]; }

void BarModel::SetFieldText(NumericField field, const std::string& text) {
  // An unchanged text fires no change, as with an edit control.
  if (fieldTexts_[Index(field)] == text) return;
  fieldTexts_[Index(field)] = text;
  Changed();
  // FieldChanged may call SetFieldText again with the clamped text. That second call ends quickly
  // because the new text is in range, or the same as before.
  FieldChanged(field);
}

void BarModel::FieldChanged(NumericField field) {
  const FieldRule rule = RuleOf(field);
  std::int32_t* parameter = field == NumericField::Frequency    ? &values_.samplingFrequency
                            : field == NumericField::SampleSize ? &values_.sampleSize
                                                                : &values_.averaging;
  // A reading of 0 leaves the parameter as it stands.
  const std::int32_t typed = ReadFieldNumber(FieldText(field));
  if (typed != 0) {
    if (typed < 1) {
      messages_.Show(rule.message);
      SetFieldText(field, "1");
    } else if (typed > rule.upper) {
      messages_.Show(rule.message);
      SetFieldText(field, DecimalText(rule.upper));
    }
    *parameter = std::max(ReadFieldNumber(FieldText(field)), 1);
  }
  // In 16-bit mode the frequency follows the averaging as sixteenBitRate divided by averaging.
  // Every averaging change rewrites the frequency text.
  if (field == NumericField::Averaging && MenuChecked(MenuItem::Bit16)) {
    SetFieldText(NumericField::Frequency, DecimalText(sixteenBitRate / values_.averaging));
  }
}

void BarModel::StepSampleSize(MouseButton held) {
  std::int32_t size = values_.sampleSize;
  // Left halves and right doubles, and a step that would leave the range is refused. For example,
  // 1024 with Left becomes 512.
  if (held == MouseButton::Left && size >= 2 * minSampleSize) size /= 2;
  if (held == MouseButton::Right && size <= maxSampleSize / 2) size *= 2;
  if (size != values_.sampleSize) {
    values_.sampleSize = size;
    SetFieldText(NumericField::SampleSize, DecimalText(size));
  }
}

void BarModel::StepAveraging(MouseButton held) {
  if (held == MouseButton::Left) values_.averaging = std::max(values_.averaging - 1, 1);
  if (held == MouseButton::Right) values_.averaging = std::min(values_.averaging + 1, maxAveraging);
  // The text is rewritten even when the value is already at its limit; SetFieldText ignores an
  // unchanged text.
  SetFieldText(NumericField::Averaging, DecimalText(values_.averaging));
}

void BarModel::StepFrequency(MouseButton held) {
  // Outside sound-card mode the frequency is a typed number, not a step through soundRates.
  if (resolution_ != MenuItem::SoundCard) return;
  const int was = SoundRateIndexOf(soundRateHz_);
  int index = was;
  if (held == MouseButton::Left && index > 0) --index;
  // At either end of the rate table the step is refused, and nothing is notified.
  if (held == MouseButton::Right && index + 1 < static_cast<int>(soundRates.size())) ++index;
  if (index == was) return;
  soundRateHz_ = SoundRateHz(index);
  ShowSoundRate();
  Changed();
}

Source BarModel::ChosenSource() const {
  switch (resolution_) {
    case MenuItem::SoundCard:
      return Source::SoundCard(soundDevice_, soundRateHz_);
    case MenuItem::Bit8:
      return Source::Converter(8, ConverterRateHz(values_.samplingFrequency));
    default:
      return Source::Converter(16, ConverterRateHz(values_.samplingFrequency));
  }
}

void BarModel::SetSoundCard(int device, std::int32_t rateHz) {
  soundDevice_ = SoundDeviceChoice::AtPlace(device);
  // An arbitrary rate is snapped to a listed one through its index.
  soundRateHz_ = SoundRateHz(SoundRateIndexOf(rateHz));
  ShowSoundRate();
  Changed();
}

void BarModel::SetSoundDevice(SoundDeviceChoice device) {
  soundDevice_ = std::move(device);
  Changed();
}

void BarModel::SeeRecordingDevices(const std::vector<std::string>& names) {
  // A choice held by place is turned into a name when the place is within 0 to names.size(). Place
  // 0 is the default, as in the menu.
  if (!soundDevice_.byName) {
    // A place past the list stays as it is: it records from the default, as it did before names were kept.
    if (soundDevice_.place >= 0 && soundDevice_.place <= static_cast<int>(names.size())) {
      soundDevice_ = ListedDeviceChoice(names, soundDevice_.place);
    }
    return;
  }
  // A device not connected keeps the place it was last seen at.
  if (const std::optional<int> place = SoundDevicePlace(soundDevice_, names)) soundDevice_.place = *place;
}

// The frequency field shows the card's rate while the card is chosen; a converter's frequency is its own.
void BarModel::ShowSoundRate() {
  if (resolution_ == MenuItem::SoundCard) SetFieldText(NumericField::Frequency, DecimalText(soundRateHz_));
}

bool BarModel::ModeChecked(AnalysisMode mode) const { return modes_[Index(mode)]; }

void BarModel::SetModeChecked(AnalysisMode mode, bool checked) {
  // Checking a mode clears all the others, while unchecking one can leave every mode clear.
  if (checked) modes_.fill(false);
  modes_[Index(mode)] = checked;
  Changed();
}

bool BarModel::MenuChecked(MenuItem item) const {
  return IsResolution(item) ? resolution_ == item : checks_[Index(item)];
}

void BarModel::SetMenuChecked(MenuItem item, bool checked) {
  if (IsResolution(item)) {
    // Unchecking a resolution item does nothing, so one resolution always stays chosen.
    if (checked) resolution_ = item;
  } else {
    if (checked) {
      for (MenuItem other : RadioGroupOf(item)) checks_[Index(other)] = false;
    }
    checks_[Index(item)] = checked;
  }
  Changed();
}

void BarModel::ClickMenuItem(MenuItem item) {
  switch (item) {
    case MenuItem::Port3BC:
    case MenuItem::Port378:
    case MenuItem::Port278: {
      // The port's base address comes from the item, and ChoosePort both records it in
      // ProcessValues' ports and gives the new caption.
      const std::uint16_t base = item == MenuItem::Port3BC ? 0x3BC : item == MenuItem::Port378 ? 0x378 : 0x278;
      portCaption_ = ChoosePort(values_.ports, base);
      SetMenuChecked(item, true);
      break;
    }
    case MenuItem::Bit16:
      SetMenuChecked(item, true);
      startHint_ = " 16 - Bit  ADC ";
      // Running FieldChanged for Averaging recomputes the 16-bit frequency from the current
      // averaging.
      FieldChanged(NumericField::Averaging);
      break;
    case MenuItem::Bit8:
      SetMenuChecked(item, true);
      startHint_ = "  8 - Bit  ADC ";
      SetFieldText(NumericField::Frequency, DecimalText(eightBitRate));
      break;
    case MenuItem::SoundCard:
      SetMenuChecked(item, true);
      startHint_ = " Sound Card ";
      ShowSoundRate();
      break;
    case MenuItem::TableCurve:
    case MenuItem::PeakFit:
      SetMenuChecked(item, true);
      values_.fittingChoice = item == MenuItem::TableCurve ? FittingChoice::TableCurve : FittingChoice::PeakFit;
      break;
    default:
      // Items not named above (Fitting, Test, MemoryCheck and TimeCorrection) flip their check.
      SetMenuChecked(item, !MenuChecked(item));
      break;
  }
  // This fires after the notifications raised along the way, so one click can call onChanged
  // several times.
  Changed();
}

void BarModel::Changed() const {
  if (onChanged) onChanged();
}

}  // namespace sondral
