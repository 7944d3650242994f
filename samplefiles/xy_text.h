#pragma once
// The text of Sondral.dat, the description and the rows, made in chunks of rows by several workers at once.
#include <cstddef>

#include "platform/file_system.h"
#include "samplefiles/xy_sample.h"

namespace sondral {

struct XyChunking {
  std::size_t rowsPerChunk = std::size_t{1} << 15;  // about half a megabyte: still in the cache when written
  unsigned workers = 1;                             // never more than there are chunks
};

// One worker per processor, up to four.
XyChunking DefaultXyChunking();

// Writes the text to `file` (not closed); the sample's buffer must hold its N + 1 samples. True when every write
// succeeded.
[[nodiscard]] bool WriteXyText(WritableFile& file, const XySample& sample, const XyChunking& chunking);

}  // namespace sondral
