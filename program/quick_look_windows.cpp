#include "program/quick_look_windows.h"

#include <algorithm>

#include "app/constants.h"

namespace sondral {

bool QuickLookWindows::Open(const std::string& path) {
  std::erase_if(forms_, [](const std::unique_ptr<QuickLookForm>& form) { return form->Handle() == nullptr; });
  auto form = std::make_unique<QuickLookForm>(files_, messages_, memory_, owner_);
  if (!form->Open(path)) {
    messages_.Show(windowsNotCreated);
    return false;
  }
  forms_.push_back(std::move(form));
  return true;
}

}  // namespace sondral
