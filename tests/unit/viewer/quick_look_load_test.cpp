#include "viewer/quick_look_load.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/recording_run_seams.h"
#include "tests/fakes/test_sine_file.h"

namespace sondral {
namespace {

using testing::FakeFileSystem;
using testing::FakeSystemMemory;

// Memory enough for any file the tests read.
FakeSystemMemory Plenty() {
  FakeSystemMemory memory;
  memory.status.availablePhysicalBytes = std::uint64_t{1} << 32;
  memory.status.availableVirtualBytes = std::uint64_t{1} << 32;
  return memory;
}
using testing::TestSineFile;

// Waits for the load's end by its own notes, as the window does (no polling of the clock).
QuickLookLoad::Status Finished(const QuickLookLoad& load, Lock& lock, Signal& changed) {
  LockHeld held(lock);
  for (;;) {
    const QuickLookLoad::Status status = load.Current();
    if (status.stage == QuickLookLoad::Stage::Done || status.stage == QuickLookLoad::Stage::Failed) return status;
    changed.Wait(lock);
  }
}

struct Notes {
  Lock lock;
  Signal changed;
  std::atomic<int> count{0};
  std::function<void()> Notify() {
    return [this] {
      ++count;
      LockHeld held(lock);
      changed.NotifyAll();
    };
  }
};

TEST(QuickLookLoad, ReadsTheFileAndComputesItsSpectrumAndPeak) {
  FakeFileSystem files;
  files.Put("C:\\t\\Sondral.wav", TestSineFile(16, 23166, 200000));  // 200001 samples: 5 segments, one block
  Notes notes;
  FakeSystemMemory memory = Plenty();
  QuickLookLoad load(files, memory, "C:\\t\\Sondral.wav", 2, notes.Notify());
  const QuickLookLoad::Status status = Finished(load, notes.lock, notes.changed);
  ASSERT_EQ(status.stage, QuickLookLoad::Stage::Done) << status.problem;
  EXPECT_EQ(status.problem, "");
  EXPECT_EQ(status.blocksDone, status.blocksTotal);
  EXPECT_EQ(status.blocksTotal, 1u);
  EXPECT_EQ(load.Sample().Frames(), 200001u);
  EXPECT_EQ(load.Sample().rateHz, 23166u);
  EXPECT_EQ(load.Result().segmentCount, 5u);
  ASSERT_TRUE(load.Peak());
  EXPECT_EQ(load.Peak()->text, "Peak 180.98 Hz");
  EXPECT_GE(notes.count.load(), 4);  // read, computing, a block, done
}

TEST(QuickLookLoad, ABadFileEndsWithTheReadersMessage) {
  FakeFileSystem files;
  files.Put("C:\\t\\odd.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '});
  Notes notes;
  FakeSystemMemory memory = Plenty();
  QuickLookLoad missing(files, memory, "C:\\t\\none.wav", 2, notes.Notify());
  const QuickLookLoad::Status absent = Finished(missing, notes.lock, notes.changed);
  EXPECT_EQ(absent.stage, QuickLookLoad::Stage::Failed);
  EXPECT_EQ(absent.problem.rfind("\"C:\\t\\none.wav\"", 0), 0u) << absent.problem;
  QuickLookLoad odd(files, memory, "C:\\t\\odd.wav", 2, notes.Notify());
  const QuickLookLoad::Status status = Finished(odd, notes.lock, notes.changed);
  EXPECT_EQ(status.stage, QuickLookLoad::Stage::Failed);
  EXPECT_EQ(status.problem.rfind("\"C:\\t\\odd.wav\"", 0), 0u) << status.problem;
  EXPECT_EQ(status.problem.back(), '.');
}

TEST(QuickLookLoad, EndingItStopsTheSpectrumEarly) {
  FakeFileSystem files;
  files.Put("C:\\t\\big.wav", TestSineFile(16, 48000, (1 << 22) - 1));  // 127 segments: 8 blocks
  Notes notes;
  FakeSystemMemory memory = Plenty();
  const int readingNotes = static_cast<int>((std::size_t{8} << 20) / readBlockBytes);  // one per block read
  {
    QuickLookLoad load(files, memory, "C:\\t\\big.wav", 1, notes.Notify());
    LockHeld held(notes.lock);
    while (load.Current().stage == QuickLookLoad::Stage::Reading) notes.changed.Wait(notes.lock);
  }  // ends while computing: the destructor stops the workers and waits
  EXPECT_LT(notes.count.load(), readingNotes + 1 + 8 + 1) << "every block was still summed";
}

TEST(QuickLookLoad, ASilentFileReadsSilentAndAConstantOneDcOnly) {
  struct Flat {
    std::uint8_t byte;
    const char* text;
  };
  for (const Flat flat : {Flat{128, "Silent"}, Flat{200, "DC only"}}) {
    FakeFileSystem files;
    std::vector<std::uint8_t> file = TestSineFile(8, 8000, 99999);
    std::fill(file.begin() + 44, file.end(), flat.byte);
    files.Put("C:\\t\\flat.wav", file);
    Notes notes;
    FakeSystemMemory memory = Plenty();
    QuickLookLoad load(files, memory, "C:\\t\\flat.wav", 2, notes.Notify());
    ASSERT_EQ(Finished(load, notes.lock, notes.changed).stage, QuickLookLoad::Stage::Done);
    ASSERT_TRUE(load.Peak());
    EXPECT_EQ(load.Peak()->text, flat.text);
    EXPECT_EQ(load.Peak()->levelText, "");
    for (const double level : load.Result().levelDb) ASSERT_EQ(level, silenceDb);  // the plot shows its floor
  }
}

TEST(QuickLookLoad, NotEnoughMemoryIsSaidAndNothingIsHeld) {
  FakeFileSystem files;
  files.Put("C:\\t\\Sondral.wav", TestSineFile(16, 23166, 99999));  // 200000 bytes of samples
  Notes notes;
  FakeSystemMemory memory = Plenty();
  memory.status.availablePhysicalBytes = (std::uint64_t{16} << 20) + 199999;
  QuickLookLoad load(files, memory, "C:\\t\\Sondral.wav", 2, notes.Notify());
  const QuickLookLoad::Status status = Finished(load, notes.lock, notes.changed);
  EXPECT_EQ(status.stage, QuickLookLoad::Stage::Failed);
  EXPECT_EQ(status.problem,
            "\"C:\\t\\Sondral.wav\" is too large to view here: it needs 17 MiB of memory, 16 MiB are free.");
  EXPECT_EQ(files.reads, 4) << "a sample block was read";  // the RIFF header, fmt's header and body, data's header
}

// A stereo file: a silent channel 1 and the test sine on channel 2, whose spectrum is computed once it is chosen.
TEST(QuickLookLoad, AnotherChannelGetsItsOwnSpectrum) {
  const std::vector<std::uint8_t> mono = TestSineFile(16, 23166, 199999);  // 200000 samples
  std::vector<std::uint8_t> stereo(mono.begin(), mono.begin() + 44);
  stereo[22] = 2;  // channels
  stereo[32] = 4;  // block size
  for (std::size_t i = 44; i < mono.size(); i += 2) {
    stereo.insert(stereo.end(), {0, 0, mono[i], mono[i + 1]});
  }
  auto put32 = [&](std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) stereo[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  put32(28, 23166 * 4);
  put32(40, static_cast<std::uint32_t>(stereo.size() - 44));
  put32(4, static_cast<std::uint32_t>(stereo.size() - 8));
  FakeFileSystem files;
  files.Put("C:\\t\\stereo.wav", stereo);
  Notes notes;
  FakeSystemMemory memory = Plenty();
  QuickLookLoad load(files, memory, "C:\\t\\stereo.wav", 2, notes.Notify());
  QuickLookLoad::Status status = Finished(load, notes.lock, notes.changed);
  ASSERT_EQ(status.stage, QuickLookLoad::Stage::Done) << status.problem;
  EXPECT_EQ(load.Channel(), 0u);
  EXPECT_EQ(load.Peak()->text, "Silent");
  load.ShowChannel(1);
  EXPECT_EQ(load.Channel(), 1u);
  status = Finished(load, notes.lock, notes.changed);
  ASSERT_EQ(status.stage, QuickLookLoad::Stage::Done) << status.problem;
  ASSERT_TRUE(load.Peak());
  EXPECT_EQ(load.Peak()->text, "Peak 180.98 Hz");
  load.ShowChannel(2);  // no such channel: nothing changes
  EXPECT_EQ(load.Channel(), 1u);
  EXPECT_EQ(load.Current().stage, QuickLookLoad::Stage::Done);
}

// A gate the first read waits at until the test has the load's address, so that a note can reach the load.
struct Gate {
  Lock lock;
  Signal opened;
  QuickLookLoad* load = nullptr;
  bool stopped = false;  // the note that asks the stop has been given
  void Open(QuickLookLoad& value) {
    LockHeld held(lock);
    load = &value;
    opened.NotifyAll();
  }
  QuickLookLoad& Wait() {
    LockHeld held(lock);
    while (!load) opened.Wait(lock);
    return *load;
  }
};

// The window may go at any moment: while the header is read, after any block of samples, as the spectrum starts,
// after any block of it, or once it is done. A stop asked at the k-th note is the last thing that happens: no
// further note, no further read, and the load ends.
TEST(QuickLookLoad, DropsTheLoadAtEveryStage) {
  const std::string path = "C:\\t\\long.wav";
  FakeFileSystem files;
  files.Put(path, TestSineFile(16, 48000, (1 << 20) - 1));  // 2 MiB of samples: 8 reads; 31 segments: 2 blocks
  const int readingNotes = static_cast<int>((std::size_t{2} << 20) / readBlockBytes);
  const int allNotes = readingNotes + 1 + 2 + 1;  // the reads, Computing, the spectrum's blocks, Done
  for (int stopAt = 1; stopAt <= allNotes; ++stopAt) {
    Gate gate;
    std::atomic<int> notes{0};
    std::atomic<int> readsAtStop{-1};
    std::atomic<bool> done{false};
    files.reads = 0;
    files.onRead = [&](const std::string&, std::uint64_t, std::size_t) { gate.Wait(); };
    FakeSystemMemory memory = Plenty();
    {
      QuickLookLoad load(files, memory, path, 1, [&] {
        QuickLookLoad& self = gate.Wait();
        if (self.Current().stage == QuickLookLoad::Stage::Done) done = true;
        if (++notes == stopAt) {
          readsAtStop = files.reads;
          self.RequestStop();
          LockHeld held(gate.lock);
          gate.stopped = true;
          gate.opened.NotifyAll();
        }
      });
      gate.Open(load);
      LockHeld held(gate.lock);
      while (!gate.stopped) gate.opened.Wait(gate.lock);
    }  // waits for the worker, which must not go on past the stop
    EXPECT_EQ(notes.load(), stopAt) << "a note after the stop at note " << stopAt;
    EXPECT_EQ(files.reads, readsAtStop.load()) << "a read after the stop at note " << stopAt;
    EXPECT_EQ(done.load(), stopAt == allNotes) << stopAt;
  }
}

}  // namespace
}  // namespace sondral
