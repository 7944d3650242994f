#pragma once
// The About window: an elliptic, borderless panel with the program's name, version, the author's addresses and
// the machine's memory figures; a click on a text closes it, a click on the portrait corrects the clock.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "controls/win/quorin_elliptic_panel.h"
#include "controls/win/quorin_label.h"
#include "platform/win/application.h"
#include "platform/win/form.h"

namespace sondral {

class AboutForm : public win::Form {
 public:
  // `correctClock`: the bar's clock correction, run by a click on the portrait.
  AboutForm(win::Application& application, std::function<void()> correctClock);
  ~AboutForm() override;
  void ShowModal();

 protected:
  void OnCreate() override;  // FormCreate
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FormShow();
  void FormClick();
  void QuorinLabel4Click();
  void QuorinLabel5Click();
  win::QuorinLabel& AddLabel(int left, int top, int width, int height, const std::string& text, const char* face,
                             int fontHeight, bool bold = false, bool rightAlignedFixed = false);

  win::Application& application_;
  std::function<void()> correctClock_;
  win::QuorinEllipticPanel background_;  // QuorinEllipticPanel1
  win::QuorinEllipticPanel portrait_;    // QuorinEllipticPanel2
  std::vector<std::unique_ptr<win::QuorinLabel>> labels_;
  std::array<win::QuorinLabel*, 4> memoryLabels_{};  // PhysMem, FrePhys, FreeRes, AvailPhys
};

}  // namespace sondral
