#pragma once
// What the program sends to the outside analysis programs and relies on finding in them: executables, windows,
// dialogs, keys, DDE commands and messages. The texts are theirs, blanks included.
#include <cstdint>

#include "settings/default_program_paths.h"

namespace sondral {

// SpectraLab
inline constexpr char spectraLabExecutable[] = "softest.exe";
inline constexpr char spectraLabWindowClass[] = "Softest";
inline constexpr char spectraLabAboutTitle[] = "About SpectraLab";
inline constexpr char mdiClientClass[] = "MDIClient";
inline constexpr char timeSeriesPlotClass[] = "TimeSeriesPlotClass";
inline constexpr char timeSeriesPlotTitle[] = "Time Series";
inline constexpr char spectrumPlotClass[] = "SpectraPlotClass";
inline constexpr char spectrumPlotTitle[] = "Spectrum";
inline constexpr char ddeService[] = "Softest";
inline constexpr char ddeTopic[] = "Data";
inline constexpr char modePostProcessingCommand[] = "[Mode Post Processing]";
inline constexpr char triggerOffCommand[] = "[Trigger Off]";
inline constexpr char fftSizeCommandFormat[] = "[FFT SIze %i]";  // the capital I is SpectraLab's
inline constexpr char rewindCommand[] = "[Rewind]";
inline constexpr char runCommand[] = "[Run]";
inline constexpr std::int32_t fftLengthLimit = 65536;

// Screen points (pixels) where the pointer must be for SpectraLab's menus and plots.
struct ScreenPoint {
  std::int32_t x;
  std::int32_t y;
};
inline constexpr ScreenPoint fftClickPoint{110, 90};
inline constexpr ScreenPoint plotCopyPoint{400, 300};
inline constexpr ScreenPoint fittingPointerPark{400, 0};

// TableCurve 2D and PeakFit
inline constexpr const char* tableCurveTitles[] = {"TableCurve 2D v5", "TableCurve 2D v5.01", "TableCurve 2D v5 Trial",
                                                   "TableCurve 2D v4"};
inline constexpr char peakFitTitle[] = "PeakFit v4";
inline constexpr char reviewCurveFitTitle[] = "Review Curve-Fit";
inline constexpr char viewXyDataTitle[] = "View XY Data";
inline constexpr char sectionDataTitle[] = "Section Data";
inline constexpr char dataSmoothingTitle[] = "Data Smoothing";
inline constexpr char owlWindowClass[] = "OwlWindow";
inline constexpr char owlSpectrumTitle[] = "Spectrum";
inline constexpr char readXyDataTitle[] = "Read XY Data From File";
inline constexpr char dataDescriptionTitle[] = "Data Description and Variable Names";
inline constexpr char automatedFittingTitle[] = "TableCurve 2D Automated Fitting";
inline constexpr char editClass[] = "Edit";
inline constexpr char buttonClass[] = "Button";
// "&Открыть" in Windows-1251: the caption of the Russian edition's open button, sent as these bytes.
inline constexpr char openButtonCaptionRussian[] = "&\xCE\xF2\xEA\xF0\xFB\xF2\xFC";
inline constexpr char openButtonCaption[] = "&Open";
inline constexpr char graphStartCaption[] = "&Graph Start";

// Polls: one search, then this pause when it failed.
inline constexpr std::uint32_t pollPauseMs = 60;
inline constexpr int fileDialogPolls = 10;
inline constexpr int descriptionDialogPolls = 20;
inline constexpr int automatedFittingPolls = 250;
inline constexpr int graphStartPolls = 250;

// Pauses (ms)
inline constexpr std::uint32_t copyMenuPauseMs = 60;
inline constexpr std::uint32_t clipboardSettlePauseMs = 500;
inline constexpr std::uint32_t followUpPauseMs = 3000;
// SpectraLab may take long over a command (reading a large file), but a conversation in which no command has been
// answered for this long is given up; ddeAnswerPollMs is how often we look meanwhile.
inline constexpr std::uint32_t ddeAnswerTimeoutMs = 20000;
inline constexpr std::uint32_t ddeAnswerPollMs = 50;
// A clipboard held by another program is tried this often, with this pause between tries.
inline constexpr int clipboardOpenTries = 10;
inline constexpr std::uint32_t clipboardRetryPauseMs = 100;

// Virtual keys and mouse events used by the sequences.
inline constexpr std::uint8_t vkMenu = 18;     // Alt
inline constexpr std::uint8_t vkControl = 17;  // Ctrl
inline constexpr std::uint8_t vkDown = 40;
inline constexpr std::uint8_t vkReturn = 13;
inline constexpr std::uint32_t mouseLeftDown = 2;
inline constexpr std::uint32_t mouseLeftUp = 4;
inline constexpr std::uint32_t mouseRightDown = 8;
inline constexpr std::uint32_t mouseRightUp = 16;

// Messages
inline constexpr char spectraLabNotFound[] = "File  SOFTEST.EXE  Not Found !";
inline constexpr char tableCurveNotFound[] = "File  TC2D*.EXE  Not Found !";
inline constexpr char peakFitNotFound[] = "File  PF.EXE  Not Found !";
inline constexpr char installUserFunctions[] = "Don't forget to Install User-Defined Functions";
inline constexpr char selectSomeData[] = "You Should Select Some Data!";
inline constexpr char selectViewFirst[] = "You should fist select Visual or Spectral view !";
inline constexpr char spectraLabDidNotAnswer[] =
    "SpectraLab did not answer for 20 seconds: the sample was not fully handed over.";
static_assert(ddeAnswerTimeoutMs == 20000, "the message above names the bound");
inline constexpr char chosenPathTooLong[] = "The Chosen Path is Too Long !  The Previous Path is Kept.";

}  // namespace sondral
