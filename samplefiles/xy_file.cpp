#include "samplefiles/xy_file.h"

#include <cstring>

#include "platform/file_rotation.h"
#include "samplefiles/chunked_writer.h"
#include "samplefiles/g_format.h"
#include "samplefiles/percent_column.h"
#include "samplefiles/sample_file_names.h"
#include "samplefiles/sample_messages.h"
#include "samplefiles/time_column.h"

namespace sondral {
namespace {

constexpr std::size_t rowRoom = 2 * gTextRoom + 4;  // what writing "x y\r\n" may touch

std::size_t BytesPerSample(const XySample& sample) { return sample.bitsPerSample == 16 ? 2 : 1; }

bool BufferHoldsRows(const XySample& sample) {
  if (sample.sampleSize < 0) return false;
  const std::uint64_t samples = std::uint64_t{static_cast<std::uint32_t>(sample.sampleSize)} + 1;
  return samples * BytesPerSample(sample) <= sample.bufferBytes.size();
}

template <std::size_t bytesPerSample>
std::uint16_t SampleAt(const std::uint8_t* bytes, std::size_t i) {
  if constexpr (bytesPerSample == 1) {
    return bytes[i];
  } else {
    return static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
}

template <std::size_t bytesPerSample>
void WriteRows(ChunkedWriter& writer, const XySample& sample) {
  TimeColumn time(sample.sampleRate);
  PercentColumn percent(sample.bitsPerSample);
  const std::uint8_t* bytes = sample.bufferBytes.data();
  const auto rows = std::size_t{static_cast<std::uint32_t>(sample.sampleSize)} + 1;
  // Rows are made in the writer's buffer, which is handed back only when a row might not fit any more.
  auto rest = [&writer, &percent, bytes](char* out, std::size_t i) {
    *out++ = ' ';
    out = percent.Append(SampleAt<bytesPerSample>(bytes, i), out);
    std::memcpy(out, "\r\n", 2);
    out += 2;
    if (writer.RoomEnd() - out >= static_cast<std::ptrdiff_t>(rowRoom)) return out;
    writer.Commit(out);
    return writer.Reserve(rowRoom);
  };
  char* out = time.Write(rows, writer.Reserve(rowRoom), rest);
  writer.Commit(out);
}

void WriteText(ChunkedWriter& writer, const XySample& sample) {
  writer.Append(sample.description == XyDescription::Spectrum ? SpectrumDescription : TimeSeriesDescription);
  if (BytesPerSample(sample) == 2) {
    WriteRows<2>(writer, sample);
  } else {
    WriteRows<1>(writer, sample);
  }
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
