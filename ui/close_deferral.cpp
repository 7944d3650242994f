#include "ui/close_deferral.h"

namespace sondral {

bool DeferClose(const std::function<bool()>& runDefers, const std::function<bool()>& sequenceUnwinds) {
  if (runDefers && runDefers()) return true;
  return sequenceUnwinds && sequenceUnwinds();
}

}  // namespace sondral
