/*
 * Both functions reach whichever vector is held through std::visit; ValueAt widens the element to
 * double, with index below ValueCount.
 */
#include "samplefiles/channel_values.h"

namespace sondral {

std::size_t ValueCount(const ChannelValues& values) {
  return std::visit([](const auto& held) { return held.size(); }, values);
}

double ValueAt(const ChannelValues& values, std::size_t index) {
  return std::visit([index](const auto& held) { return static_cast<double>(held[index]); }, values);
}

}  // namespace sondral
