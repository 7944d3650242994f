/*
 * Tests WriteWaveFile, which saves a wave header and sample bytes as Sondral.wav while keeping the
 * previous sample as SondralOld.wav. A fake file system with injected failures (create, rename,
 * remove, disk full, failing close) drives each path; the rotation cases give the files before,
 * the expected result and message, and the files after, and require exactly those files to remain.
 * Two tests use the platform's real file system, one holding the file open on Windows. Failures
 * are checked through the one message RecordingMessageBoxes shows, checkMakeBackup or
 * errorWritingSampleFile.
 */
#include "samplefiles/wav_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "samplefiles/sample_messages.h"
#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/real_file_system.h"
#include "tests/fakes/recording_message_boxes.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win/unique_handle.h"
#endif

namespace sondral {
namespace {

using testing::FakeFileSystem;
using testing::RecordingMessageBoxes;
using Files = std::map<std::string, std::vector<std::uint8_t>>;

const std::string wav = "C:\\TEMP\\Sondral.wav";
const std::string oldWav = "C:\\TEMP\\SondralOld.wav";
const std::vector<std::uint8_t> previous = {'p', 'r', 'e', 'v'};
const std::vector<std::uint8_t> older = {'o', 'l', 'd', 'e', 'r'};

// A 16-bit header for `sampleSize` samples (N + 1 in the file) at 23166 Hz.
WaveHeader Header(std::int32_t sampleSize) {
  WaveHeader header = InitialWaveHeader();
  header.sampleRate = 23166;
  // Fills in the header's sizes, dataSize among them, from sampleSize.
  CompleteWaveHeader(header, sampleSize);
  return header;
}

std::vector<std::uint8_t> SampleBytes(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  // Bytes differ from neighbour to neighbour, so a shifted or cut-short copy fails the comparison.
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return bytes;
}

std::vector<std::uint8_t> FileOf(const WaveHeader& header, const std::vector<std::uint8_t>& sample) {
  const auto head = WaveHeaderBytes(header);
  std::vector<std::uint8_t> file(head.size() + sample.size());
  // The inner copy returns the end of the header, where the sample bytes go.
  std::copy(sample.begin(), sample.end(), std::copy(head.begin(), head.end(), file.begin()));
  return file;
}

TEST(WaveFile, IsTheHeaderFollowedByTheSampleFromItsSecondSampleOn) {
  for (std::uint16_t bits : {16, 8}) {
    FakeFileSystem files;
    RecordingMessageBoxes messages;
    WaveHeader header = InitialWaveHeader();
    header.bitsPerSample = bits;
    header.sampleRate = bits == 16 ? 23166 : 830000;
    // Sizes follow N + 1 samples: 16-bit gives 44 + 65537 × 2 = 131118 bytes, 8-bit 44 + 65537 =
    // 65581.
    CompleteWaveHeader(header, 65536);
    const std::vector<std::uint8_t> sample = SampleBytes(header.dataSize);
    ASSERT_TRUE(WriteWaveFile(files, messages, wav, oldWav, header, sample));
    EXPECT_EQ(files.files.at(wav), FileOf(header, sample));
    EXPECT_EQ(files.files.at(wav).size(), bits == 16 ? 131118u : 65581u);
  }
}

struct RotationCase {
  const char* name;
  Files before;
  void (*arrange)(FakeFileSystem&);
  bool written;
  const char* message;  // nullptr: none
  // When false, Sondral.wav must hold what it held before, or still be absent.
  bool newSampleAsWav;  // else Sondral.wav is as before
  Files afterBesidesWav;
};

void PrintTo(const RotationCase& c, std::ostream* out) { *out << c.name; }

class Rotation : public ::testing::TestWithParam<RotationCase> {};

// Every case ends with exactly the expected files: no temporary file is left, no good sample is lost.
TEST_P(Rotation, KeepsOnePreviousSampleAndNeverLosesOne) {
  const RotationCase& c = GetParam();
  FakeFileSystem files;
  files.files = c.before;
  if (c.arrange) c.arrange(files);
  RecordingMessageBoxes messages;
  const WaveHeader header = Header(32);
  const std::vector<std::uint8_t> sample = SampleBytes(header.dataSize);

  EXPECT_EQ(WriteWaveFile(files, messages, wav, oldWav, header, sample), c.written);

  // Expected files are the case's other files plus whatever Sondral.wav should hold.
  Files expected = c.afterBesidesWav;
  if (c.newSampleAsWav) {
    expected[wav] = FileOf(header, sample);
  } else if (c.before.contains(wav)) {
    expected[wav] = c.before.at(wav);
  }
  EXPECT_EQ(files.files, expected);
  if (c.message) {
    EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
  } else {
    EXPECT_TRUE(messages.shown.empty());
  }
}

void FailRename(FakeFileSystem& files, const std::string& from) { files.failRenameFrom.insert(from); }

// Cases in words: a successful write turns the previous Sondral.wav into SondralOld.wav and drops
// the older one. If Sondral.wav or SondralOld.wav cannot be renamed, checkMakeBackup is shown and
// nothing changes. If the ".new" file cannot be created or renamed, errorWritingSampleFile is
// shown and both earlier samples stay. A SondralOld.wav that cannot be removed, with no
// Sondral.wav to take its place, stays and the write still succeeds. An aside ".old" file from an
// interrupted rotation leaves no trace once the next write succeeds.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rotation,
    ::testing::Values(
        RotationCase{"FirstRunEver", {}, nullptr, true, nullptr, true, {}},
        RotationCase{"SecondRun", {{wav, previous}}, nullptr, true, nullptr, true, {{oldWav, previous}}},
        RotationCase{"OnlyTheOldFile", {{oldWav, older}}, nullptr, true, nullptr, true, {}},
        RotationCase{
            "BothFiles", {{wav, previous}, {oldWav, older}}, nullptr, true, nullptr, true, {{oldWav, previous}}},
        RotationCase{"WavLocked",
                     {{wav, previous}, {oldWav, older}},
                     [](FakeFileSystem& f) { FailRename(f, wav); },
                     false,
                     checkMakeBackup,
                     false,
                     {{oldWav, older}}},
        RotationCase{"WavLockedNoOldFile",
                     {{wav, previous}},
                     [](FakeFileSystem& f) { FailRename(f, wav); },
                     false,
                     checkMakeBackup,
                     false,
                     {}},
        RotationCase{"OldFileLocked",
                     {{wav, previous}, {oldWav, older}},
                     [](FakeFileSystem& f) { FailRename(f, oldWav); },
                     false,
                     checkMakeBackup,
                     false,
                     {{oldWav, older}}},
        RotationCase{"NewFileCannotBeRenamed",
                     {{wav, previous}, {oldWav, older}},
                     [](FakeFileSystem& f) { FailRename(f, wav + ".new"); },
                     false,
                     errorWritingSampleFile,
                     false,
                     {{oldWav, older}}},
        RotationCase{"NewFileCannotBeCreated",
                     {{wav, previous}, {oldWav, older}},
                     [](FakeFileSystem& f) { f.failCreate.insert(wav + ".new"); },
                     false,
                     errorWritingSampleFile,
                     false,
                     {{oldWav, older}}},
        RotationCase{"LockedOldFileWithoutWavStays",
                     {{oldWav, older}},
                     [](FakeFileSystem& f) { f.failRemove.insert(oldWav); },
                     true,
                     nullptr,
                     true,
                     {{oldWav, older}}},
        // A rotation cut short left the oldest sample aside and none as SondralOld.wav: it comes back first.
        RotationCase{"InterruptedRotationRecovered",
                     {{wav, previous}, {oldWav + ".old", older}},
                     nullptr,
                     true,
                     nullptr,
                     true,
                     {{oldWav, previous}}}),
    [](const ::testing::TestParamInfo<RotationCase>& info) { return info.param.name; });

class WriteFailure : public ::testing::TestWithParam<std::size_t> {};

// The disk fills after k bytes of the new file: reported, both previous samples intact, nothing left beside them.
TEST_P(WriteFailure, IsReportedAndKeepsBothPreviousSamples) {
  FakeFileSystem files;
  files.files = {{wav, previous}, {oldWav, older}};
  // The disk fills after this many bytes of the new file.
  files.bytesUntilDiskFull = GetParam();
  RecordingMessageBoxes messages;
  // 1 << 20 samples: the 16-bit file is 44 + 2 × (2^20 + 1) bytes.
  const WaveHeader header = Header(1 << 20);
  EXPECT_FALSE(WriteWaveFile(files, messages, wav, oldWav, header, SampleBytes(header.dataSize)));
  EXPECT_EQ(messages.shown, std::vector<std::string>{errorWritingSampleFile});
  EXPECT_EQ(files.files, (Files{{wav, previous}, {oldWav, older}}));
}

// 0 writes nothing, 43 cuts the header, 44 is exactly the header, and the last value stops one
// byte before the file's end.
INSTANTIATE_TEST_SUITE_P(AfterBytes, WriteFailure,
                         ::testing::Values(0, 43, 44, 1000, std::size_t{1} << 20, 44 + 2 * (1 << 20) + 1));

// A file system whose files fail when closed (data not flushed), as a full network drive may.
class FailingCloseFileSystem : public FakeFileSystem {
 public:
  // A failed create still gives nullptr; every other file is wrapped.
  std::unique_ptr<WritableFile> Create(const std::string& path) override {
    std::unique_ptr<WritableFile> inner = FakeFileSystem::Create(path);
    if (!inner) return nullptr;
    return std::make_unique<FailingClose>(std::move(inner));
  }

 private:
  class FailingClose : public WritableFile {
   public:
    explicit FailingClose(std::unique_ptr<WritableFile> inner) : inner_(std::move(inner)) {}
    bool Write(std::span<const std::uint8_t> bytes) override { return inner_->Write(bytes); }
    bool Close() override {
      (void)inner_->Close();
      return false;
    }

   private:
    std::unique_ptr<WritableFile> inner_;
  };
};

TEST(WaveFile, FailedCloseIsAFailedWrite) {
  FailingCloseFileSystem files;
  files.files = {{wav, previous}};
  RecordingMessageBoxes messages;
  const WaveHeader header = Header(32);
  EXPECT_FALSE(WriteWaveFile(files, messages, wav, oldWav, header, SampleBytes(header.dataSize)));
  EXPECT_EQ(messages.shown, std::vector<std::string>{errorWritingSampleFile});
  // No SondralOld.wav appears, so the earlier sample is not moved when the new file fails.
  EXPECT_EQ(files.files, (Files{{wav, previous}}));
}

TEST(WaveFile, RefusesSampleBytesThatDisagreeWithTheHeader) {
  FakeFileSystem files;
  files.files = {{wav, previous}};
  RecordingMessageBoxes messages;
  const WaveHeader header = Header(32);
  // One byte short of dataSize is refused, with the files untouched.
  EXPECT_FALSE(WriteWaveFile(files, messages, wav, oldWav, header, SampleBytes(header.dataSize - 1)));
  EXPECT_EQ(messages.shown, std::vector<std::string>{errorWritingSampleFile});
  EXPECT_EQ(files.files, (Files{{wav, previous}}));
}

// The platform's own files (POSIX natively, Win32 under Wine): three runs leave the last two samples.
TEST(WaveFile, RotatesOnTheRealFileSystem) {
  testing::ScratchDirectory scratch;
  const std::unique_ptr<FileSystem> files = testing::MakeRealFileSystem();
  RecordingMessageBoxes messages;
  const std::string realWav = scratch.Path("Sondral.wav");
  const std::string realOld = scratch.Path("SondralOld.wav");
  std::vector<std::vector<std::uint8_t>> written;
  // Three writes: Sondral.wav ends with the third sample, SondralOld.wav with the second, and the
  // first is gone.
  for (std::int32_t n : {32, 64, 128}) {
    const WaveHeader header = Header(n);
    const std::vector<std::uint8_t> sample = SampleBytes(header.dataSize);
    ASSERT_TRUE(WriteWaveFile(*files, messages, realWav, realOld, header, sample));
    written.push_back(FileOf(header, sample));
  }
  // 1000 bytes covers the largest file here, 44 + 129 × 2 = 302 bytes.
  EXPECT_EQ(files->ReadHead(realWav, 1000)->bytes, written[2]);
  EXPECT_EQ(files->ReadHead(realOld, 1000)->bytes, written[1]);
  EXPECT_FALSE(files->Exists(realWav + ".new"));
  EXPECT_FALSE(files->Exists(realOld + ".old"));
  EXPECT_TRUE(messages.shown.empty());
}

#ifdef _WIN32
// The analysis program holds Sondral.wav open without sharing: the move fails, as it does on Windows.
TEST(WaveFile, LockedWavOnWindowsIsReportedAndKept) {
  testing::ScratchDirectory scratch;
  const std::unique_ptr<FileSystem> files = testing::MakeRealFileSystem();
  RecordingMessageBoxes messages;
  const std::string realWav = scratch.Path("Sondral.wav");
  const std::string realOld = scratch.Path("SondralOld.wav");
  ASSERT_TRUE(files->WriteWholeFile(realWav, previous));
  ASSERT_TRUE(files->WriteWholeFile(realOld, older));
  {
    // A share mode of 0 opens the file without sharing; the block closes the handle before the
    // files are checked.
    win::FileHandle lock(
        ::CreateFileA(realWav.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(lock);
    const WaveHeader header = Header(32);
    EXPECT_FALSE(WriteWaveFile(*files, messages, realWav, realOld, header, SampleBytes(header.dataSize)));
  }
  EXPECT_EQ(messages.shown, std::vector<std::string>{checkMakeBackup});
  // Both earlier samples are intact after the refused write.
  EXPECT_EQ(files->ReadHead(realWav, 100)->bytes, previous);
  EXPECT_EQ(files->ReadHead(realOld, 100)->bytes, older);
  EXPECT_FALSE(files->Exists(realWav + ".new"));
  EXPECT_FALSE(files->Exists(realOld + ".old"));
}
#endif

}  // namespace
}  // namespace sondral
