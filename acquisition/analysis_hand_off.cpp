/*
 * Finds the checked analysis-mode radio button on the control bar by testing the four modes in a
 * fixed order and taking the first one checked.
 */
#include "acquisition/analysis_hand_off.h"

namespace sondral {

RunMode CheckedMode(const ControlBar& bar) {
  for (AnalysisMode mode :
       {AnalysisMode::Visual, AnalysisMode::Spectral, AnalysisMode::Functional, AnalysisMode::SpectralFunctional}) {
    if (bar.ModeChecked(mode)) return mode;
  }
  return std::nullopt;
}

}  // namespace sondral
