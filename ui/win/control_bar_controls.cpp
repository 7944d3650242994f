// The bar's controls with their designed positions, colours, fonts, captions and hints.
#include "controls/color.h"
#include "ui/bar_layout.h"
#include "ui/win/control_bar_form.h"
#include "ui/win/resource_ids.h"
#include "wingui/font.h"

namespace sondral {
namespace {

// Turns a size into edges: At(3, 17, 62, 16) gives left 3, top 17, right 65, bottom 33.
RECT At(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

RECT PanelBounds(BarPanel panel) {
  // The panels are made in the horizontal layout's places; PlacePanels moves them later to the
  // layout the settings restore. The cast index requires BarPanel to list the panels in the order
  // BarPanelRects returns them.
  const PanelRect r = BarPanelRects(true)[static_cast<std::size_t>(panel)];
  return At(r.left, r.top, r.width, r.height);
}

HBITMAP LoadGlyph(int id) {
  // Taken from the program's own resources at the bitmap's own size; a missing resource gives a
  // null handle, and the button then shows no glyph.
  return static_cast<HBITMAP>(
      ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

}  // namespace

bool ControlBarForm::CreateControls() {
  // The fonts and glyphs are made first, because the controls created below take them.
  sansFont_ = win::MakeFont("MS Sans Serif", -11);
  arialFont_ = win::MakeFont("Arial", -11);
  courierBoldFont_ = win::MakeFont("Courier New", -15, true);
  startFont_ = win::MakeFont("MS Sans Serif", -16, true);
  aboutGlyph_.Reset(LoadGlyph(glyphAnsweringResource));
  hideGlyph_.Reset(LoadGlyph(glyphHideResource));
  exitGlyph_.Reset(LoadGlyph(glyphExitResource));

  // The || stops at the first failure, so the panels after it are never created and the bar fails
  // to open.
  if (!leftGrip_.Create({.parent = Handle(),
                         .bounds = PanelBounds(BarPanel::LeftGrip),
                         .color = clBlue,
                         .outer = win::Bevel::Lowered}) ||
      !valuePanel_.Create({.parent = Handle(),
                           .bounds = PanelBounds(BarPanel::Values),
                           .color = clSilver,
                           .outer = win::Bevel::Lowered}) ||
      !analysisPanel_.Create({.parent = Handle(),
                              .bounds = PanelBounds(BarPanel::Analysis),
                              .color = clSilver,
                              .outer = win::Bevel::Lowered}) ||
      !commandPanel_.Create({.parent = Handle(),
                             .bounds = PanelBounds(BarPanel::Commands),
                             .color = clSilver,
                             .outer = win::Bevel::Lowered}) ||
      !rightGrip_.Create({.parent = Handle(),
                          .bounds = PanelBounds(BarPanel::RightGrip),
                          .color = ::GetSysColor(COLOR_ACTIVECAPTION),
                          .outer = win::Bevel::Lowered})) {
    return false;
  }
  // Both grips act alike: a double click switches the layout, a left press drags the bar, and a
  // right release pops up the menu unless ShowHistory has turned that off.
  for (win::Panel* grip : {&leftGrip_, &rightGrip_}) {
    grip->hint = " Use Mouse ";
    grip->cursor = win::CursorShape::HandPoint;
    grip->onDoubleClick = [this] { SwitchLayout(); };
    grip->onMouseDown = [this](MouseButton button, POINT) { GripMouseDown(button); };
    grip->onMouseUp = [this](MouseButton button, POINT) {
      if (button == MouseButton::Right && menuAutoPopup_) PopupMenuAtCursor();
    };
  }
  for (win::Panel* panel : {&leftGrip_, &rightGrip_, &valuePanel_, &analysisPanel_, &commandPanel_}) {
    // Moving over any panel pulls the bar to the foreground.
    panel->onMouseMove = [this](POINT) { BringForward(); };
  }
  valuePanel_.onDoubleClick = [this] { ResetSampleSize(); };
  return CreateValueBlock() && CreateAnalysisBlock() && CreateCommandBlock();
}

bool ControlBarForm::CreateValueBlock() {
  const char* hints[] = {" Sampling Frequency ", " Sample Size ", " Averaging ", " Current Input Value "};
  win::Edit* edits[] = {&frequencyField_, &sampleSizeField_, &averagingField_, &liveValueField_};
  for (std::size_t i = 0; i < std::size(edits); ++i) {
    win::Edit& edit = *edits[i];
    const bool live = &edit == &liveValueField_;
    if (!edit.Create({.parent = valuePanel_.Handle(),
                      .bounds = At(3, 1 + 16 * static_cast<int>(i), 62, live ? 18 : 16),
                      .readOnly = i == 0 || live,
                      .tabStop = !live})) {
      return false;
    }
    edit.SetFont(win::AsFont(live ? courierBoldFont_ : arialFont_));
    edit.SetTextColor(clGreen);
    edit.SetBackground(clWhite);
    edit.hint = hints[i];
    // The lambda captures the member edit by reference, so the edit outlives it. Moving over a
    // field focuses it, so typing needs no click.
    edit.onMouseMove = [this, &edit](POINT) {
      BringForward();
      ::SetFocus(edit.Handle());
    };
  }
  // Shown until the live-input timer's first reading replaces it.
  liveValueField_.SetText("+123.4");
  // Only the three numeric fields reach the model: a typed change goes to it, a press starts
  // stepping, and a release anywhere over the field stops it.
  for (const NumericField field : {NumericField::Frequency, NumericField::SampleSize, NumericField::Averaging}) {
    win::Edit& edit = FieldEdit(field);
    edit.suppressContextMenu = true;  // the fields carry an empty menu that never pops up
    edit.onChange = [this, &edit, field] { model_.SetFieldText(field, edit.Text()); };
    edit.onMouseUp = [this](MouseButton, POINT) { StopStepping(); };
    edit.onMouseDown = [this, field](MouseButton button, POINT) { FieldMouseDown(field, button); };
  }
  return true;
}

bool ControlBarForm::CreateAnalysisBlock() {
  const char* radioHints[] = {" Visual  Analysis ", " Spectral  Analysis ", " Functional  Analysis ",
                              " Spectral + Functional  Analysis "};
  const char* captions[] = {"Visual     ", "Spectral  ", "Function ", "SpecFun "};
  const char* buttonHints[] = {" View Time Series ", " View Spectrum ", " View Function ", " View Selected Analysis "};
  for (std::size_t i = 0; i < modeRadios_.size(); ++i) {
    // The index is the mode, so modeRadios_ and viewButtons_ must follow AnalysisMode's order.
    const auto mode = static_cast<AnalysisMode>(i);
    const int top = 2 + 16 * static_cast<int>(i);
    if (!modeRadios_[i].Create(
            {.parent = analysisPanel_.Handle(), .bounds = At(1, top, 16, 17), .background = clSilver}))
      return false;
    modeRadios_[i].hint = radioHints[i];
    // The click only tells the model; FollowModel then sets the checked state of every radio from
    // it.
    modeRadios_[i].onClick = [this, mode] { model_.SetModeChecked(mode, true); };
    modeRadios_[i].onMouseMove = [this](POINT) { BringForward(); };
    win::SpeedButton& button = viewButtons_[i];
    if (!button.Create({.parent = analysisPanel_.Handle(), .bounds = At(17, top, 48, 16), .background = clSilver}))
      return false;
    button.SetCaption(captions[i]);
    button.SetButtonFont(win::AsFont(arialFont_));
    button.SetFontColor(clNavy);
    button.hint = buttonHints[i];
    // The view action is optional; when it is not set, the button does nothing.
    button.onClick = [this, mode] {
      if (actions_.viewButton) actions_.viewButton(mode);
    };
  }
  return true;
}

bool ControlBarForm::CreateCommandBlock() {
  struct GlyphButton {
    win::SpeedButton* button;
    const win::GdiObject* glyph;
    int left;
    const char* hint;
    std::function<void()> click;
  };
  // The three glyph buttons, each 20 pixels wide, sit at x 3, 24 and 45, one pixel apart.
  const GlyphButton glyphButtons[] = {
      {&aboutButton_, &aboutGlyph_, 3, " I'm  Answering ",
       [this] {
         if (actions_.about) actions_.about();
       }},
      {&hideButton_, &hideGlyph_, 24, " Hide ", [this] { HideBar(); }},
      {&exitButton_, &exitGlyph_, 45, " It's Time to Go ", [this] { ExitProgram(); }},
  };
  for (const GlyphButton& g : glyphButtons) {
    if (!g.button->Create({.parent = commandPanel_.Handle(), .bounds = At(g.left, 3, 20, 20), .background = clSilver}))
      return false;
    g.button->SetGlyph(static_cast<HBITMAP>(g.glyph->Get()));
    g.button->hint = g.hint;
    // Each button gets its own copy of the table's function, so the table can go out of scope when
    // this function returns.
    g.button->onClick = g.click;
    g.button->onMouseMove = [this](POINT) { BringForward(); };
  }
  if (!startButton_.Create({.parent = commandPanel_.Handle(), .bounds = At(3, 44, 62, 22), .background = clSilver}))
    return false;
  startButton_.SetCaption("START");
  startButton_.SetButtonFont(win::AsFont(startFont_));
  startButton_.SetFontColor(clLime);
  // FollowModel renews this hint whenever the model changes.
  startButton_.hint = model_.StartHint();
  startButton_.onClick = [this] { StartRun(); };
  return true;
}

}  // namespace sondral
