#include "samplefiles/xy_file.h"

#include <algorithm>
#include <cstdint>

#include "platform/file_rotation.h"
#include "samplefiles/chunked_writer.h"
#include "samplefiles/sample_file_names.h"
#include "samplefiles/sample_messages.h"
#include "samplefiles/xy_rows.h"

namespace sondral {
namespace {

std::size_t BytesPerSample(const XySample& sample) { return sample.bitsPerSample == 16 ? 2 : 1; }

bool BufferHoldsRows(const XySample& sample) {
  if (sample.sampleSize < 0) return false;
  const std::uint64_t samples = std::uint64_t{static_cast<std::uint32_t>(sample.sampleSize)} + 1;
  return samples * BytesPerSample(sample) <= sample.bufferBytes.size();
}

// Rows are made in the writer's buffer in blocks, so that whether the next block fits is asked once per block.
void WriteRows(ChunkedWriter& writer, const XySample& sample) {
  constexpr std::size_t blockRows = 16384;
  XyRows rows(sample);
  const std::uint64_t total = std::uint64_t{static_cast<std::uint32_t>(sample.sampleSize)} + 1;
  for (std::uint64_t first = 0; first < total; first += blockRows) {
    const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(blockRows, total - first));
    writer.Commit(rows.Write(static_cast<std::uint32_t>(first), count, writer.Reserve(XyRows::RoomFor(count))));
  }
}

void WriteText(ChunkedWriter& writer, const XySample& sample) {
  writer.Append(sample.description == XyDescription::Spectrum ? SpectrumDescription : TimeSeriesDescription);
  WriteRows(writer, sample);
}

}  // namespace

bool WriteXyFile(FileSystem& files, MessageBoxes& messages, const std::string& datPath, const XySample& sample) {
  const std::string fresh = FreshName(datPath);
  const bool written = BufferHoldsRows(sample) &&
                       WriteInChunks(files, fresh, [&](ChunkedWriter& writer) { WriteText(writer, sample); }) &&
                       ReplaceFile(files, fresh, datPath, AsideName(datPath));
  if (written) return true;
  files.Remove(fresh);
  messages.Show(errorWritingSampleFile);
  return false;
}

}  // namespace sondral
