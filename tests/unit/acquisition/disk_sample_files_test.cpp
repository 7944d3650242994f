/*
 * Checks DiskSampleFiles against an in-memory file system. It completes a wave header for a run
 * and writes header and sample to the temp folder's Sondral.wav, with the previous file becoming
 * SondralOld.wav. A failed rename or a full disk is reported with one message and a false result.
 */
#include "acquisition/disk_sample_files.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/recording_message_boxes.h"

namespace sondral {
namespace {

class DiskSampleFilesFixture : public ::testing::Test {
 protected:
  DiskSampleFilesFixture() {
    paths = BuildPaths(std::string("C:\\TEMP\\"), "C:\\Lab\\Sondral.exe", nullptr);
    header.sampleRate = 23166;
    // A sample size of 3 gives 8 data bytes, four two-byte frames, and riffSize is dataSize + 36.
    files.CompleteHeader(header, 3);
  }

  std::vector<std::uint8_t> Expected() const {
    std::vector<std::uint8_t> bytes(44);
    // The file's first 44 bytes are the header struct's bytes as laid out in memory.
    std::memcpy(bytes.data(), &header, 44);
    bytes.insert(bytes.end(), sample.begin(), sample.end());
    return bytes;
  }

  testing::FakeFileSystem disk;
  testing::RecordingMessageBoxes messages;
  Paths paths;
  DiskSampleFiles files{disk, messages, paths};
  WaveHeader header = InitialWaveHeader();
  std::vector<std::uint8_t> sample{1, 2, 3, 4, 5, 6, 7, 8};
};

TEST_F(DiskSampleFilesFixture, CompletesTheHeaderForTheRun) {
  EXPECT_EQ(header.dataSize, 8u);
  EXPECT_EQ(header.riffSize, 44u);
  EXPECT_EQ(header.byteRate, 46332u);
  EXPECT_EQ(header.blockAlign, 2);
}

TEST_F(DiskSampleFilesFixture, WritesTheHeaderAndSamplesAndKeepsThePreviousSample) {
  disk.Put("C:\\TEMP\\Sondral.wav", {9, 9});
  disk.Put("C:\\TEMP\\SondralOld.wav", {7});
  ASSERT_TRUE(files.WriteWave(header, sample));
  EXPECT_EQ(disk.files["C:\\TEMP\\Sondral.wav"], Expected());
  EXPECT_EQ(disk.files["C:\\TEMP\\SondralOld.wav"], (std::vector<std::uint8_t>{9, 9}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DiskSampleFilesFixture, APreviousSampleThatCannotBeMovedAsideWritesNothing) {
  disk.Put("C:\\TEMP\\Sondral.wav", {9, 9});
  // The move aside fails, so the write stops before touching Sondral.wav and its old bytes stay.
  disk.failRenameFrom.insert("C:\\TEMP\\Sondral.wav");
  EXPECT_FALSE(files.WriteWave(header, sample));
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Check  <Make Backup>  in  SpectraLAB  File I/O  Options !"});
  EXPECT_EQ(disk.files["C:\\TEMP\\Sondral.wav"], (std::vector<std::uint8_t>{9, 9}));
}

TEST_F(DiskSampleFilesFixture, AFullDiskIsAFailureTheRunSees) {
  // 20 bytes is less than the 52 this file needs.
  disk.bytesUntilDiskFull = 20;
  EXPECT_FALSE(files.WriteWave(header, sample));
  EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
}  // namespace sondral
