// The bar's controls with their designed positions, colours, fonts, captions and hints.
#include "controls/color.h"
#include "wingui/font.h"
#include "ui/bar_layout.h"
#include "ui/win/control_bar_form.h"
#include "ui/win/resource_ids.h"

namespace sondral {
namespace {

RECT At(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

RECT PanelBounds(BarPanel panel) {
  const PanelRect r = BarPanelRects(true)[static_cast<std::size_t>(panel)];
  return At(r.left, r.top, r.width, r.height);
}

HBITMAP LoadGlyph(int id) {
  return static_cast<HBITMAP>(
      ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

}  // namespace

bool ControlBarForm::CreateControls() {
  sansFont_ = win::MakeFont("MS Sans Serif", -11);
  arialFont_ = win::MakeFont("Arial", -11);
  courierBoldFont_ = win::MakeFont("Courier New", -15, true);
  startFont_ = win::MakeFont("MS Sans Serif", -16, true);
  glyphs_[0].Reset(LoadGlyph(glyphAnsweringResource));
  glyphs_[1].Reset(LoadGlyph(glyphHideResource));
  glyphs_[2].Reset(LoadGlyph(glyphExitResource));

  if (!panel2_.Create(Handle(), PanelBounds(BarPanel::Panel2), clBlue, win::Bevel::Lowered) ||
      !panel4_.Create(Handle(), PanelBounds(BarPanel::Panel4), clSilver, win::Bevel::Lowered) ||
      !panel5_.Create(Handle(), PanelBounds(BarPanel::Panel5), clSilver, win::Bevel::Lowered) ||
      !panel6_.Create(Handle(), PanelBounds(BarPanel::Panel6), clSilver, win::Bevel::Lowered) ||
      !panel3_.Create(Handle(), PanelBounds(BarPanel::Panel3), ::GetSysColor(COLOR_ACTIVECAPTION),
                      win::Bevel::Lowered)) {
    return false;
  }
  for (win::Panel* grip : {&panel2_, &panel3_}) {
    grip->hint = " Use Mouse ";
    grip->cursor = win::CursorShape::HandPoint;
    grip->onDoubleClick = [this] { Panel2DblClick(); };
    grip->onMouseDown = [this](win::MouseButton button, POINT) { GripMouseDown(button); };
    grip->onMouseUp = [this](win::MouseButton button, POINT) {
      if (button == win::MouseButton::Right && menu_->autoPopup) PopupMenuAtCursor();
    };
  }
  for (win::Panel* panel : {&panel2_, &panel3_, &panel4_, &panel5_, &panel6_}) {
    panel->onMouseMove = [this](POINT) { BringForward(); };
  }
  panel4_.onDoubleClick = [this] { Panel4DblClick(); };
  return CreateValueBlock() && CreateAnalysisBlock() && CreateCommandBlock();
}

bool ControlBarForm::CreateValueBlock() {
  const char* hints[] = {" Sampling Frequency ", " Sample Size ", " Averaging ", " Current Input Value "};
  for (std::size_t i = 0; i < edits_.size(); ++i) {
    win::Edit& edit = edits_[i];
    const bool live = i == 3;
    if (!edit.Create({.parent = panel4_.Handle(),
                      .bounds = At(3, 1 + 16 * static_cast<int>(i), 62, live ? 18 : 16),
                      .readOnly = i == 0 || live,
                      .tabStop = !live})) {
      return false;
    }
    edit.SetFont(win::AsFont(live ? courierBoldFont_ : arialFont_));
    edit.SetTextColor(clGreen);
    edit.SetBackground(clWhite);
    edit.hint = hints[i];
    edit.onMouseMove = [this, &edit](POINT) {
      BringForward();
      ::SetFocus(edit.Handle());
    };
  }
  edits_[3].SetText("+123.4");
  const NumericField fields[] = {NumericField::Frequency, NumericField::SampleSize, NumericField::Averaging};
  for (std::size_t i = 0; i < 3; ++i) {
    win::Edit& edit = edits_[i];
    const NumericField field = fields[i];
    edit.suppressContextMenu = true;  // the fields carry an empty menu that never pops up
    edit.onChange = [this, &edit, field] { model_.SetFieldText(field, edit.Text()); };
    edit.onMouseUp = [this](win::MouseButton, POINT) { StopStepping(); };
    if (field != NumericField::Frequency) {
      edit.onMouseDown = [this, field](win::MouseButton button, POINT) { FieldMouseDown(field, button); };
    }
  }
  return true;
}

bool ControlBarForm::CreateAnalysisBlock() {
  const char* radioHints[] = {" Visual  Analysis ", " Spectral  Analysis ", " Functional  Analysis ",
                              " Spectral + Functional  Analysis "};
  const char* captions[] = {"Visual     ", "Spectral  ", "Function ", "SpecFun "};
  const char* buttonHints[] = {" View Time Series ", " View Spectrum ", " View Function ", " View Selected Analysis "};
  for (std::size_t i = 0; i < radios_.size(); ++i) {
    const auto mode = static_cast<AnalysisMode>(i);
    const int top = 2 + 16 * static_cast<int>(i);
    if (!radios_[i].Create(panel5_.Handle(), At(1, top, 16, 17), clSilver)) return false;
    radios_[i].hint = radioHints[i];
    radios_[i].onClick = [this, mode] { model_.SetModeChecked(mode, true); };
    radios_[i].onMouseMove = [this](POINT) { BringForward(); };
    win::SpeedButton& button = viewButtons_[i];
    if (!button.Create(panel5_.Handle(), At(17, top, 48, 16), clSilver)) return false;
    button.SetCaption(captions[i]);
    button.SetButtonFont(win::AsFont(arialFont_));
    button.SetFontColor(clNavy);
    button.hint = buttonHints[i];
    button.onClick = [this, mode] {
      if (actions_.viewButton) actions_.viewButton(mode);
    };
  }
  return true;
}

bool ControlBarForm::CreateCommandBlock() {
  struct GlyphButton {
    win::SpeedButton* button;
    int left;
    const char* hint;
    std::function<void()> click;
  };
  const GlyphButton glyphButtons[] = {
      {&speedButton6_, 3, " I'm  Answering ",
       [this] {
         if (actions_.about) actions_.about();
       }},
      {&speedButton7_, 24, " Hide ", [this] { SpeedButton7Click(); }},
      {&speedButton8_, 45, " It's Time to Go ", [this] { ExitClick(); }},
  };
  for (std::size_t i = 0; i < std::size(glyphButtons); ++i) {
    const GlyphButton& g = glyphButtons[i];
    if (!g.button->Create(panel6_.Handle(), At(g.left, 3, 20, 20), clSilver)) return false;
    g.button->SetGlyph(static_cast<HBITMAP>(glyphs_[i].Get()));
    g.button->hint = g.hint;
    g.button->onClick = g.click;
    g.button->onMouseMove = [this](POINT) { BringForward(); };
  }
  if (!start_.Create(panel6_.Handle(), At(3, 44, 62, 22), clSilver)) return false;
  start_.SetCaption("START");
  start_.SetButtonFont(win::AsFont(startFont_));
  start_.SetFontColor(clLime);
  start_.hint = model_.StartHint();
  start_.onClick = [this] { START_SpeedButton5Click(); };
  return true;
}

}  // namespace sondral
