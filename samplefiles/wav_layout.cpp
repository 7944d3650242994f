#include "samplefiles/wav_layout.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace sondral {
namespace {

constexpr std::uint64_t riffHeaderBytes = 12;
constexpr std::uint64_t chunkHeaderBytes = 8;
constexpr std::uint32_t pcmFormatBytes = 16;         // the fields every format chunk has
constexpr std::uint32_t extensibleFormatBytes = 40;  // with cbSize 22: valid bits, channel mask, subformat
constexpr std::uint32_t streamedSize = 0xFFFFFFFF;   // a size a recorder writes when it does not know it yet
constexpr std::uint32_t pipedSize = 0x7FFFF000;      // the same from writers into a pipe, which cannot seek back
constexpr std::uint16_t tagPcm = 0x0001;
constexpr std::uint16_t tagFloat = 0x0003;
constexpr std::uint16_t tagExtensible = 0xFFFE;
constexpr char readFailed[] = "could not be read to its end.";

using Bytes = std::span<const std::uint8_t>;

std::uint16_t U16At(Bytes bytes, std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8); }

std::uint32_t U32At(Bytes bytes, std::size_t at) {
  return static_cast<std::uint32_t>(U16At(bytes, at)) | static_cast<std::uint32_t>(U16At(bytes, at + 2)) << 16;
}

bool IdIs(Bytes bytes, std::size_t at, const char (&id)[5]) {
  return std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    bytes.begin() + static_cast<std::ptrdiff_t>(at + 4), id,
                    [](std::uint8_t byte, char letter) { return byte == static_cast<std::uint8_t>(letter); });
}

// A four-byte identifier in double quotes, any byte that is not plain printable ASCII written as \xNN, so a
// damaged file cannot put control characters into a message.
std::string IdText(Bytes id) {
  static const char hex[] = "0123456789ABCDEF";
  std::string text = "\"";
  for (std::size_t i = 0; i < 4; ++i) {
    const std::uint8_t byte = id[i];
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
  return {'0', 'x', hex[tag >> 12], hex[(tag >> 8) & 15], hex[(tag >> 4) & 15], hex[tag & 15]};
}

std::string ByteCount(std::uint64_t count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

// The format chunk's fields, the extensible ones zero when the chunk has none.
struct FormatFields {
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t rateHz = 0;
  std::uint32_t byteRate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
  std::uint32_t chunkBytes = 0;
  std::array<std::uint8_t, 16> subformat{};
};

// What the chunk walk found; a problem (the text after the quoted path) ends the walk.
struct Walk {
  std::optional<FormatFields> format;
  std::optional<std::uint64_t> dataAt;  // the first sample byte
  std::uint32_t announcedBytes = 0;     // the data chunk's size field
  std::uint64_t heldBytes = 0;          // the sample bytes the file holds
  bool toTheEnd = false;                // streamed or cut: the data runs to the file's end
  bool streamed = false;                // the data chunk's size says nothing of its length
  std::uint64_t damagedTailBytes = 0;   // damage after the whole data chunk, passed over
  std::string problem;
};

class ChunkWalker {
 public:
  explicit ChunkWalker(ReadableFile& file) : file_(file), size_(file.Size()) {}

  Walk Run() {
    if (!CheckRiffHeader()) return std::move(walk_);
    std::uint64_t at = riffHeaderBytes;
    std::uint64_t padsLeftOut = 0;  // odd chunks so far: a RIFF size may count their chunks but not their pads
    while (at < std::min(size_, walkEnd_ + padsLeftOut)) {
      std::array<std::uint8_t, chunkHeaderBytes> header{};
      const std::uint64_t left = size_ - at;
      if (left < chunkHeaderBytes) {
        if (PassOverTail(at, walkEnd_ + padsLeftOut)) break;
        walk_.problem = "is damaged: the chunk header at byte " + std::to_string(at) + " is cut short (" +
                        std::to_string(left) + " of 8 bytes).";
        return std::move(walk_);
      }
      if (!Read(at, header)) return std::move(walk_);
      const std::uint32_t size = U32At(header, 4);
      if (IsDamagedTag(header, size, left - chunkHeaderBytes) && PassOverTail(at, walkEnd_ + padsLeftOut)) break;
      if (!TakeChunk(at, header, size, left - chunkHeaderBytes) || walk_.toTheEnd) return std::move(walk_);
      padsLeftOut += size % 2;
      at += chunkHeaderBytes + size + size % 2;
    }
    if (!walk_.format) {
      walk_.problem = "has no \"fmt \" chunk: it does not say how its samples are stored.";
    } else if (!walk_.dataAt) {
      walk_.problem = "has no \"data\" chunk: it holds no samples.";
    }
    return std::move(walk_);
  }

 private:
  bool Read(std::uint64_t at, std::span<std::uint8_t> into) {
    if (file_.ReadAt(at, into)) return true;
    walk_.problem = readFailed;
    return false;
  }

  bool CheckRiffHeader() {
    static const char riff[] = "RIFF";
    if (size_ == 0) return Fail("is empty.");
    std::array<std::uint8_t, riffHeaderBytes> header{};
    const std::span<std::uint8_t> head(header.data(), std::min<std::uint64_t>(size_, riffHeaderBytes));
    if (!Read(0, head)) return false;
    for (std::size_t i = 0; i < 4 && i < head.size(); ++i) {
      if (head[i] != static_cast<std::uint8_t>(riff[i])) return Fail("is not a WAV file: it does not begin with RIFF.");
    }
    if (head.size() < riffHeaderBytes) return Fail("is cut short: it ends within its 12-byte RIFF header.");
    if (!IdIs(header, 8, "WAVE")) {
      return Fail("is not a WAV file: its RIFF form is " + IdText(Bytes(header).subspan(8)) + ", not \"WAVE\".");
    }
    announced_ = U32At(header, 4);
    // A streamed header says nothing of the length; bytes after the RIFF chunk (tags) are none of ours.
    walkEnd_ = announced_ == 0 || announced_ == streamedSize ? size_ : std::min(size_, 8 + announced_);
    return true;
  }

  // A chunk other than the format and the data that announces more than the file holds after its header.
  static bool IsDamagedTag(Bytes header, std::uint32_t size, std::uint64_t follow) {
    return size > follow && !IdIs(header, 0, "fmt ") && !IdIs(header, 0, "data");
  }

  // Damage from `at` on, once the data chunk is whole, is no reason to refuse the samples: the walk ends there and
  // the bytes up to the RIFF chunk's end (`end`, as far as the file holds it) are passed over. False before it.
  bool PassOverTail(std::uint64_t at, std::uint64_t end) {
    if (!walk_.dataAt) return false;
    walk_.damagedTailBytes = std::min(size_, end) - at;
    return true;
  }

  bool Fail(std::string problem) {
    walk_.problem = std::move(problem);
    return false;
  }

  std::string Place(Bytes header, std::uint64_t at) const {
    return IdText(header) + " chunk at byte " + std::to_string(at);
  }

  // Takes the chunk whose header is at `at` into the walk; `follow`: the file's bytes after its header.
  bool TakeChunk(std::uint64_t at, Bytes header, std::uint32_t size, std::uint64_t follow) {
    const bool isData = IdIs(header, 0, "data");
    if (IdIs(header, 0, "fmt ") && walk_.format) return Fail("is damaged: it has a second " + Place(header, at) + ".");
    if (isData && walk_.dataAt) return Fail("is damaged: it has a second " + Place(header, at) + ".");
    if (isData && !walk_.format)
      return Fail("is damaged: its " + Place(header, at) + " comes before any \"fmt \" chunk.");
    if (isData) return TakeData(at, size, follow);
    if (size > follow) {
      // The RIFF header announcing more than the file holds says best what went wrong: the file was cut.
      if (announced_ != streamedSize && 8 + announced_ > size_) {
        return Fail("is cut short: its RIFF header announces " + ByteCount(announced_) + " after it, the file holds " +
                    std::to_string(size_ - 8) + ".");
      }
      return Fail("is damaged: its " + Place(header, at) + " announces " + ByteCount(size) + ", only " +
                  std::to_string(follow) + " follow.");
    }
    if (IdIs(header, 0, "fmt ")) return TakeFormat(header, at, size);
    return true;
  }

  bool TakeFormat(Bytes header, std::uint64_t at, std::uint32_t size) {
    if (size < pcmFormatBytes) {
      return Fail("is damaged: its " + Place(header, at) + " holds " + ByteCount(size) +
                  ", fewer than the 16 a PCM format needs.");
    }
    std::array<std::uint8_t, extensibleFormatBytes> body{};
    if (!Read(at + chunkHeaderBytes, std::span(body).first(std::min(size, extensibleFormatBytes)))) return false;
    FormatFields format{U16At(body, 0),  U16At(body, 2),  U32At(body, 4), U32At(body, 8),
                        U16At(body, 12), U16At(body, 14), size,           {}};
    std::copy_n(body.begin() + 24, 16, format.subformat.begin());
    walk_.format = format;
    return true;
  }

  bool TakeData(std::uint64_t at, std::uint32_t size, std::uint64_t follow) {
    walk_.dataAt = at + chunkHeaderBytes;
    walk_.announcedBytes = size;
    // A writer that knew the RIFF chunk went on past this header knew the data's size too: its 0 is an empty chunk.
    const bool riffGoesOn = announced_ != 0 && announced_ != streamedSize && 8 + announced_ > *walk_.dataAt;
    walk_.streamed =
        size == streamedSize || (size == 0 && follow > 0 && !riffGoesOn) || (size == pipedSize && size > follow);
    walk_.toTheEnd = walk_.streamed || size > follow;
    walk_.heldBytes = walk_.toTheEnd ? follow : size;
    return true;
  }

  ReadableFile& file_;
  std::uint64_t size_;
  std::uint64_t announced_ = 0;  // the RIFF size
  std::uint64_t walkEnd_ = 0;    // where the RIFF chunk ends, as far as the file holds it
  Walk walk_;
};

std::string FormatName(std::uint16_t tag) {
  switch (tag) {
    case 0x0002:
      return "Microsoft ADPCM";
    case 0x0006:
      return "A-law";
    case 0x0007:
      return "mu-law";
    case 0x0011:
      return "IMA ADPCM";
    case 0x0031:
      return "GSM 6.10";
    case 0x0050:
      return "MPEG";
    case 0x0055:
      return "MPEG Layer 3";
    default:
      return "compressed";
  }
}

constexpr char whatIsRead[] = "; the viewer reads PCM of 8, 16, 24 or 32 bits and 32-bit floating point only.";

// The extensible format's GUID KSDATAFORMAT_SUBTYPE_*: a format tag in its first two bytes, then always these.
constexpr std::array<std::uint8_t, 14> subformatTail{0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                     0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The format tag the samples are stored in: the subformat's for the extensible format.
std::optional<std::uint16_t> StorageTag(const FormatFields& format, std::string& problem) {
  if (format.tag != tagExtensible) return format.tag;
  if (format.chunkBytes < extensibleFormatBytes) {
    problem = "is damaged: its extensible \"fmt \" chunk holds " + ByteCount(format.chunkBytes) +
              ", fewer than the 40 it needs.";
    return std::nullopt;
  }
  if (!std::equal(subformatTail.begin(), subformatTail.end(), format.subformat.begin() + 2)) {
    problem = std::string("holds samples of a kind it does not name by a format tag (extensible format)") + whatIsRead;
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(format.subformat[0] | format.subformat[1] << 8);
}

std::string CheckKind(std::uint16_t tag, std::uint16_t bits) {
  if (tag == tagPcm) {
    if (bits == 8 || bits == 16 || bits == 24 || bits == 32) return {};
    return "has " + std::to_string(bits) + "-bit PCM samples" + whatIsRead;
  }
  if (tag == tagFloat) {
    if (bits == 32) return {};
    return "has " + std::to_string(bits) + "-bit floating-point samples" + whatIsRead;
  }
  return "holds " + FormatName(tag) + " samples (format tag " + HexTag(tag) + ")" + whatIsRead;
}

std::string ChannelWords(std::uint16_t channels) {
  return channels == 1 ? "mono" : "with " + std::to_string(channels) + " channels";
}

std::string CheckFields(const FormatFields& format) {
  if (format.channels == 0) return "is damaged: it has 0 channels.";
  if (format.rateHz == 0) return "gives a sample rate of 0 Hz.";
  const std::uint32_t blockAlign = std::uint32_t{format.channels} * (format.bits / 8);
  if (format.blockAlign != blockAlign) {
    return "is damaged: its block size is " + ByteCount(format.blockAlign) + ", " + std::to_string(format.bits) +
           "-bit " + ChannelWords(format.channels) + " needs " + std::to_string(blockAlign) + ".";
  }
  const std::uint64_t byteRate = std::uint64_t{format.rateHz} * blockAlign;
  if (format.byteRate != byteRate) {
    return "is damaged: its byte rate is " + std::to_string(format.byteRate) + " bytes/s, " +
           std::to_string(format.rateHz) + " Hz of " + ByteCount(blockAlign) + " needs " + std::to_string(byteRate) +
           ".";
  }
  return {};
}

std::string CheckData(const Walk& walk, std::uint16_t blockAlign, std::uint16_t channels) {
  if (walk.heldBytes == 0 && walk.announcedBytes == 0) return "holds no samples: its \"data\" chunk is empty.";
  if (!walk.toTheEnd && walk.heldBytes % blockAlign != 0) {
    return "is damaged: its \"data\" chunk holds " + ByteCount(walk.heldBytes) + ", not a whole number of " +
           std::to_string(blockAlign) + (channels == 1 ? "-byte samples." : "-byte frames.");
  }
  if (walk.heldBytes < blockAlign) return "holds no samples: it ends before its first one.";
  return {};
}

}  // namespace

LayoutFinding FindWavLayout(ReadableFile& file) {
  const Walk walk = ChunkWalker(file).Run();
  if (!walk.problem.empty()) return {std::nullopt, walk.problem};
  const FormatFields& fields = *walk.format;
  std::string problem;
  const std::optional<std::uint16_t> tag = StorageTag(fields, problem);
  if (!tag) return {std::nullopt, problem};
  if (problem = CheckKind(*tag, fields.bits); !problem.empty()) return {std::nullopt, problem};
  if (problem = CheckFields(fields); !problem.empty()) return {std::nullopt, problem};
  if (problem = CheckData(walk, fields.blockAlign, fields.channels); !problem.empty()) return {std::nullopt, problem};
  WavLayout layout;
  layout.format = {*tag == tagFloat, fields.channels, fields.rateHz, fields.bits, fields.blockAlign};
  layout.dataAt = *walk.dataAt;
  layout.frames = walk.heldBytes / fields.blockAlign;
  layout.announcedFrames = walk.streamed ? layout.frames : walk.announcedBytes / fields.blockAlign;
  layout.damagedTailBytes = walk.damagedTailBytes;
  return {layout, {}};
}

}  // namespace sondral
