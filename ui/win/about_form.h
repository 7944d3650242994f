#pragma once
// The About window: an elliptic, borderless panel with the program's name, version, the author's addresses and
// the machine's memory figures; a click on a text closes it, a click on the portrait corrects the clock.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/win/quorin_elliptic_panel.h"
#include "controls/win/quorin_label.h"
#include "wingui/application.h"
#include "wingui/form.h"

namespace sondral {

class AboutForm : public win::Form {
 public:
  // `correctClock`: the bar's clock correction, run by a click on the portrait.
  AboutForm(win::Application& application, std::function<void()> correctClock);
  ~AboutForm() override;
  // Returns when the window has closed; false when it could not be made.
  [[nodiscard]] bool ShowModal();

 protected:
  bool OnCreate() override;  // FormCreate
  void OnShow() override;    // FormShow
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct LabelFont {
    const char* face;
    int height;  // pixels; negative: the characters' height
    bool bold = false;
  };
  // A text at its designed place on the background.
  struct LabelArgs {
    int left, top, width, height;
    std::string caption;
    LabelFont font;
    bool rightAligned = false;  // within its designed width, which it then keeps (the memory figures)
  };

  void FormClick();
  void MailAuthor();   // QuorinLabel4Click
  void OpenWebSite();  // QuorinLabel5Click
  [[nodiscard]] bool AddTexts();
  // nullptr when its window could not be made.
  [[nodiscard]] win::QuorinLabel* AddLabel(const LabelArgs& args);

  win::Application& application_;
  std::function<void()> correctClock_;
  win::QuorinEllipticPanel background_;  // QuorinEllipticPanel1
  win::QuorinEllipticPanel portrait_;    // QuorinEllipticPanel2
  std::vector<std::unique_ptr<win::QuorinLabel>> labels_;
  std::array<win::QuorinLabel*, 4> memoryLabels_{};  // PhysMem, FrePhys, FreeRes, AvailPhys
};

}  // namespace sondral
