/*
 * Turns a raw clipboard block into a string bounded by its size.
 */
#include "platform/clipboard.h"

#include <cstring>

namespace sondral {

std::string TextWithinBlock(const char* block, std::size_t blockSize) {
  if (block == nullptr) return {};
  const void* nul = std::memchr(block, '\0', blockSize);
  // A 4-byte block "ab\0c" gives "ab"; with no NUL, all bytes are kept.
  const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - block) : blockSize;
  return std::string(block, length);
}

}  // namespace sondral
