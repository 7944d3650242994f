/*
 * Builds and runs the modal About window: a borderless, topmost popup clipped to an ellipse, with
 * a textured background panel, a painted portrait panel and a set of shadowed labels placed on the
 * background. OnCreate makes the background first, because the portrait and every label are its
 * children, then AddTexts fills in the texts through AddLabel. OnShow fills the four memory
 * figures afresh each time the window opens. A left click on the form, the background or any plain
 * label closes it; the two link labels open an address and then close; the portrait runs the clock
 * correction and leaves the window open.
 */
#include "ui/win/about_form.h"

#include <string>
#include <vector>

#include <shellapi.h>

#include "controls/color.h"
#include "platform/win/unique_handle.h"
#include "platform/win/win32_system_memory.h"
#include "ui/about_texts.h"
#include "ui/memory_figures.h"
#include "ui/version_info.h"
#include "wingui/font.h"
#include "wingui/resource_bytes.h"

namespace sondral {
namespace {

constexpr int clientWidth = 465;
constexpr int clientHeight = 256;
constexpr COLORREF formColor = 9414849;    // red 193, green 168, blue 143
constexpr COLORREF shadowGrey = 14671839;  // 223, 223, 223

// "Build  " and the FileVersion string of the program's own version resource (its four numbers when the string is
// empty or missing).
std::string BuildText() {
  const std::span<const std::uint8_t> block = win::ResourceBytes(1, 16);  // RT_VERSION
  std::optional<std::string> version = VersionString(block, "FileVersion");
  if (!version || version->empty()) version = FixedFileVersion(block);
  return "Build  " + version.value_or("");
}

char ThousandsSeparator() {
  char separator[4] = {};
  // The return value counts the terminator, so more than 1 means at least one character came back.
  // Only the first character is used; a failed or empty answer gives ','.
  return ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, separator, sizeof separator) > 1 ? separator[0] : ',';
}

// Our own pictures: a sand-coloured diagonal texture and a simple portrait.
win::GdiObject DrawPicture(int width, int height, bool portrait) {
  const win::WindowDc screen(nullptr);
  // A bitmap compatible with the screen, so it can be shown on any of the program's windows.
  win::GdiObject bitmap(::CreateCompatibleBitmap(screen.Get(), width, height));
  const win::MemoryDc memory(::CreateCompatibleDC(screen.Get()));
  const HDC dc = memory.Get();
  {
    win::SelectionGuard selected(dc, bitmap.Get());
    // ExtTextOutA with ETO_OPAQUE and no text only fills the rectangle with the background colour.
    RECT all{0, 0, width, height};
    ::SetBkColor(dc, portrait ? RGB(120, 150, 190) : RGB(214, 196, 160));
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
    if (portrait) {
      win::GdiObject face(::CreateSolidBrush(RGB(236, 200, 170)));
      win::GdiObject coat(::CreateSolidBrush(RGB(60, 60, 90)));
      win::SelectionGuard body(dc, coat.Get());
      ::Ellipse(dc, width / 8, height * 5 / 8, width * 7 / 8, height * 3 / 2);
      win::SelectionGuard head(dc, face.Get());
      ::Ellipse(dc, width / 4, height / 6, width * 3 / 4, height * 5 / 8);
    } else {
      win::GdiObject pen(::CreatePen(PS_SOLID, 1, RGB(188, 166, 124)));
      win::SelectionGuard selected(dc, pen.Get());
      // Starting at -height lets lines that begin left of the bitmap still cover its lower-left
      // corner. For 136 by 136, d runs from -136 to 130 in steps of 6.
      for (int d = -height; d < width; d += 6) {
        ::MoveToEx(dc, d, 0, nullptr);
        ::LineTo(dc, d + height, height);
      }
    }
  }
  return bitmap;
}

}  // namespace

AboutForm::AboutForm(win::Application& application, std::function<void()> correctClock)
    : application_(application), correctClock_(std::move(correctClock)) {}

AboutForm::~AboutForm() = default;

bool AboutForm::ShowModal() {
  // Set on each call, so it is in place before the controls that fall back to it exist.
  hint = " Click to Close ";  // also over the portrait and every text without a hint of its own
  return Form::ShowModal(application_, {.className = "TAboutForm2",
                                        .caption = "About Sondral",
                                        .style = WS_POPUP,
                                        .exStyle = WS_EX_TOPMOST,
                                        .bounds = win::CenteredOnScreen(clientWidth, clientHeight),
                                        .background = formColor,
                                        .owner = application_.Handle()});
}

win::QuorinLabel* AboutForm::AddLabel(const LabelArgs& args) {
  auto label = std::make_unique<win::QuorinLabel>();
  if (args.rightAligned) {  // before creation, so the label keeps its designed size
    label->SetAutoSize(false);
    label->SetAlignment(TAlignment::taRightJustify);
  }
  label->SetFont(win::MakeFont(args.font.face, args.font.height, args.font.bold));
  label->SetCaption(args.caption);
  label->SetShadowPosition(TShadowPosition::spRightBottom);
  label->SetShadowColor(shadowGrey);
  label->SetLabelColor(formColor);
  label->SetFontColor(clBlack);
  label->SetTransparent(true);  // the texture shows around the letters
  // Every label closes the form on button 0; AddTexts later replaces this handler on the mail and
  // web labels.
  label->OnMouseUp = [this](LabelModel&, int button, int, int) {
    if (button == 0) FormClick();
  };
  // The label is a child of the background, so its coordinates are the background's. On failure
  // the unique_ptr frees it when this function returns.
  if (!label->Create(
          {.parent = background_.Handle(), .bounds = win::RectAt(args.left, args.top, args.width, args.height)}))
    return nullptr;
  labels_.push_back(std::move(label));
  // The pointer stays valid while labels_ grows, because the vector moves only the unique_ptr and
  // never the label it owns.
  return labels_.back().get();
}

bool AboutForm::OnCreate() {
  background_.SetPanelColor(formColor);
  background_.SetBevelColor(6381999);
  background_.SetBorderColor(5329314);
  background_.SetEBarWidth(0);
  background_.SetEBevelWidth(4);
  background_.SetEBorderWidth(2);
  // The background covers the whole client area, at 0,0, with the form's own size.
  if (!background_.Create({.parent = Handle(), .bounds = win::RectAt(0, 0, clientWidth, clientHeight)})) return false;
  background_.SetPicture(static_cast<HBITMAP>(DrawPicture(136, 136, false).Get()));
  background_.onMouseUp = [this](win::MouseButton button, POINT) {
    if (button == win::MouseButton::Left) FormClick();
  };

  portrait_.SetPanelColor(formColor);
  portrait_.SetAutosize(true);
  portrait_.SetBevelColor(6381999);
  portrait_.SetBorderColor(4744089);
  portrait_.SetEBarWidth(0);
  portrait_.SetEBevelWidth(2);
  portrait_.SetEBorderWidth(2);
  portrait_.SetGradSteps(30);
  // The portrait sits on the background, left of the text column that starts at x 179.
  if (!portrait_.Create({.parent = background_.Handle(), .bounds = win::RectAt(45, 37, 132, 182)})) return false;
  portrait_.SetPicture(static_cast<HBITMAP>(DrawPicture(120, 170, true).Get()));
  // QuorinEllipticPanel2Click: the clock correction; the window stays open.
  portrait_.onMouseUp = [this](win::MouseButton button, POINT) {
    if (button == win::MouseButton::Left && correctClock_) correctClock_();
  };
  // The texts come last: their parent, the background, must already exist.
  return AddTexts();
}

bool AboutForm::AddTexts() {
  constexpr LabelFont serif{"Times New Roman", -13};
  constexpr LabelFont serifBold{.face = "Times New Roman", .height = -13, .bold = true};
  constexpr LabelFont serifLargeBold{.face = "Times New Roman", .height = -15, .bold = true};
  constexpr LabelFont serifSmall{"Times New Roman", -11};
  constexpr LabelFont mono{"Courier New", -13};
  constexpr LabelFont monoSmall{"Courier New", -11};
  for (const LabelArgs& text :
       {LabelArgs{179, 26, 141, 16, aboutMakerName, serif}, LabelArgs{179, 46, 99, 16, aboutProductLine, serifBold},
        LabelArgs{179, 66, 62, 16, aboutCreditLead, serif}}) {
    if (!AddLabel(text)) return false;
  }
  // The credit name uses a larger bold font and its own shadow colour, so it needs the pointer
  // AddLabel returns.
  win::QuorinLabel* creditName = AddLabel({239, 64, 133, 18, aboutCreditName, serifLargeBold});
  if (!creditName) return false;
  creditName->SetShadowColor(14606046);
  if (!AddLabel({370, 67, 45, 15, aboutCreditYears, serifSmall})) return false;
  win::QuorinLabel* mail = AddLabel({179, 86, 229, 17, std::string("E-mail: ") + aboutMailAddress, mono});
  if (!mail) return false;
  win::QuorinLabel* web = AddLabel({179, 106, 261, 17, std::string("Web Site: ") + aboutWebAddress, mono});
  if (!web) return false;
  for (win::QuorinLabel* link : {mail, web}) {
    link->SetFontColor(clBlue);
    link->cursor = win::CursorShape::HandPoint;
  }
  mail->hint = " Mail to the author ";
  web->hint = " Look for something new ";
  // These replace the close-on-click handler from AddLabel; MailAuthor and OpenWebSite close the
  // window themselves.
  mail->OnMouseUp = [this](LabelModel&, int button, int, int) {
    if (button == 0) MailAuthor();
  };
  web->OnMouseUp = [this](LabelModel&, int button, int, int) {
    if (button == 0) OpenWebSite();
  };
  // BuildText reads the version resource once, when the window is created.
  for (const LabelArgs& text : {LabelArgs{180, 126, 96, 15, BuildText(), monoSmall},
                                LabelArgs{179, 168, 119, 15, "Total Physical Memory ", serifSmall},
                                LabelArgs{179, 182, 113, 15, "Free  Physical Memory", serifSmall},
                                LabelArgs{179, 196, 80, 15, "Memory in Use:", serifSmall},
                                LabelArgs{179, 210, 91, 15, "Available Memory", serifSmall}}) {
    if (!AddLabel(text)) return false;
  }
  // Each figure shares its top with the matching caption above (168, 182, 196, 210), so the two
  // sit on one line.
  const int valueTops[] = {168, 182, 196, 210};
  for (std::size_t i = 0; i < memoryLabels_.size(); ++i) {
    // 90 wide, not 60: figures of machines with gigabytes need the room.
    memoryLabels_[i] = AddLabel({.left = 300,
                                 .top = valueTops[i],
                                 .width = 90,
                                 .height = 13,
                                 .caption = "",
                                 .font = serifSmall,
                                 .rightAligned = true});
    if (!memoryLabels_[i]) return false;
  }
  return true;
}

void AboutForm::OnShow() {
  // Everything outside the ellipse is neither drawn nor clickable; the system owns a region it accepted.
  const HRGN ellipse = ::CreateEllipticRgn(0, 0, clientWidth, clientHeight);
  if (ellipse && !::SetWindowRgn(Handle(), ellipse, TRUE)) ::DeleteObject(ellipse);
  // Computed on every show, so the figures describe memory at the moment the window opens.
  const MemoryFigures figures = ComputeMemoryFigures(win::Win32SystemMemory().Status(), ThousandsSeparator());
  // The order follows memoryLabels_, which AddTexts filled top to bottom.
  memoryLabels_[0]->SetCaption(figures.physMem);
  memoryLabels_[1]->SetCaption(figures.frePhys);
  memoryLabels_[2]->SetCaption(figures.freeRes);
  memoryLabels_[3]->SetCaption(figures.availPhys);
  ::SetForegroundWindow(Handle());
  ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void AboutForm::FormClick() { Close(); }

// The system's `start` hands an address to the mail program or browser; where there is no start program (the NT
// family) the shell opens the address itself.
static void OpenAddress(const std::string& address) {
  // WinExec returns a value above 31 on success; any lower value means failure, and the shell is
  // tried instead.
  if (::WinExec(("start " + address).c_str(), SW_HIDE) > 31) return;
  ::ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void AboutForm::MailAuthor() {
  OpenAddress(std::string("mailto:") + aboutMailAddress);
  Close();
}

void AboutForm::OpenWebSite() {
  OpenAddress(aboutWebAddress);
  Close();
}

LRESULT AboutForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // A release on the form itself, outside every child control, closes it without passing the
  // message on to Form.
  if (message == WM_LBUTTONUP) {
    FormClick();
    return 0;
  }
  return Form::HandleMessage(message, wParam, lParam);
}

}  // namespace sondral
