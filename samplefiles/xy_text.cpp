/*
 * Writes the description and data rows in chunks made by several workers, each worker with its own
 * XyRows. WriteChunksInOrder receives the makers and writes the chunks in order.
 */
#include "samplefiles/xy_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/threads.h"
#include "samplefiles/chunks_in_order.h"
#include "samplefiles/xy_rows.h"

namespace sondral {
namespace {
constexpr unsigned maxWorkers = 4;
}

XyChunking DefaultXyChunking() {
  XyChunking chunking;
  // One worker per processor, clamped to between 1 and 4.
  chunking.workers = std::clamp(ProcessorCount(), 1u, maxWorkers);
  return chunking;
}

bool WriteXyText(WritableFile& file, const XySample& sample, const XyChunking& chunking) {
  const std::string_view description =
      sample.description == XyDescription::Spectrum ? SpectrumDescription : TimeSeriesDescription;
  // N + 1 rows: N = 65535 gives 65536 rows, which is 2 chunks of 32768.
  const std::uint64_t rowCount = std::uint64_t{static_cast<std::uint32_t>(sample.sampleSize)} + 1;
  const std::size_t chunkRows = std::max<std::size_t>(chunking.rowsPerChunk, 1);
  const auto chunkCount = static_cast<std::size_t>((rowCount + chunkRows - 1) / chunkRows);
  // Never more workers than chunks.
  const std::size_t workers = std::clamp<std::size_t>(chunking.workers, 1, chunkCount);
  // Each worker has its own rows: their table of y texts is filled as samples are met.
  std::vector<XyRows> rows;
  // Reserving keeps emplace_back from moving the rows, since each maker holds a reference to its
  // own.
  rows.reserve(workers);
  std::vector<ChunkMaker> makers;
  for (std::size_t worker = 0; worker < workers; ++worker) {
    XyRows& ownRows = rows.emplace_back(sample);
    makers.emplace_back([&ownRows, description, rowCount, chunkRows](std::size_t chunk, char* out) {
      // Only chunk 0 carries the description, but every chunk is given room for it.
      if (chunk == 0) {
        std::memcpy(out, description.data(), description.size());
        out += description.size();
      }
      const std::uint64_t first = std::uint64_t{chunk} * chunkRows;
      // The last chunk holds only the rows that remain.
      const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(chunkRows, rowCount - first));
      return ownRows.Write(static_cast<std::uint32_t>(first), count, out);
    });
  }
  return WriteChunksInOrder(file, chunkCount, description.size() + XyRows::RoomFor(chunkRows), makers);
}

}  // namespace sondral
