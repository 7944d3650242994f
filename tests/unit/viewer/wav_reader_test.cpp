/*
 * Tests ParseWav and ReadWavFile against WAV images built in memory. Put16 and Put32 write
 * little-endian numbers, Chunk adds RIFF's pad byte, Fmt builds the format chunk and Wav wraps
 * chunks in a RIFF header. WithU32At overwrites one 32-bit field to forge a lying size or
 * identifier. GoodWav cases check rate, bits, data offset and decoded values, and BadWav cases
 * check the exact message after the quoted path. The last tests go through FakeFileSystem to cover
 * a round trip with the program's writer, open failures, the size limit and a file shorter than it
 * reports.
 */
#include "viewer/wav_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samplefiles/wav_file.h"
#include "samplefiles/wave_header.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/recording_message_boxes.h"

namespace sondral {
namespace {

using testing::FakeFileSystem;
using Bytes = std::vector<std::uint8_t>;

// Every refusal message begins with this path in quotes.
const std::string path = "C:\\x\\a.wav";

// Low byte first, as RIFF stores its numbers.
void Put16(Bytes& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& bytes, std::uint32_t value) {
  Put16(bytes, static_cast<std::uint16_t>(value));
  Put16(bytes, static_cast<std::uint16_t>(value >> 16));
}

// a is taken by value so it can be extended and returned without touching the caller's bytes.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A chunk with its size; an odd body gets its pad byte unless told otherwise.
Bytes Chunk(const std::string& id, const Bytes& body, bool pad = true) {
  Bytes chunk = Text(id);
  Put32(chunk, static_cast<std::uint32_t>(body.size()));
  chunk = chunk + body;
  if (pad && body.size() % 2 != 0) chunk.push_back(0);
  return chunk;
}

struct FormatFields {
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rateHz = 23166;
  std::uint16_t bits = 16;
  std::uint16_t blockAlign = 0;  // 0: channels × bits / 8
  std::uint32_t byteRate = 0;    // 0: rate × block size
};

Bytes Fmt(FormatFields f, std::size_t extraBytes = 0) {
  // One channel of 16 bits gives 2.
  const std::uint16_t blockAlign = f.blockAlign ? f.blockAlign : static_cast<std::uint16_t>(f.channels * f.bits / 8);
  Bytes body;
  Put16(body, f.tag);
  Put16(body, f.channels);
  Put32(body, f.rateHz);
  // By default 23166 × 2 = 46332.
  Put32(body, f.byteRate ? f.byteRate : f.rateHz * blockAlign);
  Put16(body, blockAlign);
  Put16(body, f.bits);
  // Extra zero bytes after the standard 16 make a longer fmt body. Chunk then counts them in its
  // size.
  body.resize(body.size() + extraBytes);
  return Chunk("fmt ", body);
}

Bytes Fmt16() { return Fmt({}); }
// Designated initialisers leave the other fields at their defaults: tag 1, mono.
Bytes Fmt8(std::uint32_t rateHz) { return Fmt({.rateHz = rateHz, .bits = 8}); }

Bytes Words(std::initializer_list<std::int16_t> values) {
  Bytes bytes;
  // The cast keeps the two's-complement bits, so −2 is written as 0xFFFE.
  for (const std::int16_t value : values) Put16(bytes, static_cast<std::uint16_t>(value));
  return bytes;
}

// RIFF, its size (the file's length less 8), the form and the chunks.
Bytes Wav(const std::vector<Bytes>& chunks, const std::string& form = "WAVE") {
  Bytes body = Text(form);
  for (const Bytes& chunk : chunks) body = body + chunk;
  Bytes file = Text("RIFF");
  Put32(file, static_cast<std::uint32_t>(body.size()));
  return file + body;
}

Bytes WithU32At(Bytes file, std::size_t at, std::uint32_t value) {
  // Writes low byte first. at must leave four bytes within the file.
  for (std::size_t i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return file;
}

// The program's own file: its header image and N + 1 samples.
Bytes ProgramsFile(std::uint16_t bits, std::uint32_t rateHz, const Bytes& sampleBytes) {
  WaveHeader header = InitialWaveHeader();
  header.bitsPerSample = bits;
  header.sampleRate = rateHz;
  // CompleteWaveHeader takes the last index, N, not the count. Five 2-byte samples give 10 / 2 − 1
  // = 4.
  CompleteWaveHeader(header, static_cast<std::int32_t>(sampleBytes.size() / (bits / 8)) - 1);
  const auto image = WaveHeaderBytes(header);
  return Bytes(image.begin(), image.end()) + sampleBytes;
}

// dataOffset is where the data body starts. 12 for the RIFF header, 24 for a 16-byte fmt chunk and
// 8 for the data header give 44.
struct GoodCase {
  const char* name;
  Bytes file;
  std::uint32_t rateHz;
  std::uint16_t bits;
  std::size_t dataOffset;
  std::vector<std::int16_t> values;
};

void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.name; }

class GoodWav : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodWav, GivesEverySampleAndItsFormat) {
  const GoodCase& c = GetParam();
  const WavReading reading = ParseWav(c.file, path);
  ASSERT_TRUE(reading.sample) << reading.problem;
  EXPECT_EQ(reading.problem, "");
  EXPECT_EQ(reading.sample->rateHz, c.rateHz);
  EXPECT_EQ(reading.sample->bitsPerSample, c.bits);
  EXPECT_EQ(reading.sample->dataOffset, c.dataOffset);
  EXPECT_EQ(reading.sample->values, c.values);
}

// 8-bit samples are unsigned around 128: 0 → −128, 255 → 127, 1 → −127. In the LIST case, the
// 7-byte LIST body padded to 8, fmt, a 12-byte fact chunk and the data header put the samples at
// 72. An 18-byte fmt body gives 46. At the highest rate one byte per frame keeps the byte rate
// equal to the rate.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodWav,
    ::testing::Values(
        GoodCase{"ProgramsSixteenBitFile",
                 ProgramsFile(16, 23166, Words({0, 1, -1, 32767, -32768})),
                 23166,
                 16,
                 44,
                 {0, 1, -1, 32767, -32768}},
        // N + 1 = 5 samples: an odd data chunk, last in the file, without a pad byte.
        GoodCase{"ProgramsEightBitFile",
                 ProgramsFile(8, 830000, {0, 128, 255, 1, 127}),
                 830000,
                 8,
                 44,
                 {-128, 0, 127, -127, -1}},
        GoodCase{"ListAndFactChunksAroundOddSizedOnesPadded",
                 Wav({Chunk("LIST", Text("INFOabc")), Fmt16(), Chunk("fact", {4, 0, 0, 0}),
                      Chunk("data", Words({-2, 300})), Chunk("note", Text("odd"))}),
                 23166,
                 16,
                 72,
                 {-2, 300}},
        GoodCase{"EightBitOddDataPaddedThenMore",
                 Wav({Fmt8(8000), Chunk("data", {0, 255, 129}), Chunk("LIST", Text("INFO"))}),
                 8000,
                 8,
                 44,
                 {-128, 127, 1}},
        GoodCase{"LongerFmtChunk", Wav({Fmt({.rateHz = 1}, 2), Chunk("data", Words({7}))}), 1, 16, 46, {7}},
        GoodCase{"HighestRate", Wav({Fmt8(0xFFFFFFFF / 2), Chunk("data", {128})}), 0xFFFFFFFF / 2, 8, 44, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  Bytes file;
  const char* problem;  // after the quoted path
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadWav : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadWav, IsRefusedWithItsMessage) {
  const BadCase& c = GetParam();
  const WavReading reading = ParseWav(c.file, path);
  EXPECT_FALSE(reading.sample);
  EXPECT_EQ(reading.problem, "\"C:\\x\\a.wav\" " + std::string(c.problem));
}

// Two 16-bit samples make a 4-byte data body.
const Bytes data4 = Chunk("data", Words({1, 2}));
const Bytes standard = Wav({Fmt16(), data4});  // fmt at 12, data at 36, 48 bytes

// Offsets count from the file's start: RIFF size at 4, fmt size at 16, data size at 40. Truncated
// keeps 30 of 48 bytes, 22 past the 8-byte RIFF header against 40 announced. ChunkHeaderCutShort
// raises the RIFF size to 45 so the five extra bytes reach the chunk walk. ChunkSizeLiesByOne
// counts 28 bytes from 20 to the end. Unprintable ids, quotes and backslashes appear as \x with
// two upper-case hex digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadWav,
    ::testing::Values(
        BadCase{"Empty", {}, "is empty."},
        BadCase{"TextFile", Text("hello, world"), "is not a WAV file: it does not begin with RIFF."},
        BadCase{"BigEndianRiff", WithU32At(standard, 0, 0x58464952), "is not a WAV file: it does not begin with RIFF."},
        BadCase{"OnlyTheFirstLetter", {'R'}, "is cut short: it ends within its 12-byte RIFF header."},
        BadCase{"RiffAndSizeOnly", Bytes(standard.begin(), standard.begin() + 8),
                "is cut short: it ends within its 12-byte RIFF header."},
        BadCase{"AnotherForm", Wav({data4}, "AVI "), "is not a WAV file: its RIFF form is \"AVI \", not \"WAVE\"."},
        BadCase{"BinaryForm", Wav({}, std::string("\0\x01\"\\", 4)),
                "is not a WAV file: its RIFF form is \"\\x00\\x01\\x22\\x5C\", not \"WAVE\"."},
        BadCase{"Truncated", Bytes(standard.begin(), standard.begin() + 30),
                "is cut short: its RIFF header announces 40 bytes after it, the file holds 22."},
        BadCase{"BytesAfterTheRiffEnd", standard + Bytes{1, 2, 3},
                "has a wrong RIFF size: its RIFF header announces 40 bytes after it, the file holds 43."},
        BadCase{"ChunkHeaderCutShort", WithU32At(standard + Text("LIST\x01"), 4, 45),
                "is damaged: the chunk header at byte 48 is cut short (5 of 8 bytes)."},
        BadCase{"DataSizeLies", WithU32At(standard, 40, 1000),
                "is damaged: its \"data\" chunk at byte 36 announces 1000 bytes, only 4 follow."},
        BadCase{"ChunkSizeLiesByOne", WithU32At(standard, 16, 29),
                "is damaged: its \"fmt \" chunk at byte 12 announces 29 bytes, only 28 follow."},
        BadCase{"GarbledChunkId", WithU32At(Wav({Fmt16(), Chunk(std::string("\0a\"\\", 4), {1, 2})}), 40, 99),
                "is damaged: its \"\\x00a\\x22\\x5C\" chunk at byte 36 announces 99 bytes, only 2 follow."},
        BadCase{"NoFmt", Wav({Chunk("LIST", Text("INFO"))}),
                "has no \"fmt \" chunk: it does not say how its samples are stored."},
        BadCase{"NoChunksAtAll", Wav({}), "has no \"fmt \" chunk: it does not say how its samples are stored."},
        BadCase{"DataBeforeFmt", Wav({data4, Fmt16()}),
                "is damaged: its \"data\" chunk at byte 12 comes before any \"fmt \" chunk."},
        BadCase{"NoData", Wav({Fmt16(), Chunk("LIST", Text("INFO"))}), "has no \"data\" chunk: it holds no samples."},
        BadCase{"SecondFmt", Wav({Fmt16(), Fmt16(), data4}), "is damaged: it has a second \"fmt \" chunk at byte 36."},
        BadCase{"SecondData", Wav({Fmt16(), data4, data4}), "is damaged: it has a second \"data\" chunk at byte 48."},
        BadCase{"FmtTooShort", Wav({Chunk("fmt ", Bytes(14)), data4}),
                "is damaged: its \"fmt \" chunk at byte 12 holds 14 bytes, fewer than the 16 a PCM format needs."},
        BadCase{"Stereo", Wav({Fmt({.channels = 2}), data4}), "has 2 channels; the viewer reads mono files only."},
        BadCase{"NoChannel", Wav({Fmt({.channels = 0, .blockAlign = 2}), data4}),
                "has 0 channels; the viewer reads mono files only."},
        BadCase{"TwentyFourBit", Wav({Fmt({.bits = 24}), Chunk("data", Bytes(6))}),
                "has 24-bit samples; the viewer reads 8- and 16-bit samples only."},
        BadCase{"Adpcm", Wav({Fmt({.tag = 2, .bits = 4, .blockAlign = 256}), data4}),
                "holds compressed samples (format tag 0x0002); the viewer reads uncompressed PCM (tag 0x0001) only."},
        BadCase{"Float", Wav({Fmt({.tag = 3, .bits = 32}), data4}),
                "holds floating-point samples (format tag 0x0003); the viewer reads uncompressed PCM (tag 0x0001) "
                "only."},
        BadCase{"Extensible", Wav({Fmt({.tag = 0xFFFE}, 24), data4}),
                "holds samples described by the extensible format (format tag 0xFFFE); the viewer reads "
                "uncompressed PCM (tag 0x0001) only."},
        BadCase{"ZeroRate", Wav({Fmt({.rateHz = 0}), data4}), "gives a sample rate of 0 Hz."},
        BadCase{"WrongBlockSize", Wav({Fmt({.blockAlign = 4}), data4}),
                "is damaged: its block size is 4 bytes, 16-bit mono needs 2."},
        BadCase{"WrongByteRate", Wav({Fmt({.byteRate = 1000}), data4}),
                "is damaged: its byte rate is 1000 bytes/s, 23166 Hz of 2 bytes needs 46332."},
        BadCase{"EmptyData", Wav({Fmt16(), Chunk("data", {})}), "holds no samples: its \"data\" chunk is empty."},
        BadCase{"HalfASixteenBitSample", Wav({Fmt16(), Chunk("data", {1, 2, 3})}),
                "is damaged: its \"data\" chunk holds 3 bytes, not a whole number of 2-byte samples."}),
    [](const auto& info) { return std::string(info.param.name); });

// The values i × 65 − 32768 step across the 16-bit range from −32768 to 32232. They are written by
// WriteWaveFile and read back from the same fake file.
TEST(WavReader, ReadsBackWhatTheProgramWrites) {
  FakeFileSystem files;
  testing::RecordingMessageBoxes messages;
  WaveHeader header = InitialWaveHeader();
  header.sampleRate = 23166;
  CompleteWaveHeader(header, 1000);
  Bytes sampleBytes;
  for (int i = 0; i <= 1000; ++i) Put16(sampleBytes, static_cast<std::uint16_t>(i * 65 - 32768));
  ASSERT_TRUE(WriteWaveFile(files, messages, path, "C:\\x\\old.wav", header, sampleBytes));

  const WavReading reading = ReadWavFile(files, path);
  ASSERT_TRUE(reading.sample) << reading.problem;
  ASSERT_EQ(reading.sample->values.size(), 1001u);
  for (int i = 0; i <= 1000; ++i) EXPECT_EQ(reading.sample->values[i], i * 65 - 32768) << i;
  // 16-bit full scale is the greatest code, 32767.
  EXPECT_EQ(FullScale(*reading.sample), 32767.0);
}

TEST(WavReader, EightBitFullScaleIs127) {
  const WavReading reading = ParseWav(Wav({Fmt8(8000), Chunk("data", {128, 128})}), path);
  ASSERT_TRUE(reading.sample) << reading.problem;
  EXPECT_EQ(FullScale(*reading.sample), 127.0);
}

// A disk whose one file reports a length and hands over some bytes, as a file changing under the reader would.
class OddDisk : public FakeFileSystem {
 public:
  // size is the reported length, handed is how many zero bytes ReadHead returns, and askedFor
  // records the cap the reader passed.
  std::uint64_t size = 0;
  std::size_t handed = 0;
  std::size_t askedFor = 0;
  // The path is ignored, so every path reads as this one file.
  std::optional<FileHead> ReadHead(const std::string&, std::size_t maxBytes) override {
    askedFor = maxBytes;
    return FileHead{size, Bytes(handed)};
  }
};

TEST(WavReader, RefusesFilesItCannotReadWhole) {
  FakeFileSystem files;
  EXPECT_EQ(ReadWavFile(files, path).problem, "\"C:\\x\\a.wav\" cannot be opened.");
  files.Put(path, standard);
  // A file that exists but cannot be read gets the same message as a missing one.
  files.unreadable.insert(path);
  EXPECT_EQ(ReadWavFile(files, path).problem, "\"C:\\x\\a.wav\" cannot be opened.");

  OddDisk huge;
  // One byte over the limit. The reader still caps its request at maxWavFileBytes and refuses by
  // the reported size.
  huge.size = maxWavFileBytes + 1;
  huge.handed = 16;
  EXPECT_EQ(ReadWavFile(huge, path).problem,
            "\"C:\\x\\a.wav\" is too large to view: 67108865 bytes, the viewer reads at most 67108864.");
  EXPECT_EQ(huge.askedFor, maxWavFileBytes);

  OddDisk shrinking;
  // 48 bytes reported but 40 handed is read as a file that could not be read to its end.
  shrinking.size = 48;
  shrinking.handed = 40;
  EXPECT_EQ(ReadWavFile(shrinking, path).problem, "\"C:\\x\\a.wav\" could not be read to its end.");
}

TEST(WavReader, ReadsAFileOfTheLargestSizeThroughTheSeam) {
  FakeFileSystem files;
  // The 44 header bytes plus the data fill exactly maxWavFileBytes.
  const std::size_t dataBytes = maxWavFileBytes - 44;
  Bytes file = Wav({Fmt16(), Chunk("data", {})});
  // Sets the data size at 40 and the RIFF size at 4 to match, then fills the body with 0x80 bytes.
  file = WithU32At(WithU32At(file, 40, static_cast<std::uint32_t>(dataBytes)), 4,
                   static_cast<std::uint32_t>(maxWavFileBytes - 8));
  file.resize(maxWavFileBytes, 0x80);
  files.Put(path, std::move(file));
  const WavReading reading = ReadWavFile(files, path);
  ASSERT_TRUE(reading.sample) << reading.problem;
  EXPECT_EQ(reading.sample->values.size(), dataBytes / 2);
  // Each sample is two 0x80 bytes: 0x8080 = 32896, which as a signed 16-bit value is −32640.
  EXPECT_EQ(reading.sample->values.back(), -32640);
}

}  // namespace
}  // namespace sondral
