/*
 * Tests the WAV reader by building RIFF/WAVE files byte by byte in memory, then comparing the
 * reading's sample, format fields and problem text with what each case expects. Files reach the
 * reader either through ParseWav directly or through a fake or real file system and ReadWavFile.
 * The builders compose: Put16 and Put32 write little-endian integers, Chunk wraps a body with its
 * id and size, Fmt and Extensible make format chunks, and Wav wraps chunks in the RIFF header.
 * WithU32At and Cut then damage the result. Parameterized suites cover accepted files, refused
 * files with their exact messages, and files written by outside tools. The single tests cover the
 * memory check, block-wise reading with progress, stopping, non-number counts across blocks and
 * data beyond 64 MiB.
 */
#include "samplefiles/wav_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "samplefiles/wav_file.h"
#include "samplefiles/wave_header.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/real_file_system.h"
#include "tests/fakes/recording_message_boxes.h"
#include "tests/fakes/recording_run_seams.h"

namespace sondral {
namespace {

using testing::FakeFileSystem;
using Bytes = std::vector<std::uint8_t>;

// The path every reading is given; refusal messages begin with it in quotes, as BadWav and
// RefusesFilesItCannotReadWhole expect.
const std::string path = "C:\\x\\a.wav";

// Appends the low byte first, so 0x1234 becomes 34 12, the little-endian order of RIFF fields.
void Put16(Bytes& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Two Put16 calls, low half first: 0x12345678 becomes 78 56 34 12.
void Put32(Bytes& bytes, std::uint32_t value) {
  Put16(bytes, static_cast<std::uint16_t>(value));
  Put16(bytes, static_cast<std::uint16_t>(value >> 16));
}

// The left operand is taken by value, so the bytes are appended to a copy and neither argument
// changes.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The string's characters without a terminator, used for four-character ids, forms and text
// bodies.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A chunk with its size; an odd body gets its pad byte unless told otherwise.
Bytes Chunk(const std::string& id, const Bytes& body, bool pad = true) {
  // The id is expected to be four characters, so the size field lands at offset 4 of the chunk.
  Bytes chunk = Text(id);
  // The size counts the body alone, never the pad byte added below.
  Put32(chunk, static_cast<std::uint32_t>(body.size()));
  chunk = chunk + body;
  // An odd body such as the three bytes of "odd" gets one zero byte, so the next chunk starts at
  // an even offset.
  if (pad && body.size() % 2 != 0) chunk.push_back(0);
  return chunk;
}

// The fields of a plain format chunk, defaulting to 16-bit mono PCM at 23166 Hz; designated
// initializers in the cases change only what each case needs.
struct FormatFields {
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rateHz = 23166;
  std::uint16_t bits = 16;
  std::uint16_t blockAlign = 0;  // 0: channels × bits / 8
  std::uint32_t byteRate = 0;    // 0: rate × block size
};

Bytes Fmt(FormatFields f, std::size_t extraBytes = 0) {
  // A zero block size is computed by integer division: 2 channels of 16 bits give 4, but 20 bits
  // mono gives 2, so cases whose bits do not divide by 8 set blockAlign themselves.
  const std::uint16_t blockAlign = f.blockAlign ? f.blockAlign : static_cast<std::uint16_t>(f.channels * f.bits / 8);
  Bytes body;
  Put16(body, f.tag);
  Put16(body, f.channels);
  Put32(body, f.rateHz);
  // A zero byte rate becomes rate times block size, 23166 × 2 = 46332 for the defaults; the
  // product is taken in 32 bits.
  Put32(body, f.byteRate ? f.byteRate : f.rateHz * blockAlign);
  Put16(body, blockAlign);
  Put16(body, f.bits);
  // Extra zero bytes after the 16 plain fields make a longer chunk, 18 bytes for two extra;
  // Extensible asks for 24 and overwrites them.
  body.resize(body.size() + extraBytes);
  return Chunk("fmt ", body);
}

// The default 16-bit mono chunk, 24 bytes in all, so in a Wav it spans bytes 12 to 36.
Bytes Fmt16() { return Fmt({}); }
// 8-bit mono: block size 1, so the byte rate equals the rate.
Bytes Fmt8(std::uint32_t rateHz) { return Fmt({.rateHz = rateHz, .bits = 8}); }

// The extensible format: the plain fields (tag 0xFFFE), cbSize 22, the valid bits, a channel mask and the
// subformat GUID, whose first two bytes are a format tag.
Bytes Extensible(FormatFields f, std::uint16_t subTag, std::uint16_t validBits) {
  f.tag = 0xFFFE;
  // A 40-byte body makes a 48-byte chunk, so in a Wav the data header starts at 60 and the samples
  // at 68, the dataOffset of the extensible cases.
  Bytes chunk = Fmt(f, 24);
  const std::size_t extra = 8 + 16;  // after the chunk header and the plain fields
  // The low byte of cbSize; its high byte stays zero from the resize in Fmt.
  chunk[extra] = 22;
  // Only the low byte of the valid bits is written, which holds any value up to 255.
  chunk[extra + 2] = static_cast<std::uint8_t>(validBits);
  chunk[extra + 4] = 3;  // front left and right: not read
  const Bytes guid{0, 0, 0, 0, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  // The GUID starts 8 bytes after cbSize, at chunk offset 32, and fills the chunk to its end at
  // 48.
  std::copy(guid.begin(), guid.end(), chunk.begin() + extra + 8);
  // The subformat tag replaces the first two GUID bytes, low byte first; ExtensibleOfAnotherGuid
  // alters later GUID bytes and leaves this tag alone.
  chunk[extra + 8] = static_cast<std::uint8_t>(subTag);
  chunk[extra + 9] = static_cast<std::uint8_t>(subTag >> 8);
  return chunk;
}

// Each value as two little-endian bytes in two's complement: -1 becomes FF FF.
Bytes Words(std::initializer_list<std::int16_t> values) {
  Bytes bytes;
  for (const std::int16_t value : values) Put16(bytes, static_cast<std::uint16_t>(value));
  return bytes;
}

// The low three bytes of each value, little-endian: -1 becomes FF FF FF and 8388607 becomes FF FF
// 7F; values outside the 24-bit range lose their top bits.
Bytes Triples(std::initializer_list<std::int32_t> values) {
  Bytes bytes;
  for (const std::int32_t value : values) {
    for (int i = 0; i < 3; ++i)
      bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
  }
  return bytes;
}

// Each value as four little-endian bytes, for 32-bit integer PCM.
Bytes Longs(std::initializer_list<std::int32_t> values) {
  Bytes bytes;
  for (const std::int32_t value : values) Put32(bytes, static_cast<std::uint32_t>(value));
  return bytes;
}

Bytes Floats(std::initializer_list<float> values) {
  Bytes bytes;
  for (const float value : values) {
    std::uint32_t bits = 0;
    // Copies the float's bit pattern into an integer, which Put32 then writes little-endian like
    // any 32-bit field.
    std::memcpy(&bits, &value, sizeof bits);
    Put32(bytes, bits);
  }
  return bytes;
}

// RIFF, its size (the file's length less 8), the form and the chunks.
Bytes Wav(const std::vector<Bytes>& chunks, const std::string& form = "WAVE") {
  // The form is the body's first four bytes, so the RIFF size counts it: the two standard chunks
  // give 4 + 24 + 12 = 40 and a 48-byte file.
  Bytes body = Text(form);
  for (const Bytes& chunk : chunks) body = body + chunk;
  Bytes file = Text("RIFF");
  Put32(file, static_cast<std::uint32_t>(body.size()));
  return file + body;
}

// Overwrites four bytes at `at` with a little-endian value to damage a built file, for example
// offset 4 for the RIFF size or 40 for the data size of a two-chunk file; `at` + 4 must stay
// within the file.
Bytes WithU32At(Bytes file, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return file;
}

// The first `bytes` of a file.
Bytes Cut(const Bytes& file, std::size_t bytes) { return Bytes(file.begin(), file.begin() + bytes); }

// The program's own file: its header image and N + 1 samples.
Bytes ProgramsFile(std::uint16_t bits, std::uint32_t rateHz, const Bytes& sampleBytes) {
  // Starts from the header the program itself writes, so these cases check that the reader accepts
  // it; only bits and rate are changed before completing it.
  WaveHeader header = InitialWaveHeader();
  header.bitsPerSample = bits;
  header.sampleRate = rateHz;
  // The count passed is the last sample index: five 16-bit samples are 10 bytes, 10 / 2 − 1 = 4.
  CompleteWaveHeader(header, static_cast<std::int32_t>(sampleBytes.size() / (bits / 8)) - 1);
  const auto image = WaveHeaderBytes(header);
  // The samples follow the header image directly, with no pad byte even when their count is odd.
  return Bytes(image.begin(), image.end()) + sampleBytes;
}

using V8 = std::vector<std::int8_t>;
using V16 = std::vector<std::int16_t>;
using V32 = std::vector<std::int32_t>;
using VFloat = std::vector<float>;
// A size field of all ones; the streamed cases expect such a size to be read as running to the
// file's end.
constexpr std::uint32_t streamed = 0xFFFFFFFF;

// One accepted file and every property its reading must show.
struct GoodCase {
  const char* name;
  Bytes file;
  std::uint32_t rateHz;
  std::uint16_t bits;
  // The byte at which the first sample begins in the file.
  std::size_t dataOffset;
  std::vector<ChannelValues> channels;  // the held type is part of what is checked: the narrowest that keeps all
  std::uint64_t announcedFrames = 0;    // 0: as many as held
  bool floatingPoint = false;
  std::uint64_t damagedTailBytes = 0;          // passed over after the data
  std::vector<std::uint64_t> nonNumbers = {};  // of each channel; empty: none in any
};

// Lets gtest print a failing case by its name rather than dumping its byte vector.
void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.name; }

class GoodWav : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodWav, GivesEverySampleOfEveryChannelAndItsFormat) {
  const GoodCase& c = GetParam();
  // ParseWav works on bytes already in memory, so no file system is involved.
  const WavReading reading = ParseWav(c.file, path);
  ASSERT_TRUE(reading.sample) << reading.problem;
  EXPECT_EQ(reading.problem, "");
  EXPECT_EQ(reading.sample->rateHz, c.rateHz);
  EXPECT_EQ(reading.sample->bitsPerSample, c.bits);
  EXPECT_EQ(reading.sample->floatingPoint, c.floatingPoint);
  EXPECT_EQ(reading.sample->dataOffset, c.dataOffset);
  EXPECT_EQ(reading.sample->channels, c.channels);
  // The expected channels of each case hold equal counts, so the first one's count stands for all.
  const std::uint64_t frames = ValueCount(c.channels.front());
  // A case with announcedFrames 0 expects the announced count to equal the held one.
  EXPECT_EQ(reading.sample->announcedFrames, c.announcedFrames ? c.announcedFrames : frames);
  // CutShort is expected exactly when more frames were announced than held, as in
  // CutRecordingShowsWhatIsThere: 1000 data bytes announce 500 frames, 2 are held.
  EXPECT_EQ(reading.sample->CutShort(), c.announcedFrames > frames);
  EXPECT_EQ(reading.sample->damagedTailBytes, c.damagedTailBytes);
  // An empty list in the case stands for a zero count in each channel.
  EXPECT_EQ(reading.sample->nonNumbers,
            c.nonNumbers.empty() ? std::vector<std::uint64_t>(c.channels.size(), 0) : c.nonNumbers);
  ASSERT_EQ(reading.sample->extremes.size(), c.channels.size());
  for (std::size_t channel = 0; channel < c.channels.size(); ++channel) {
    std::vector<double> values;
    // Extremes are computed from the expected values through ValueAt, so non-numbers, already held
    // as 0, take part as 0.
    for (std::size_t i = 0; i < frames; ++i) values.push_back(ValueAt(c.channels[channel], i));
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    // For FloatInfinityAndNanReadAsSilenceAndCounted this is {-0.5, 3e38}: the infinities are held
    // as 0 and do not widen the range.
    EXPECT_EQ(reading.sample->extremes[channel], (ValueExtremes{*low, *high})) << channel;
  }
}

// Two 16-bit samples, 1 and 2, in a 12-byte chunk.
const Bytes data4 = Chunk("data", Words({1, 2}));
// Its RIFF size at byte 4 holds 40 and its data size at byte 40 holds 4, with samples from 44; the
// damaged cases patch these offsets.
const Bytes standard = Wav({Fmt16(), data4});  // fmt at 12, data at 36, 48 bytes

// Offsets follow the layout: in ListAndFactChunksAroundOddSizedOnesPadded the LIST chunk is 8 + 7
// + 1 = 16 bytes, fmt 24 and fact 12, so samples start at 72. 8-bit bytes are unsigned and held
// minus 128, so 0 gives -128 and 255 gives 127. In CutWithinAStereoFrame a data size of 40
// announces 10 four-byte frames while 6 bytes are present, so one frame is held. In
// TagLargerThanTheFile the whole 14-byte LIST chunk after the data is damaged tail.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodWav,
    ::testing::Values(
        GoodCase{"ProgramsSixteenBitFile",
                 ProgramsFile(16, 23166, Words({0, 1, -1, 32767, -32768})),
                 23166,
                 16,
                 44,
                 {V16{0, 1, -1, 32767, -32768}}},
        // N + 1 = 5 samples: an odd data chunk, last in the file, without a pad byte.
        GoodCase{"ProgramsEightBitFile",
                 ProgramsFile(8, 830000, {0, 128, 255, 1, 127}),
                 830000,
                 8,
                 44,
                 {V8{-128, 0, 127, -127, -1}}},
        GoodCase{"ListAndFactChunksAroundOddSizedOnesPadded",
                 Wav({Chunk("LIST", Text("INFOabc")), Fmt16(), Chunk("fact", {4, 0, 0, 0}),
                      Chunk("data", Words({-2, 300})), Chunk("note", Text("odd"))}),
                 23166,
                 16,
                 72,
                 {V16{-2, 300}}},
        GoodCase{"EightBitOddDataPaddedThenMore",
                 Wav({Fmt8(8000), Chunk("data", {0, 255, 129}), Chunk("LIST", Text("INFO"))}),
                 8000,
                 8,
                 44,
                 {V8{-128, 127, 1}}},
        GoodCase{"LongerFmtChunk", Wav({Fmt({.rateHz = 1}, 2), Chunk("data", Words({7}))}), 1, 16, 46, {V16{7}}},
        GoodCase{"HighestRate", Wav({Fmt8(0xFFFFFFFF / 2), Chunk("data", {128})}), 0xFFFFFFFF / 2, 8, 44, {V8{0}}},
        GoodCase{"TwentyFourBitSignExtendedIn32",
                 Wav({Fmt({.rateHz = 48000, .bits = 24}), Chunk("data", Triples({0, 1, -1, 8388607, -8388608}))}),
                 48000,
                 24,
                 44,
                 {V32{0, 1, -1, 8388607, -8388608}}},
        GoodCase{"ThirtyTwoBitInteger",
                 Wav({Fmt({.bits = 32}), Chunk("data", Longs({INT32_MIN, INT32_MAX, 0, -1}))}),
                 23166,
                 32,
                 44,
                 {V32{INT32_MIN, INT32_MAX, 0, -1}}},
        GoodCase{"FloatFormatThree",
                 Wav({Fmt({.tag = 3, .bits = 32}), Chunk("data", Floats({0.5f, -1.0f, 0.25f}))}),
                 23166,
                 32,
                 44,
                 {VFloat{0.5f, -1.0f, 0.25f}},
                 0,
                 true},
        GoodCase{
            "FloatInfinityAndNanReadAsSilenceAndCounted",
            Wav({Fmt({.tag = 3, .bits = 32}),
                 Chunk("data", Floats({std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                                       -0.5f, -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::signaling_NaN(), 3e38f}))}),
            23166,
            32,
            44,
            {VFloat{0.0f, 0.0f, -0.5f, 0.0f, 0.0f, 3e38f}},
            0,
            true,
            0,
            {4}},
        GoodCase{"NonNumbersCountedInTheirOwnChannel",
                 Wav({Fmt({.tag = 3, .channels = 3, .bits = 32}),
                      Chunk("data", Floats({0.25f, std::numeric_limits<float>::quiet_NaN(), 1e-45f, -0.25f,
                                            -std::numeric_limits<float>::quiet_NaN(), 0.5f}))}),
                 23166,
                 32,
                 44,
                 {VFloat{0.25f, -0.25f}, VFloat{0.0f, 0.0f}, VFloat{1e-45f, 0.5f}},
                 0,
                 true,
                 0,
                 {0, 2, 0}},
        GoodCase{"ExtensiblePcmTwentyValidBitsInTwentyFour",
                 Wav({Extensible({.rateHz = 96000, .bits = 24}, 1, 20), Chunk("data", Triples({-16, 4096}))}),
                 96000,
                 24,
                 68,
                 {V32{-16, 4096}}},
        GoodCase{"ExtensibleSixteenBitStereo",
                 Wav({Extensible({.channels = 2, .rateHz = 44100}, 1, 16), Chunk("data", Words({1, -1, 2, -2}))}),
                 44100,
                 16,
                 68,
                 {V16{1, 2}, V16{-1, -2}}},
        GoodCase{"ExtensibleFloat",
                 Wav({Extensible({.bits = 32}, 3, 32), Chunk("data", Floats({-0.125f}))}),
                 23166,
                 32,
                 68,
                 {VFloat{-0.125f}},
                 0,
                 true},
        GoodCase{"StereoSixteenBit",
                 Wav({Fmt({.channels = 2}), Chunk("data", Words({10, -10, 20, -20, 30, -30}))}),
                 23166,
                 16,
                 44,
                 {V16{10, 20, 30}, V16{-10, -20, -30}}},
        GoodCase{"ThreeChannelsEightBit",
                 Wav({Fmt({.channels = 3, .bits = 8}), Chunk("data", {128, 129, 127, 0, 255, 128})}),
                 23166,
                 8,
                 44,
                 {V8{0, -128}, V8{1, 127}, V8{-1, 0}}},
        GoodCase{"StreamedRiffAndDataSizes",
                 WithU32At(WithU32At(standard, 4, streamed), 40, streamed),
                 23166,
                 16,
                 44,
                 {V16{1, 2}}},
        GoodCase{"StreamedZeroSizesWithSamplesAfter",
                 WithU32At(WithU32At(standard, 4, 0), 40, 0),
                 23166,
                 16,
                 44,
                 {V16{1, 2}}},
        GoodCase{
            "StreamedDataEndsWithinASample", WithU32At(standard + Bytes{9}, 40, streamed), 23166, 16, 44, {V16{1, 2}}},
        GoodCase{"TagsAfterTheRiffChunk",
                 standard + Chunk("id3 ", Text("TAG")) + Bytes{1, 2, 3},
                 23166,
                 16,
                 44,
                 {V16{1, 2}}},
        GoodCase{"OddChunkPadLeftOutOfTheRiffSize",
                 WithU32At(Wav({Fmt16(), Chunk("LIST", Text("odd")), data4}), 4, 51),
                 23166,
                 16,
                 56,
                 {V16{1, 2}}},
        GoodCase{"OddLastChunkPadAfterTheRiffSize",
                 WithU32At(Wav({Fmt8(8000), Chunk("data", {1, 2, 3})}), 4, 39),
                 8000,
                 8,
                 44,
                 {V8{-127, -126, -125}}},
        GoodCase{"CutRecordingShowsWhatIsThere",
                 WithU32At(WithU32At(standard, 4, 36 + 1000), 40, 1000),
                 23166,
                 16,
                 44,
                 {V16{1, 2}},
                 500},
        // Damage after a whole data chunk: the samples are all there, the damaged bytes are passed over.
        GoodCase{"ChunkHeaderCutShortAfterTheData",
                 WithU32At(standard + Text("LIST\x01"), 4, 45),
                 23166,
                 16,
                 44,
                 {V16{1, 2}},
                 0,
                 false,
                 5},
        GoodCase{"StrayBytesCountedInTheRiffSize",
                 WithU32At(standard + Text("stray bytes"), 4, 51),
                 23166,
                 16,
                 44,
                 {V16{1, 2}},
                 0,
                 false,
                 11},
        GoodCase{"TagLargerThanTheFile",
                 WithU32At(Wav({Fmt16(), data4, Chunk("LIST", Text("INFOab"))}), 52, 1000),
                 23166,
                 16,
                 44,
                 {V16{1, 2}},
                 0,
                 false,
                 14},
        GoodCase{"TagCutShortBeyondTheFilesEnd",
                 Cut(Wav({Fmt16(), data4, Chunk("LIST", Text("INFOab"))}), 58),
                 23166,
                 16,
                 44,
                 {V16{1, 2}},
                 0,
                 false,
                 10},
        GoodCase{"DamagedTagAfterAnOddDataChunkAndItsPad",
                 WithU32At(Wav({Fmt8(8000), Chunk("data", {0, 255, 129}), Chunk("id3 ", Text("TAG"))}), 52, 99),
                 8000,
                 8,
                 44,
                 {V8{-128, 127, 1}},
                 0,
                 false,
                 12},
        // A RIFF size that ends with the data chunk's header: the writer knew no size yet, samples follow.
        GoodCase{"ZeroDataSizeInARiffOfTheHeaderOnly",
                 WithU32At(WithU32At(standard, 4, 36), 40, 0),
                 23166,
                 16,
                 44,
                 {V16{1, 2}}},
        GoodCase{"CutWithinAStereoFrame",
                 WithU32At(Wav({Fmt({.channels = 2}), Chunk("data", Words({1, 2, 3}))}), 40, 40),
                 23166,
                 16,
                 44,
                 {V16{1}, V16{2}},
                 10}),
    [](const auto& info) { return std::string(info.param.name); });

// One refused file and the text that must follow its quoted path.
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
  // A refused reading carries no sample, only its message.
  EXPECT_FALSE(reading.sample);
  // The message is the path in quotes, a space, then the case's text.
  EXPECT_EQ(reading.problem, "\"C:\\x\\a.wav\" " + std::string(c.problem));
}

// The shared ending of each unsupported-format message, joined to the case's text by
// string-literal concatenation; the #undef after the suite keeps the macro to it.
#define SONDRAL_READS "; the viewer reads PCM of 8, 16, 24 or 32 bits and 32-bit floating point only."

// Numbers follow standard's layout: in Truncated the first 30 bytes leave 30 − 8 = 22 after the
// RIFF header against the 40 announced; in ChunkSizeLiesByOne the fmt body starts at 20, so 28
// bytes remain; in ChunkHeaderCutShortBeforeTheData 5 bytes of "data\x04" follow byte 36; in
// WrongByteRate 23166 Hz × 2 bytes gives 46332. Id and form bytes outside plain text, and also
// quote and backslash, appear as \x with two hex digits.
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
        BadCase{"ChunkHeaderCutShortBeforeTheData", WithU32At(Wav({Fmt16()}) + Text("data\x04"), 4, 33),
                "is damaged: the chunk header at byte 36 is cut short (5 of 8 bytes)."},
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
        BadCase{"NoChannel", Wav({Fmt({.channels = 0, .blockAlign = 2}), data4}), "is damaged: it has 0 channels."},
        BadCase{"TwentyBitContainer", Wav({Fmt({.bits = 20, .blockAlign = 3}), Chunk("data", Bytes(6))}),
                "has 20-bit PCM samples" SONDRAL_READS},
        BadCase{"SixtyFourBitFloat", Wav({Fmt({.tag = 3, .bits = 64}), Chunk("data", Bytes(8))}),
                "has 64-bit floating-point samples" SONDRAL_READS},
        BadCase{"MicrosoftAdpcm", Wav({Fmt({.tag = 2, .bits = 4, .blockAlign = 256}), data4}),
                "holds Microsoft ADPCM samples (format tag 0x0002)" SONDRAL_READS},
        BadCase{"ImaAdpcm", Wav({Fmt({.tag = 0x11, .bits = 4, .blockAlign = 256}), data4}),
                "holds IMA ADPCM samples (format tag 0x0011)" SONDRAL_READS},
        BadCase{"MuLaw", Wav({Fmt({.tag = 7, .bits = 8}), data4}),
                "holds mu-law samples (format tag 0x0007)" SONDRAL_READS},
        BadCase{"ALaw", Wav({Fmt({.tag = 6, .bits = 8}), data4}),
                "holds A-law samples (format tag 0x0006)" SONDRAL_READS},
        BadCase{"Mp3", Wav({Fmt({.tag = 0x55, .bits = 0, .blockAlign = 1}), data4}),
                "holds MPEG Layer 3 samples (format tag 0x0055)" SONDRAL_READS},
        BadCase{"UnknownTag", Wav({Fmt({.tag = 0x1234}), data4}),
                "holds compressed samples (format tag 0x1234)" SONDRAL_READS},
        BadCase{"ExtensibleMuLaw", Wav({Extensible({.bits = 8}, 7, 8), data4}),
                "holds mu-law samples (format tag 0x0007)" SONDRAL_READS},
        BadCase{"ExtensibleOfAnotherGuid", WithU32At(Wav({Extensible({}, 1, 16), data4}), 52, 0x12345678),
                "holds samples of a kind it does not name by a format tag (extensible format)" SONDRAL_READS},
        BadCase{"ExtensibleTooShort", Wav({Fmt({.tag = 0xFFFE}, 2), data4}),
                "is damaged: its extensible \"fmt \" chunk holds 18 bytes, fewer than the 40 it needs."},
        BadCase{"ZeroRate", Wav({Fmt({.rateHz = 0}), data4}), "gives a sample rate of 0 Hz."},
        BadCase{"WrongBlockSize", Wav({Fmt({.blockAlign = 4}), data4}),
                "is damaged: its block size is 4 bytes, 16-bit mono needs 2."},
        BadCase{"WrongStereoBlockSize", Wav({Fmt({.channels = 2, .blockAlign = 2}), data4}),
                "is damaged: its block size is 2 bytes, 16-bit with 2 channels needs 4."},
        BadCase{"WrongByteRate", Wav({Fmt({.byteRate = 1000}), data4}),
                "is damaged: its byte rate is 1000 bytes/s, 23166 Hz of 2 bytes needs 46332."},
        BadCase{"EmptyData", Wav({Fmt16(), Chunk("data", {})}), "holds no samples: its \"data\" chunk is empty."},
        BadCase{"EmptyDataThenATag", Wav({Fmt16(), Chunk("data", {}), Chunk("LIST", Text("INFOtag!"))}),
                "holds no samples: its \"data\" chunk is empty."},
        BadCase{"EmptyDataThenADamagedTag",
                WithU32At(Wav({Fmt16(), Chunk("data", {}), Chunk("LIST", Text("INFOtag!"))}), 48, 99),
                "holds no samples: its \"data\" chunk is empty."},
        BadCase{"StreamedWithoutASample", WithU32At(Wav({Fmt16(), Chunk("data", {})}) + Bytes{1}, 40, streamed),
                "holds no samples: it ends before its first one."},
        BadCase{"HalfASixteenBitSample", Wav({Fmt16(), Chunk("data", {1, 2, 3})}),
                "is damaged: its \"data\" chunk holds 3 bytes, not a whole number of 2-byte samples."},
        BadCase{"HalfAStereoFrame", Wav({Fmt({.channels = 2}), Chunk("data", Words({1, 2, 3}))}),
                "is damaged: its \"data\" chunk holds 6 bytes, not a whole number of 4-byte frames."}),
    [](const auto& info) { return std::string(info.param.name); });

#undef SONDRAL_READS

#include "tests/reference/recorded_wav_files.inc"

// A file written by an outside tool, held as bytes from the included reference file, and what its
// reading must show.
struct RecordedCase {
  const char* name;
  // Points at one of the vectors defined by the included file.
  const std::vector<std::uint8_t>* file;
  std::uint16_t bits;
  bool floatingPoint;
  std::size_t frames;
  std::vector<std::vector<double>> firstValues;  // of each channel, as the writing tool decodes them
};

void PrintTo(const RecordedCase& c, std::ostream* out) { *out << c.name; }

class RecordedWav : public ::testing::TestWithParam<RecordedCase> {};

TEST_P(RecordedWav, ReadsWhatARealToolWrote) {
  const RecordedCase& c = GetParam();
  const WavReading reading = ParseWav(*c.file, path);
  ASSERT_TRUE(reading.sample) << reading.problem;
  // Each recorded file is expected at 8000 Hz.
  EXPECT_EQ(reading.sample->rateHz, 8000u);
  EXPECT_EQ(reading.sample->bitsPerSample, c.bits);
  EXPECT_EQ(reading.sample->floatingPoint, c.floatingPoint);
  // 80 frames for most cases, 40 for the three-channel file.
  EXPECT_EQ(reading.sample->Frames(), c.frames);
  EXPECT_FALSE(reading.sample->CutShort());
  ASSERT_EQ(reading.sample->channels.size(), c.firstValues.size());
  for (std::size_t channel = 0; channel < c.firstValues.size(); ++channel) {
    // Only the leading values listed in the case are compared, as exact doubles.
    for (std::size_t i = 0; i < c.firstValues[channel].size(); ++i) {
      EXPECT_EQ(ValueAt(reading.sample->channels[channel], i), c.firstValues[channel][i]) << channel << " " << i;
    }
  }
}

// Each case names one vector from recorded_wav_files.inc with the width, kind, frame count and
// leading values expected of it; the stereo and three-channel cases list values per channel.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordedWav,
    ::testing::Values(
        RecordedCase{"ExtensibleTwentyFourBit", &recordedExtensibleTwentyFourBit, 24, false, 80, {{152314, 1396271}}},
        RecordedCase{"ExtensibleThirtyTwoBit", &recordedExtensibleThirtyTwoBit, 32, false, 80, {{38992476, 357445261}}},
        RecordedCase{"FloatWithFactChunk",
                     &recordedFloatWithFactChunk,
                     32,
                     true,
                     80,
                     {{0.01815730333328247, 0.1664484143257141}}},
        RecordedCase{"StereoSixteenBit", &recordedStereoSixteenBit, 16, false, 80, {{595, 5454}, {1379, 11354}}},
        RecordedCase{"ExtensibleThreeChannels",
                     &recordedExtensibleThreeChannels,
                     24,
                     false,
                     40,
                     {{210505, 1972869}, {498755, 4097123}, {1082914, 5697541}}},
        RecordedCase{"PipedSixteenBit", &recordedPipedSixteenBit, 16, false, 80, {{839, 7690}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavReader, ReadsBackWhatTheProgramWrites) {
  FakeFileSystem files;
  testing::RecordingMessageBoxes messages;
  // The header comes from the functions the program writes with, so this checks that writer and
  // reader agree.
  WaveHeader header = InitialWaveHeader();
  header.sampleRate = 23166;
  // 1000 is the last index, so the loop below makes 1001 samples.
  CompleteWaveHeader(header, 1000);
  Bytes sampleBytes;
  V16 expected;
  for (int i = 0; i <= 1000; ++i) {
    // Values step by 65 from -32768 up to 1000 × 65 − 32768 = 32232, covering almost the whole
    // 16-bit range.
    expected.push_back(static_cast<std::int16_t>(i * 65 - 32768));
    Put16(sampleBytes, static_cast<std::uint16_t>(expected.back()));
  }
  // The file is written into the fake file system, and ReadWavFile then reads those same bytes
  // back.
  ASSERT_TRUE(WriteWaveFile(files, messages, path, "C:\\x\\old.wav", header, sampleBytes));

  const WavReading reading = ReadWavFile(files, path);
  ASSERT_TRUE(reading.sample) << reading.problem;
  ASSERT_EQ(reading.sample->channels.size(), 1u);
  EXPECT_EQ(reading.sample->channels[0], ChannelValues(expected));
  // For 16-bit PCM full scale is 32767, the largest positive sample.
  EXPECT_EQ(FullScale(*reading.sample), 32767.0);
}

TEST(WavReader, FullScaleFollowsTheStoredFormat) {
  struct Scale {
    Bytes file;
    double fullScale;
  };
  // One file per supported width; 8-bit silence is byte 128. Each integer full scale is its
  // width's largest positive value, and floating point's is 1.0.
  const Scale scales[] = {
      {Wav({Fmt8(8000), Chunk("data", {128, 128})}), 127.0},
      {standard, 32767.0},
      {Wav({Fmt({.bits = 24}), Chunk("data", Triples({0}))}), 8388607.0},
      {Wav({Fmt({.bits = 32}), Chunk("data", Longs({0}))}), 2147483647.0},
      {Wav({Fmt({.tag = 3, .bits = 32}), Chunk("data", Floats({0}))}), 1.0},
  };
  for (const Scale& scale : scales) {
    const WavReading reading = ParseWav(scale.file, path);
    ASSERT_TRUE(reading.sample) << reading.problem;
    EXPECT_EQ(FullScale(*reading.sample), scale.fullScale);
  }
}

TEST(WavReader, RefusesFilesItCannotReadWhole) {
  FakeFileSystem files;
  // Nothing has been put in the fake file system yet, so opening fails.
  EXPECT_EQ(ReadWavFile(files, path).problem, "\"C:\\x\\a.wav\" cannot be opened.");
  files.Put(path, standard);
  // The file exists but cannot be opened, which gives the same message as a missing file.
  files.unreadable.insert(path);
  EXPECT_EQ(ReadWavFile(files, path).problem, "\"C:\\x\\a.wav\" cannot be opened.");
  files.unreadable.clear();
  // Opening succeeds but a read fails, which gives a different message.
  files.failRead.insert(path);
  EXPECT_EQ(ReadWavFile(files, path).problem, "\"C:\\x\\a.wav\" could not be read to its end.");
  files.failRead.clear();
  // The file shrinks once its header is read, as a file changing under the reader would.
  files.onRead = [&](const std::string&, std::uint64_t at, std::size_t) {
    // The data read at byte 44 shrinks the 48-byte file to 46, two bytes short of the 4 the data
    // chunk announced.
    if (at == 44) files.files[path].resize(46);
  };
  const WavReading shrunk = ReadWavFile(files, path);
  EXPECT_FALSE(shrunk.sample);
  EXPECT_EQ(shrunk.problem, "\"C:\\x\\a.wav\" could not be read to its end.");
}

// A file of `frames` frames of silence in the given format.
Bytes SilentFile(FormatFields format, std::size_t frames) {
  // Frame size in bytes, computed in size_t: 3 channels of 24 bits give 9.
  const std::size_t frameBytes = std::size_t{format.channels} * format.bits / 8;
  // 8-bit PCM is unsigned, so its silence is byte 128; the other widths use 0.
  return Wav({Fmt(format), Chunk("data", Bytes(frames * frameBytes, format.bits == 8 ? 128 : 0))});
}

struct MemoryCase {
  const char* name;
  FormatFields format;
  std::uint64_t heldBytes;  // what 1000 frames take when held at the narrowest width
};

void PrintTo(const MemoryCase& c, std::ostream* out) { *out << c.name; }

class MemoryCheck : public ::testing::TestWithParam<MemoryCase> {};

// The samples and the headroom must fit into the free memory and the free address space, each: one byte less of
// either refuses the file, and the figures show that every format is held at its narrowest width.
TEST_P(MemoryCheck, AsksForTheHeldSamplesAndTheHeadroomExactly) {
  const MemoryCase& c = GetParam();
  FakeFileSystem files;
  files.Put(path, SilentFile(c.format, 1000));
  // Handed to the reader as the first of the three controls; stop and progress stay null here.
  testing::FakeSystemMemory memory;
  const std::uint64_t needed = c.heldBytes + viewingHeadroomBytes;  // 16 MiB + at most 8000 bytes: 17 MiB rounded up
  const WavReadControls controls{&memory, nullptr, nullptr};
  // Physical memory is one byte short in the first round and address space in the second; either
  // alone must refuse the file.
  for (const bool virtualShort : {false, true}) {
    memory.status.availablePhysicalBytes = virtualShort ? needed : needed - 1;
    memory.status.availableVirtualBytes = virtualShort ? needed - 1 : needed;
    const WavReading refused = ReadWavFile(files, path, controls);
    EXPECT_FALSE(refused.sample);
    EXPECT_EQ(refused.problem,
              "\"C:\\x\\a.wav\" is too large to view here: it needs 17 MiB of memory, 16 MiB are free.");
  }
  // With exactly the needed bytes in both, the same file is read.
  memory.status.availablePhysicalBytes = needed;
  memory.status.availableVirtualBytes = needed;
  const WavReading read = ReadWavFile(files, path, controls);
  ASSERT_TRUE(read.sample) << read.problem;
  EXPECT_EQ(read.sample->Frames(), 1000u);
}

// Held bytes are frames × channels × held width; 24-bit samples take 4 bytes, so stereo 24-bit is
// 1000 × 2 × 4 = 8000, while 8-bit keeps 1 byte.
INSTANTIATE_TEST_SUITE_P(Cases, MemoryCheck,
                         ::testing::Values(MemoryCase{"EightBitAsEight", {.bits = 8}, 1000},
                                           MemoryCase{"SixteenBitAsSixteen", {.bits = 16}, 2000},
                                           MemoryCase{"TwentyFourBitAsThirtyTwo", {.bits = 24}, 4000},
                                           MemoryCase{"FloatAsFloat", {.tag = 3, .bits = 32}, 4000},
                                           MemoryCase{"StereoEightBit", {.channels = 2, .bits = 8}, 2000},
                                           MemoryCase{"StereoTwentyFourBit", {.channels = 2, .bits = 24}, 8000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavReader, ReadsInBlocksAndReportsEach) {
  FakeFileSystem files;
  const std::size_t frames = readBlockBytes * 3 / 2 + readBlockBytes / 4;  // 16-bit: three and a half blocks
  files.Put(path, SilentFile({}, frames));
  std::vector<std::uint64_t> reported;
  // Progress is the third control; it gets the bytes done and the data's total bytes, frames × 2
  // for 16-bit mono.
  const WavReadControls controls{nullptr, nullptr, [&](std::uint64_t done, std::uint64_t total) {
                                   EXPECT_EQ(total, frames * 2);
                                   reported.push_back(done);
                                 }};
  const WavReading reading = ReadWavFile(files, path, controls);
  ASSERT_TRUE(reading.sample) << reading.problem;
  const std::uint64_t block = readBlockBytes;
  // One report per full block and a last one at the data's end: with a block of B bytes the data
  // is 3.5 B, giving B, 2B, 3B and 3.5 B.
  EXPECT_EQ(reported, (std::vector<std::uint64_t>{block, 2 * block, 3 * block, frames * 2}));
}

// Each block's non-numbers are added to the channel's count, and held as 0 wherever they fall.
TEST(WavReader, CountsNonNumbersOverEveryBlock) {
  FakeFileSystem files;
  const std::size_t frames = readBlockBytes / 4 * 2 + 3;  // float mono: two blocks and three samples more
  Bytes file = SilentFile({.tag = 3, .bits = 32}, frames);
  // Non-numbers at the first sample, on both sides of the first block boundary and at the last
  // sample, so counts must carry across blocks; each block holds readBlockBytes / 4 samples.
  const std::vector<std::size_t> notNumbers{0, readBlockBytes / 4 - 1, readBlockBytes / 4, frames - 1};
  // Sample n starts at 44 + 4 × n, after the 44-byte header.
  for (const std::size_t at : notNumbers) file = WithU32At(file, 44 + 4 * at, 0x7FC00000);  // a quiet NaN
  file = WithU32At(file, 44 + 4 * 7, 0xFF800000);                                           // minus infinity
  files.Put(path, std::move(file));
  const WavReading reading = ReadWavFile(files, path);
  ASSERT_TRUE(reading.sample) << reading.problem;
  // Four NaNs and one infinity make 5, all in the one channel.
  EXPECT_EQ(reading.sample->nonNumbers, (std::vector<std::uint64_t>{5}));
  const VFloat& values = std::get<VFloat>(reading.sample->channels[0]);
  // Silence is 0 and each non-number is held as 0, so every value is 0 and the extremes are {0,
  // 0}.
  EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](float value) { return value == 0.0f; }));
  EXPECT_EQ(reading.sample->extremes[0], (ValueExtremes{0, 0}));
}

// A stop asked for during any read of the file, its header's or a block's, ends the read before the next one.
TEST(WavReader, StopsBeforeTheNextReadWheneverAStopComes) {
  FakeFileSystem files;
  files.Put(path, SilentFile({}, readBlockBytes * 2));  // 16-bit: four blocks
  int readsInAll = 0;
  {
    // A first, uninterrupted read counts all reads, so the header's share is what remains after
    // the four block reads.
    files.reads = 0;
    const WavReading whole = ReadWavFile(files, path);
    ASSERT_TRUE(whole.sample) << whole.problem;
    readsInAll = files.reads;
  }
  const int headerReads = readsInAll - 4;
  ASSERT_GE(headerReads, 3);  // RIFF header, the fmt chunk's header and body, the data chunk's header
  // Each run raises the stop during a different read, from the last header read to the last block
  // read.
  for (int stopAt = headerReads; stopAt <= readsInAll; ++stopAt) {
    std::atomic<bool> stop{false};
    files.reads = 0;
    files.onRead = [&](const std::string&, std::uint64_t, std::size_t) {
      // The stop is raised from inside read number stopAt, so that read finishes and no later one
      // may start.
      if (files.reads == stopAt) stop = true;
    };
    const WavReading reading = ReadWavFile(files, path, {nullptr, &stop, nullptr});
    // A stop during the final read has no later read to prevent, so the count then equals the full
    // total and the result is not checked.
    EXPECT_EQ(files.reads, stopAt == readsInAll ? readsInAll : stopAt) << stopAt;
    if (stopAt < readsInAll) {
      EXPECT_FALSE(reading.sample) << stopAt;
      // A stopped read gives neither a sample nor a message, so callers can tell it from a
      // refusal.
      EXPECT_EQ(reading.problem, "") << stopAt;
    }
  }
}

// The platform's own files (POSIX natively, Win32 under Wine): a 24-bit stereo file of several blocks, each read
// from its own offset, and a read past the end refused.
TEST(WavReader, ReadsThroughThePlatformsOwnFiles) {
  // The file is written to a scratch directory through the platform's file system, not the fake.
  testing::ScratchDirectory scratch;
  const std::unique_ptr<FileSystem> files = testing::MakeRealFileSystem();
  const std::size_t frames = readBlockBytes / 6 * 3 + 5;  // three whole blocks of 6-byte frames and a few more
  Bytes data;
  data.reserve(frames * 6);
  for (std::size_t i = 0; i < frames; ++i) {
    // i × 97 modulo 2^24, minus 2^23, stays within -8388608 to 8388607 and gives frames of
    // differing bytes; the right channel is -i.
    const auto left = static_cast<std::int32_t>(i * 97 % 16777216) - 8388608;
    const auto right = -static_cast<std::int32_t>(i);
    const Bytes frame = Triples({left, right});
    data.insert(data.end(), frame.begin(), frame.end());  // appended in place: a copy per frame takes minutes
  }
  const std::string file = scratch.Path("stereo24.wav");
  ASSERT_TRUE(
      files->WriteWholeFile(file, Wav({Fmt({.channels = 2, .rateHz = 96000, .bits = 24}), Chunk("data", data)})));
  const WavReading reading = ReadWavFile(*files, file);
  ASSERT_TRUE(reading.sample) << reading.problem;
  // 24-bit samples are held as 32-bit values, so the V32 alternative must be the one held.
  const V32& left = std::get<V32>(reading.sample->channels[0]);
  const V32& right = std::get<V32>(reading.sample->channels[1]);
  ASSERT_EQ(left.size(), frames);
  for (std::size_t i = 0; i < frames; ++i) {
    ASSERT_EQ(left[i], static_cast<std::int32_t>(i * 97 % 16777216) - 8388608) << i;
    ASSERT_EQ(right[i], -static_cast<std::int32_t>(i)) << i;
  }
  // The file is opened again directly to check the ReadableFile calls the reader depends on.
  const std::unique_ptr<ReadableFile> opened = files->OpenForReading(file);
  ASSERT_TRUE(opened);
  // The 44-byte header plus the data body; frames × 6 is even, so no pad byte follows.
  EXPECT_EQ(opened->Size(), 44 + data.size());
  std::uint8_t last[2] = {};
  // One byte from the last position can be read; two bytes from there run past the end and the
  // read fails rather than returning a short result.
  EXPECT_TRUE(opened->ReadAt(opened->Size() - 1, std::span(last, 1)));
  EXPECT_FALSE(opened->ReadAt(opened->Size() - 1, std::span(last, 2)));
  // Opening a file that does not exist gives null.
  EXPECT_FALSE(files->OpenForReading(scratch.Path("none.wav")));
}

TEST(WavReader, ReadsFilesBeyondTheOldLimitOfSixtyFourMebibytes) {
  FakeFileSystem files;
  // 64 MiB plus two blocks and one byte; the odd length leaves the data last in the file with no
  // pad byte.
  const std::size_t dataBytes = (std::size_t{64} << 20) + 2 * readBlockBytes + 1;
  // The chunk is built empty and its sizes patched afterwards: offset 40 holds the data size,
  // offset 4 the RIFF size 36 + dataBytes.
  Bytes file = Wav({Fmt8(8000), Chunk("data", {})});
  file = WithU32At(WithU32At(file, 40, static_cast<std::uint32_t>(dataBytes)), 4,
                   static_cast<std::uint32_t>(36 + dataBytes));
  // Fills the data with byte 0x80, 8-bit silence, held as 0.
  file.resize(44 + dataBytes, 0x80);
  // Only the last byte differs and is held as 127, so extremes of {0, 127} show the read reached
  // the data's end.
  file.back() = 0xFF;
  files.Put(path, std::move(file));
  const WavReading reading = ReadWavFile(files, path);
  ASSERT_TRUE(reading.sample) << reading.problem;
  const V8& values = std::get<V8>(reading.sample->channels[0]);
  EXPECT_EQ(values.size(), dataBytes);
  EXPECT_EQ(values.back(), 127);
  EXPECT_EQ(values[dataBytes - 2], 0);
  EXPECT_EQ(reading.sample->extremes[0], (ValueExtremes{0, 127}));
}

}  // namespace
}  // namespace sondral
