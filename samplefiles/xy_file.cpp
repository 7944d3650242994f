#include "samplefiles/xy_file.h"

#include "platform/file_rotation.h"
#include "samplefiles/chunked_writer.h"
#include "samplefiles/g_format.h"
#include "samplefiles/percent_column.h"
#include "samplefiles/sample_messages.h"
#include "samplefiles/time_column.h"

namespace sondral {
namespace {

constexpr std::size_t maxRowLength = 2 * maxGTextLength + 3;  // "x y\r\n"
constexpr std::size_t rowsBetweenChecks = 65536;              // a failed write stops the rows this soon

std::size_t BytesPerSample(const XySample& sample) { return sample.bitsPerSample == 16 ? 2 : 1; }

bool BufferHoldsRows(const XySample& sample) {
  if (sample.sampleSize < 0) return false;
  const std::uint64_t needed = (std::uint64_t{static_cast<std::uint32_t>(sample.sampleSize)} + 1) * BytesPerSample(sample);
  return needed <= sample.bufferBytes.size();
}

std::uint16_t SampleAt(const XySample& sample, std::size_t i) {
  const std::uint8_t* bytes = sample.bufferBytes.data();
  if (sample.bitsPerSample != 16) return bytes[i];
  return static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
}

void WriteRows(ChunkedWriter& writer, const XySample& sample) {
  writer.Append(sample.description == XyDescription::Spectrum ? SpectrumDescription : TimeSeriesDescription);
  TimeColumn time(sample.sampleRate);
  PercentColumn percent(sample.bitsPerSample);
  const auto rows = std::size_t{static_cast<std::uint32_t>(sample.sampleSize)} + 1;
  for (std::size_t i = 0; i < rows; ++i) {
    char* out = writer.Reserve(maxRowLength);
    out = time.Next(out);
    *out++ = ' ';
    out = percent.Append(SampleAt(sample, i), out);
    *out++ = '\r';
    *out++ = '\n';
    writer.Commit(out);
    if (i % rowsBetweenChecks == 0 && !writer.Good()) return;
  }
}

}  // namespace

bool WriteXyFile(FileSystem& files, MessageBoxes& messages, const std::string& datPath, const XySample& sample) {
  const std::string fresh = FreshName(datPath);
  const bool written = BufferHoldsRows(sample) &&
                       WriteInChunks(files, fresh, [&](ChunkedWriter& writer) { WriteRows(writer, sample); }) &&
                       ReplaceFile(files, fresh, datPath, AsideName(datPath));
  if (written) return true;
  files.Remove(fresh);
  messages.Show(errorWritingSampleFile);
  return false;
}

}  // namespace sondral
