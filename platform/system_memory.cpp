/*
 * Makes a zeroed byte vector, answering nothing rather than throwing when memory runs out or the
 * size passes the vector's limit.
 */
#include "platform/system_memory.h"

#include <new>
#include <stdexcept>

namespace sondral {

std::optional<std::vector<std::uint8_t>> AllocateZeroed(std::size_t bytes) {
  try {
    return std::vector<std::uint8_t>(bytes);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  } catch (const std::length_error&) {
    return std::nullopt;
  }
}

}  // namespace sondral
