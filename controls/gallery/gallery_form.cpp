/*
 * Builds the gallery window and fills it with sample controls in five groups, each led by a
 * heading label. Open loads the calibrate images, creates the form, then calls the Add methods in
 * order. Each Add method makes a control, sets its properties, creates its window as a child and
 * moves it into one of the form's vectors, so the controls live as long as the form. The first
 * failure stops the chain, and Open returns false before the window is shown.
 */
#include "controls/gallery/gallery_form.h"

#include <string>

#include "wingui/gdi.h"

namespace sondral::win {
namespace {

// The face grey used for the form, the headings, the labels' backgrounds, the plain and flat
// elliptic panels, and the LEDs and buttons placed on the form itself.
constexpr COLORREF face = RGB(192, 192, 192);

struct PanelSample {
  long double value;
  DigitalPanelMode mode;
  const char* unit;  // with escapes; null keeps the default unit
};

// Seven samples, one panel each, stacked 30 pixels apart from top 28. AddDigitalPanels later picks
// panels by their index in this list, so reordering or removing entries changes which panel gets
// the shadow and frame variants.
constexpr PanelSample panelSamples[] = {
    {0, DigitalPanelMode::Prefix, nullptr},        {123.456, DigitalPanelMode::Prefix, "V"},
    {0.3, DigitalPanelMode::Prefix, "A"},          {2.2e-6, DigitalPanelMode::Prefix, "F"},
    {6.02e23, DigitalPanelMode::Exponent, "/mol"}, {50, DigitalPanelMode::Fixed, "\\176C"},
    {48879, DigitalPanelMode::Hex, "h"},
};

}  // namespace

bool GalleryForm::Open(int left, int top) {
  // The images come first because each calibrate button is constructed with images_, so they must
  // be loaded before AddCalibrateButtons runs.
  if (!images_.Load(::GetModuleHandleA(nullptr))) return false;
  if (!Create({.className = "SondralQuorinGallery",
               .caption = "Quorin controls",
               .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
               .bounds = RectAt(left, top, width, height),
               .background = face})) {
    return false;
  }
  // The || chain stops at the first Add that fails, so the window is never shown; the controls
  // made so far stay owned by the form.
  if (!AddDigitalPanels() || !AddLabels() || !AddEllipticPanels() || !AddLeds() || !AddCalibrateButtons()) {
    return false;
  }
  ::ShowWindow(Handle(), SW_SHOW);
  ::UpdateWindow(Handle());
  return true;
}

void GalleryForm::OnDestroy() {
  // Only the gallery program asks to quit, so a test's form can be destroyed without ending the
  // caller's message loop.
  if (quitOnClose_) ::PostQuitMessage(0);
}

bool GalleryForm::AddHeading(const char* text, int left, int top) {
  auto label = std::make_unique<QuorinLabel>();
  label->SetFont(MakePointFont("Tahoma", 9, DEFAULT_CHARSET, true, NONANTIALIASED_QUALITY));
  label->SetFontColor(RGB(0, 0, 128));
  label->SetLabelColor(face);
  label->SetCaption(text);
  if (!label->Create({.parent = Handle(), .bounds = RectAt(left, top, 10, 10)})) return false;
  labels_.push_back(std::move(label));
  return true;
}

bool GalleryForm::AddDigitalPanels() {
  if (!AddHeading("Digital value panels", 10, 6)) return false;
  int top = 28;
  for (const PanelSample& sample : panelSamples) {
    auto panel = std::make_unique<QuorinDigitalPanel>();
    panel->SetSize(170, 24);
    // A null unit keeps the panel's default; a unit the panel rejects makes the whole gallery fail
    // to open.
    if (sample.unit && !panel->SetUnitName(sample.unit)) return false;
    panel->SetMode(sample.mode);
    panel->SetValue(sample.value);
    if (!panel->Create({.parent = Handle(), .bounds = RectAt(10, top)})) return false;
    panels_.push_back(std::move(panel));
    top += 30;
  }
  // Shadow and frame variants.
  panels_[1]->SetShadowSize(2);
  panels_[2]->SetShadowPosition(ShadowDirection::LeftTop);
  panels_[2]->SetShadowColor(RGB(255, 255, 255));
  panels_[3]->SetBevels(BevelCut::Lowered, BevelCut::Raised, 2, 2);
  panels_[6]->SetFontColor(RGB(255, 255, 0));
  return true;
}

bool GalleryForm::AddLabels() {
  if (!AddHeading("Shadow labels", 200, 6)) return false;
  static constexpr ShadowDirection positions[] = {ShadowDirection::LeftTop, ShadowDirection::LeftBottom,
                                                  ShadowDirection::RightBottom, ShadowDirection::RightTop};
  // Captioned with the ShadowPosition values as the property has always named them.
  static constexpr const char* names[] = {"spLeftTop", "spLeftBottom", "spRightBottom", "spRightTop"};
  int top = 28;
  // Five labels: the first four show each shadow direction with a white shadow, and the fifth is
  // the disabled one.
  for (int i = 0; i < 5; ++i) {
    auto label = std::make_unique<QuorinLabel>();
    label->SetFont(MakePointFont("Tahoma", 12, DEFAULT_CHARSET, true, NONANTIALIASED_QUALITY));
    label->SetLabelColor(face);
    label->SetFontColor(RGB(0, 0, 160));
    label->SetShadowSize(2);
    if (i < 4) {
      label->SetShadowColor(RGB(255, 255, 255));
      label->SetShadowPosition(positions[i]);
      label->SetCaption(names[i]);
    } else {
      label->SetCaption("Disabled");
      label->SetEnabled(false);
    }
    if (!label->Create({.parent = Handle(), .bounds = RectAt(204, top, 10, 10)})) return false;
    labels_.push_back(std::move(label));
    top += 30;
  }
  return true;
}

bool GalleryForm::AddEllipticPanels() {
  if (!AddHeading("Elliptic panels", 380, 6)) return false;
  auto plain = std::make_unique<QuorinEllipticPanel>();
  plain->SetPanelColor(face);
  if (!plain->Create({.parent = Handle(), .bounds = RectAt(380, 28)})) return false;
  auto flat = std::make_unique<QuorinEllipticPanel>();
  flat->SetPanelColor(face);
  flat->SetEBevelOuter(BevelCut::None);
  flat->SetBevelColor(RGB(100, 100, 100));
  flat->SetBorderColor(RGB(128, 0, 0));
  if (!flat->Create({.parent = Handle(), .bounds = RectAt(500, 28, 120, 70)})) return false;
  auto holder = std::make_unique<QuorinEllipticPanel>();
  holder->SetPanelColor(RGB(0, 0, 96));
  holder->SetBevelColor(RGB(0, 160, 0));
  holder->SetEBevelInner(BevelCut::Raised);
  holder->SetEBevelWidth(5);
  if (!holder->Create({.parent = Handle(), .bounds = RectAt(500, 110, 120, 100)})) return false;
  // The three LEDs are children of holder, so holder's window must exist before them, and their
  // positions are inside holder; the third one is off.
  for (int i = 0; i < 3; ++i) {
    auto led = std::make_unique<QuorinLED>();
    led->SetBackground(RGB(0, 0, 96));
    led->SetColorOn(i == 1 ? RGB(255, 255, 0) : RGB(0, 255, 0));
    led->SetOn(i != 2);
    if (!led->Create({.parent = holder->Handle(), .bounds = RectAt(34 + 20 * i, 44)})) return false;
    leds_.push_back(std::move(led));
  }
  // The elliptic panels move into elliptics_ only after their LEDs are made, in the order plain,
  // flat, holder.
  elliptics_.push_back(std::move(plain));
  elliptics_.push_back(std::move(flat));
  elliptics_.push_back(std::move(holder));
  return true;
}

bool GalleryForm::AddLeds() {
  if (!AddHeading("LEDs", 200, 190)) return false;
  struct LedSample {
    COLORREF color;
    bool on;
    int size;
  };
  static constexpr LedSample samples[] = {{RGB(255, 0, 0), true, 13},   {RGB(255, 0, 0), false, 13},
                                          {RGB(0, 255, 0), true, 13},   {RGB(0, 255, 0), false, 13},
                                          {RGB(0, 0, 255), true, 10},   {RGB(0, 0, 255), false, 10},
                                          {RGB(255, 128, 0), true, 30}, {RGB(255, 128, 0), false, 30}};
  int left = 204;
  for (const LedSample& s : samples) {
    auto led = std::make_unique<QuorinLED>();
    led->SetBackground(face);
    led->SetColorOn(s.color);
    led->SetOn(s.on);
    // Each lamp is centred vertically in a 30-pixel row from 212: a 13-pixel lamp gets top 212 +
    // 17 / 2 = 220, a 10-pixel one 222, and a 30-pixel one 212. The next lamp starts 10 pixels
    // after this one's right edge.
    if (!led->Create({.parent = Handle(), .bounds = RectAt(left, 212 + (30 - s.size) / 2, s.size, s.size)}))
      return false;
    leds_.push_back(std::move(led));
    left += s.size + 10;
  }
  return true;
}

bool GalleryForm::AddCalibrateButtons() {
  if (!AddHeading("Calibrate buttons", 200, 256)) return false;
  int left = 204;
  for (const int width : {32, 21}) {
    for (int state = 0; state < 4; ++state) {
      auto button = std::make_unique<QuorinCalibrateButton>(images_);
      button->SetBackground(face);
      // Wide buttons (32) use lid 25 and height 40, and narrow ones (21) use lid 16 and height 25.
      // That puts the press point at (12, 28) or (8, 17).
      const int lid = width > 25 ? 25 : 16;
      const int h = width > 25 ? 40 : 25;
      // Walk the cover to the state: press, release, press.
      for (int step = 0; step < state; ++step) {
        if (step % 2 == 0) {
          button->SetWidth(width);
          button->SnapSize();
          button->MouseDown(MouseButton::Left, lid / 2, h - lid / 2);
        } else {
          button->MouseUp(MouseButton::Left, lid / 2, h - lid / 2);
        }
      }
      // Eight buttons in one row at top 278, four wide then four narrow, each 12 pixels after the
      // one before.
      if (!button->Create({.parent = Handle(), .bounds = RectAt(left, 278, width)})) return false;
      buttons_.push_back(std::move(button));
      left += width + 12;
    }
  }
  return true;
}

}  // namespace sondral::win
