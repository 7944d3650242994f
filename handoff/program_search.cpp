/*
 * Maps each ProgramSearch to its open-file dialog request and stores the user's choice in a
 * settings path field, falling back to the short form when the full path is refused.
 */
#include "handoff/program_search.h"

#include "handoff/outside_programs.h"

namespace sondral {
namespace {

constexpr OpenFileRequest spectraLabSearch{"softest.exe", "SpectraLab|softest.exe", "c:\\Programs\\",
                                           "Searching for SpectraLab"};
constexpr OpenFileRequest tableCurveSearch{"tc*.exe", "Table Curve 2D|tc*.exe", "c:\\Program Files\\",
                                           "Searching for Table Curve 2D"};
constexpr OpenFileRequest peakFitSearch{"pf*.exe", "Peak Fit|pf*.exe;", "c:\\Program Files\\",
                                        "Searching for Peak Fit"};

// PeakFit, and any value outside the enumeration, falls through to peakFitSearch.
const OpenFileRequest& DialogOf(ProgramSearch search) {
  switch (search) {
    case ProgramSearch::SpectraLab:
      return spectraLabSearch;
    case ProgramSearch::TableCurve:
      return tableCurveSearch;
    case ProgramSearch::PeakFit:
      break;
  }
  return peakFitSearch;
}

}  // namespace

void LocateProgram(ProgramSearch search, OutsideWorld& world, PathField& programPath) {
  const std::optional<std::string> chosen = world.openDialog.Pick(DialogOf(search));
  // A cancelled dialog or a file that does not exist leaves programPath unchanged, with no
  // message.
  if (!chosen || !world.files.Exists(*chosen)) return;
  if (SetPathField(programPath, chosen->c_str())) return;
  // With no shortPath function set, no short form is tried and the too-long message follows.
  const std::optional<std::string> shortForm = world.shortPath ? world.shortPath(*chosen) : std::nullopt;
  if (shortForm && SetPathField(programPath, shortForm->c_str())) return;
  world.messages.Show(chosenPathTooLong);
}

}  // namespace sondral
