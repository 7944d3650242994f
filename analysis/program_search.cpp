/*
 * Holds one dialog profile per outside program together with the member of the settings record
 * that receives its chosen path; LocateProgram looks the profile up, shows the dialog and stores
 * the result.
 */
#include "analysis/program_search.h"

#include "analysis/outside_programs.h"

namespace sondral {
namespace {

constexpr SearchProfile spectraLabSearch{
    {"softest.exe", "SpectraLab|softest.exe", "c:\\Programs\\", "Searching for SpectraLab"},
    &SettingsRecord::spectraLabPath};
constexpr SearchProfile tableCurveSearch{
    {"tc*.exe", "Table Curve 2D|tc*.exe", "c:\\Program Files\\", "Searching for Table Curve 2D"},
    &SettingsRecord::tableCurvePath};
constexpr SearchProfile peakFitSearch{
    {"pf*.exe", "Peak Fit|pf*.exe;", "c:\\Program Files\\", "Searching for Peak Fit"},
    &SettingsRecord::peakFitPath};

}  // namespace

// PeakFit, and any value outside the enum, gets the Peak Fit profile.
const SearchProfile& ProfileOf(ProgramSearch search) {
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

void LocateProgram(ProgramSearch search, OutsideWorld& world, SettingsRecord& settings) {
  const SearchProfile& profile = ProfileOf(search);
  const std::optional<std::string> chosen = world.openDialog.Pick(profile.dialog);
  // A cancelled dialog or a file that no longer exists leaves the settings as they were.
  if (!chosen || !world.files.Exists(*chosen)) return;
  PathField& field = settings.*profile.field;
  if (SetPathField(field, chosen->c_str())) return;
  // Without a shortPath function, a long path is simply reported as too long.
  const std::optional<std::string> shortForm = world.shortPath ? world.shortPath(*chosen) : std::nullopt;
  if (shortForm && SetPathField(field, shortForm->c_str())) return;
  world.messages.Show(chosenPathTooLong);
}

}  // namespace sondral
