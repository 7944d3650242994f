#pragma once
// The narrow parts of a test's ProcessValues, wired the way the entry point wires them.
#include "acquisition/run.h"
#include "app/process_values.h"
#include "handoff/analysis_dispatch.h"

namespace sondral::testing {

inline RunValues RunValuesOf(ProcessValues& values) {
  return {.sampleSize = values.sampleSize,
          .averaging = values.averaging,
          .waveHeader = values.waveHeader,
          .ports = values.ports,
          .paths = values.paths};
}

inline AnalysisValues AnalysisValuesOf(ProcessValues& values) {
  return {.spectraLabPath = values.settings.spectraLabPath,
          .tableCurvePath = values.settings.tableCurvePath,
          .peakFitPath = values.settings.peakFitPath,
          .paths = values.paths,
          .currentView = values.currentView,
          .fittingChoice = values.fittingChoice};
}

}  // namespace sondral::testing
