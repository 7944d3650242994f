#pragma once
// One window that shows every display control in its main states: the developer's look at the family and the
// subject of the screenshot test.
#include <windows.h>

#include <memory>
#include <vector>

#include "controls/win/quorin_calibrate_button.h"
#include "controls/win/quorin_digital_panel.h"
#include "controls/win/quorin_elliptic_panel.h"
#include "controls/win/quorin_label.h"
#include "controls/win/quorin_led.h"
#include "wingui/form.h"

namespace sondral::win {

class GalleryForm : public Form {
 public:
  static constexpr int width = 640;
  static constexpr int height = 400;

  // quitOnClose: closing the window ends the message loop (the gallery program); tests keep it false.
  explicit GalleryForm(bool quitOnClose) : quitOnClose_(quitOnClose) {}
  // Creates the window at (left, top) with all controls; false when a window or an image could not be made.
  [[nodiscard]] bool Open(int left, int top);

 protected:
  void OnDestroy() override;

 private:
  [[nodiscard]] bool AddDigitalPanels();
  [[nodiscard]] bool AddLabels();
  [[nodiscard]] bool AddEllipticPanels();
  [[nodiscard]] bool AddLeds();
  [[nodiscard]] bool AddCalibrateButtons();
  [[nodiscard]] bool AddHeading(const char* text, int left, int top);

  bool quitOnClose_;
  CalibrateImages images_;
  std::vector<std::unique_ptr<QuorinDigitalPanel>> panels_;
  std::vector<std::unique_ptr<QuorinLabel>> labels_;
  std::vector<std::unique_ptr<QuorinEllipticPanel>> elliptics_;
  std::vector<std::unique_ptr<QuorinLED>> leds_;
  std::vector<std::unique_ptr<QuorinCalibrateButton>> buttons_;
};

}  // namespace sondral::win
