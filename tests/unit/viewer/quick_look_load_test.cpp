#include "viewer/quick_look_load.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "tests/fakes/fake_file_system.h"
#include "tests/fakes/test_sine_file.h"

namespace sondral {
namespace {

using testing::FakeFileSystem;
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
  QuickLookLoad load(files, "C:\\t\\Sondral.wav", 2, notes.Notify());
  const QuickLookLoad::Status status = Finished(load, notes.lock, notes.changed);
  ASSERT_EQ(status.stage, QuickLookLoad::Stage::Done) << status.problem;
  EXPECT_EQ(status.problem, "");
  EXPECT_EQ(status.blocksDone, status.blocksTotal);
  EXPECT_EQ(status.blocksTotal, 1u);
  EXPECT_EQ(load.Sample().values.size(), 200001u);
  EXPECT_EQ(load.Sample().rateHz, 23166u);
  EXPECT_EQ(load.Result().segmentCount, 5u);
  ASSERT_TRUE(load.Peak());
  EXPECT_EQ(load.Peak()->text, "Peak 180.98 Hz");
  EXPECT_GE(notes.count.load(), 3);  // computing, a block, done
}

TEST(QuickLookLoad, ABadFileEndsWithTheReadersMessage) {
  FakeFileSystem files;
  files.Put("C:\\t\\odd.wav", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '});
  Notes notes;
  QuickLookLoad missing(files, "C:\\t\\none.wav", 2, notes.Notify());
  const QuickLookLoad::Status absent = Finished(missing, notes.lock, notes.changed);
  EXPECT_EQ(absent.stage, QuickLookLoad::Stage::Failed);
  EXPECT_EQ(absent.problem.rfind("\"C:\\t\\none.wav\"", 0), 0u) << absent.problem;
  QuickLookLoad odd(files, "C:\\t\\odd.wav", 2, notes.Notify());
  const QuickLookLoad::Status status = Finished(odd, notes.lock, notes.changed);
  EXPECT_EQ(status.stage, QuickLookLoad::Stage::Failed);
  EXPECT_EQ(status.problem.rfind("\"C:\\t\\odd.wav\"", 0), 0u) << status.problem;
  EXPECT_EQ(status.problem.back(), '.');
}

TEST(QuickLookLoad, EndingItStopsTheSpectrumEarly) {
  FakeFileSystem files;
  files.Put("C:\\t\\big.wav", TestSineFile(16, 48000, (1 << 22) - 1));  // 127 segments: 8 blocks
  Notes notes;
  {
    QuickLookLoad load(files, "C:\\t\\big.wav", 1, notes.Notify());
    LockHeld held(notes.lock);
    while (load.Current().stage == QuickLookLoad::Stage::Reading) notes.changed.Wait(notes.lock);
  }  // ends while computing: the destructor stops the workers and waits
  EXPECT_LT(notes.count.load(), 1 + 8 + 1) << "every block was still summed";
}

}  // namespace
}  // namespace sondral
