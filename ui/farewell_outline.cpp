/*
 * Runs the outline builder and turns an allocation failure into the memory message and an empty
 * point list; any other exception passes through.
 */
#include "ui/farewell_outline.h"

#include <new>

#include "acquisition/acquisition_messages.h"

namespace sondral {

std::vector<OutlinePoint> BuildFarewellOutline(std::int32_t clientWidth, std::int32_t clientHeight,
                                               MessageBoxes& messages, const OutlineBuilder& build) {
  try {
    return build(clientWidth, clientHeight);
  } catch (const std::bad_alloc&) {
    messages.Show(notEnoughMemory);
    return {};
  }
}

}  // namespace sondral
