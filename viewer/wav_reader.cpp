/*
 * Parses a mono 8- or 16-bit PCM WAV file held in memory into a WavSample, or refuses it with a
 * message that quotes the path. ParseWav checks the RIFF header, walks the chunks to find "fmt "
 * and "data", checks the format and then the data size, and only then converts the samples.
 * ReadWavFile first reads the whole file, up to maxWavFileBytes. Each check returns its problem
 * text, empty when there is none, and the first problem found is the one reported.
 */
#include "viewer/wav_reader.h"

namespace sondral {
namespace {

constexpr std::size_t riffHeaderBytes = 12;
constexpr std::size_t chunkHeaderBytes = 8;
constexpr std::size_t formatBytes = 16;  // the PCM fields; a longer fmt chunk's extra bytes are not ours to read

using Bytes = std::span<const std::uint8_t>;

// The values are little-endian, with `bytes[at]` as the low byte. Callers keep `at + 1` within the
// bytes.
std::uint16_t U16At(Bytes bytes, std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8); }

std::uint32_t U32At(Bytes bytes, std::size_t at) {
  // The low half comes first: the bytes 10 27 00 00 give 0x2710, which is 10000.
  return static_cast<std::uint32_t>(U16At(bytes, at)) | static_cast<std::uint32_t>(U16At(bytes, at + 2)) << 16;
}

// Only the four characters of `id` are compared, not its terminating null.
bool IdIs(Bytes bytes, std::size_t at, const char (&id)[5]) {
  for (std::size_t i = 0; i < 4; ++i) {
    if (bytes[at + i] != static_cast<std::uint8_t>(id[i])) return false;
  }
  return true;
}

// A four-byte identifier in double quotes, any byte that is not plain printable ASCII written as \xNN, so a
// damaged file cannot put control characters into a message.
std::string IdText(Bytes bytes, std::size_t at) {
  static const char hex[] = "0123456789ABCDEF";
  std::string text = "\"";
  for (std::size_t i = 0; i < 4; ++i) {
    const std::uint8_t byte = bytes[at + i];
    // The quote and the backslash are escaped as well, so the quoted text has only one reading. A
    // zero byte becomes \x00.
    if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
      text += static_cast<char>(byte);
    } else {
      text += {'\\', 'x', hex[byte >> 4], hex[byte & 15]};
    }
  }
  return text + "\"";
}

std::string HexTag(std::uint16_t tag) {
  static const char hex[] = "0123456789ABCDEF";
  // Four hex digits, high nibble first: tag 3 gives "0x0003".
  return {'0', 'x', hex[tag >> 12], hex[(tag >> 8) & 15], hex[(tag >> 4) & 15], hex[tag & 15]};
}

std::string ByteCount(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

struct Format {
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t rateHz = 0;
  std::uint32_t byteRate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
};

// What the chunk walk found; a problem (the text after the quoted path) ends the walk.
struct Layout {
  std::optional<Format> format;
  std::optional<std::size_t> dataAt;  // the first sample byte
  std::uint32_t dataBytes = 0;
  std::string problem;
};

std::string CheckRiffHeader(Bytes file) {
  static const char riff[] = "RIFF";
  if (file.empty()) return "is empty.";
  // Only the bytes present are compared. A 2-byte file holding "RI" passes this loop and is then
  // reported as cut short.
  for (std::size_t i = 0; i < 4 && i < file.size(); ++i) {
    if (file[i] != static_cast<std::uint8_t>(riff[i])) return "is not a WAV file: it does not begin with RIFF.";
  }
  if (file.size() < riffHeaderBytes) return "is cut short: it ends within its 12-byte RIFF header.";
  if (!IdIs(file, 8, "WAVE")) return "is not a WAV file: its RIFF form is " + IdText(file, 8) + ", not \"WAVE\".";
  // The RIFF size counts the bytes after the first 8, so a 44-byte file should announce 36. Any
  // mismatch is refused: more than is held means cut short, less means a wrong size.
  const std::uint64_t announced = U32At(file, 4);
  const std::uint64_t held = file.size() - 8;
  if (announced == held) return {};
  const std::string sizes =
      "its RIFF header announces " + ByteCount(announced) + " after it, the file holds " + std::to_string(held) + ".";
  return announced > held ? "is cut short: " + sizes : "has a wrong RIFF size: " + sizes;
}

Format ReadFormat(Bytes file, std::size_t at) {
  return Format{U16At(file, at),     U16At(file, at + 2),  U32At(file, at + 4),
                U32At(file, at + 8), U16At(file, at + 12), U16At(file, at + 14)};
}

std::string ChunkPlace(Bytes file, std::size_t at) { return IdText(file, at) + " chunk at byte " + std::to_string(at); }

// Takes the chunk at `at` (its header within the file) into the layout; the problem when it cannot be.
std::string TakeChunk(Bytes file, std::size_t at, std::uint32_t size, Layout& layout) {
  const std::size_t body = at + chunkHeaderBytes;
  if (IdIs(file, at, "fmt ")) {
    if (layout.format) return "is damaged: it has a second " + ChunkPlace(file, at) + ".";
    // Only the first 16 bytes of the body are read, so a longer fmt chunk is accepted.
    if (size < formatBytes) {
      return "is damaged: its " + ChunkPlace(file, at) + " holds " + ByteCount(size) +
             ", fewer than the 16 a PCM format needs.";
    }
    // The 16 bytes at `body` lie within the file, because WalkChunks checked that the chunk's size
    // fits in what follows.
    layout.format = ReadFormat(file, body);
  } else if (IdIs(file, at, "data")) {
    if (layout.dataAt) return "is damaged: it has a second " + ChunkPlace(file, at) + ".";
    // A "data" chunk must follow a "fmt " chunk.
    if (!layout.format) return "is damaged: its " + ChunkPlace(file, at) + " comes before any \"fmt \" chunk.";
    layout.dataAt = body;
    layout.dataBytes = size;
  }
  return {};
}

// Every chunk from the RIFF header to the end the header announces (the whole file, once that was checked).
Layout WalkChunks(Bytes file) {
  Layout layout;
  std::size_t at = riffHeaderBytes;
  while (at < file.size()) {
    const std::size_t left = file.size() - at;
    if (left < chunkHeaderBytes) {
      layout.problem = "is damaged: the chunk header at byte " + std::to_string(at) + " is cut short (" +
                       std::to_string(left) + " of 8 bytes).";
      return layout;
    }
    const std::uint32_t size = U32At(file, at + 4);
    const std::size_t follow = left - chunkHeaderBytes;
    // Checking the announced size against the bytes that actually follow keeps every later read
    // within the file.
    if (size > follow) {
      layout.problem = "is damaged: its " + ChunkPlace(file, at) + " announces " + ByteCount(size) + ", only " +
                       std::to_string(follow) + " follow.";
      return layout;
    }
    layout.problem = TakeChunk(file, at, size, layout);
    if (!layout.problem.empty()) return layout;
    // RIFF keeps chunks at even offsets: an odd-sized one is followed by a pad byte, except that the file's last
    // chunk may end without one (the program's own 8-bit files end so, their N + 1 samples being odd).
    at += chunkHeaderBytes + size + size % 2;
  }
  // Both chunks must have been found once the walk reaches the end.
  if (!layout.format)
    layout.problem = "has no \"fmt \" chunk: it does not say how its samples are stored.";
  else if (!layout.dataAt)
    layout.problem = "has no \"data\" chunk: it holds no samples.";
  return layout;
}

std::string FormatKind(std::uint16_t tag) {
  switch (tag) {
    case 0x0003:
      return "floating-point samples";
    case 0xFFFE:
      return "samples described by the extensible format";
    default:
      // Every tag other than 3 and 0xFFFE is described as compressed. Tag 1 never reaches here,
      // because CheckFormat accepts it.
      return "compressed samples";
  }
}

std::string CheckFormat(const Format& format) {
  if (format.tag != 1) {
    return "holds " + FormatKind(format.tag) + " (format tag " + HexTag(format.tag) +
           "); the viewer reads uncompressed PCM (tag 0x0001) only.";
  }
  if (format.channels != 1) {
    return "has " + std::to_string(format.channels) + " channels; the viewer reads mono files only.";
  }
  if (format.bits != 8 && format.bits != 16) {
    return "has " + std::to_string(format.bits) + "-bit samples; the viewer reads 8- and 16-bit samples only.";
  }
  if (format.rateHz == 0) return "gives a sample rate of 0 Hz.";
  // 8 bits give 1 byte per sample and 16 bits give 2.
  const std::uint16_t sampleBytes = format.bits / 8;
  if (format.blockAlign != sampleBytes) {
    return "is damaged: its block size is " + ByteCount(format.blockAlign) + ", " + std::to_string(format.bits) +
           "-bit mono needs " + std::to_string(sampleBytes) + ".";
  }
  // The product is taken in 64 bits, so it cannot wrap: 44100 Hz at 16 bits needs 88200.
  const std::uint64_t byteRate = std::uint64_t{format.rateHz} * sampleBytes;
  if (format.byteRate != byteRate) {
    return "is damaged: its byte rate is " + std::to_string(format.byteRate) + " bytes/s, " +
           std::to_string(format.rateHz) + " Hz of " + ByteCount(sampleBytes) + " needs " + std::to_string(byteRate) +
           ".";
  }
  return {};
}

std::string CheckData(const Format& format, std::uint32_t dataBytes) {
  if (dataBytes == 0) return "holds no samples: its \"data\" chunk is empty.";
  // Any byte count holds whole 8-bit samples. 16-bit samples need an even count.
  if (format.bits == 16 && dataBytes % 2 != 0) {
    return "is damaged: its \"data\" chunk holds " + ByteCount(dataBytes) + ", not a whole number of 2-byte samples.";
  }
  return {};
}

std::vector<std::int16_t> Values(Bytes data, std::uint16_t bits) {
  // For 16 bits there are half as many values as bytes. CheckData has already ensured the byte
  // count is even.
  std::vector<std::int16_t> values(bits == 16 ? data.size() / 2 : data.size());
  if (bits == 16) {
    // The cast gives the signed value: the bytes FF FF give -1 and 00 80 give -32768.
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::int16_t>(U16At(data, 2 * i));
  } else {
    // 8-bit samples are unsigned with 128 as zero: byte 0 becomes -128 and 255 becomes 127.
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::int16_t>(data[i] - 128);
  }
  return values;
}

WavReading Refused(const std::string& path, const std::string& problem) {
  // An empty file at a.wav gives the message "a.wav" is empty.
  return WavReading{std::nullopt, "\"" + path + "\" " + problem};
}

}  // namespace

WavReading ParseWav(Bytes file, const std::string& path) {
  if (std::string problem = CheckRiffHeader(file); !problem.empty()) return Refused(path, problem);
  const Layout layout = WalkChunks(file);
  if (!layout.problem.empty()) return Refused(path, layout.problem);
  // WalkChunks reports a problem when either chunk is missing, so both optionals hold values from
  // here on.
  if (std::string problem = CheckFormat(*layout.format); !problem.empty()) return Refused(path, problem);
  if (std::string problem = CheckData(*layout.format, layout.dataBytes); !problem.empty()) {
    return Refused(path, problem);
  }
  WavSample sample;
  sample.rateHz = layout.format->rateHz;
  sample.bitsPerSample = layout.format->bits;
  sample.dataOffset = *layout.dataAt;
  // The walk checked that `dataBytes` fits after `dataAt`, so the subspan lies within the file.
  sample.values = Values(file.subspan(*layout.dataAt, layout.dataBytes), sample.bitsPerSample);
  return WavReading{std::move(sample), {}};
}

WavReading ReadWavFile(FileSystem& files, const std::string& path) {
  // ReadHead is given the limit. `size` is then compared with it, and a shorter `bytes` than
  // `size` counts as a failed read.
  const std::optional<FileHead> head = files.ReadHead(path, maxWavFileBytes);
  if (!head) return Refused(path, "cannot be opened.");
  if (head->size > maxWavFileBytes) {
    return Refused(path, "is too large to view: " + ByteCount(head->size) + ", the viewer reads at most " +
                             std::to_string(maxWavFileBytes) + ".");
  }
  if (head->bytes.size() != head->size) return Refused(path, "could not be read to its end.");
  return ParseWav(head->bytes, path);
}

// Anything not 16-bit, which after the checks means 8-bit, has a full scale of 127.
double FullScale(const WavSample& sample) { return sample.bitsPerSample == 16 ? 32767.0 : 127.0; }

}  // namespace sondral
