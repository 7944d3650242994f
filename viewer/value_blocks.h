#pragma once
// Reads a range of a source's values a block at a time: a range may be hundreds of millions of samples, and a
// vector of them all would take gigabytes for what a sum or a text needs only a block of at a time.
#include <cstddef>
#include <functional>
#include <span>

#include "viewer/wave_source.h"

namespace sondral {

inline constexpr std::size_t valueBlockLength = 65536;  // values a block holds at most

// [first, first + count) clamped to the source's Frames(): its count.
[[nodiscard]] std::size_t ClampedCount(const WaveSource& source, std::size_t first, std::size_t count);

// Hands `onBlock` the values of [first, first + count) (within Frames()) in order, at most valueBlockLength at a
// time. False, after the blocks before it, when a read fails.
[[nodiscard]] bool ReadValueBlocks(const WaveSource& source, std::size_t first, std::size_t count,
                                   const std::function<void(std::span<const double>)>& onBlock);

}  // namespace sondral
