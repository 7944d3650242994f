// The waveIn ring against a driver of the test's own: the buffers it still holds are never freed under it, what
// it says of its position, and which buffers it holds.
#include "platform/win/win32_sound_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace sondral::win {
namespace {

// One driver for the test that runs: its answers are set per case, its queue is the order buffers were added.
struct TestDriver {
  // Each result is what the matching call returns, and each case sets them before opening.
  MMRESULT reset = MMSYSERR_NOERROR;
  MMRESULT unprepare = MMSYSERR_NOERROR;
  MMRESULT close = MMSYSERR_NOERROR;
  MMRESULT position = MMSYSERR_NOERROR;
  // Position copies this out whole, so the case chooses both its kind and its value.
  MMTIME time{};
  int opens = 0;
  int closes = 0;
  // The headers added and not yet filled, oldest first.
  std::vector<LPWAVEHDR> queued;

  // The device fills the oldest queued buffer and hands it back.
  void Fill() {
    // A buffer must be queued, because front() on an empty queue is not allowed.
    LPWAVEHDR header = queued.front();
    queued.erase(queued.begin());
    header->dwBytesRecorded = header->dwBufferLength;
    // The INQUEUE flag is cleared and DONE is set, which is how a handed-back buffer looks to the
    // ring.
    header->dwFlags = (header->dwFlags & ~static_cast<DWORD>(WHDR_INQUEUE)) | WHDR_DONE;
  }
};

// The plain callback functions reach this shared state, and each test replaces it with a fresh
// TestDriver before opening.
TestDriver driver;

MMRESULT WINAPI Open(LPHWAVEIN device, UINT, LPCWAVEFORMATEX, DWORD_PTR, DWORD_PTR, DWORD) {
  ++driver.opens;
  *device = reinterpret_cast<HWAVEIN>(static_cast<std::uintptr_t>(0x5eed));
  return MMSYSERR_NOERROR;
}
MMRESULT WINAPI Prepare(HWAVEIN, LPWAVEHDR header, UINT) {
  header->dwFlags |= WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}
MMRESULT WINAPI Unprepare(HWAVEIN, LPWAVEHDR header, UINT) {
  // A refused unprepare leaves WHDR_PREPARED set on the header.
  if (driver.unprepare != MMSYSERR_NOERROR) return driver.unprepare;
  header->dwFlags &= ~static_cast<DWORD>(WHDR_PREPARED);
  return MMSYSERR_NOERROR;
}
MMRESULT WINAPI Add(HWAVEIN, LPWAVEHDR header, UINT) {
  header->dwFlags = (header->dwFlags & ~static_cast<DWORD>(WHDR_DONE)) | WHDR_INQUEUE;
  driver.queued.push_back(header);
  return MMSYSERR_NOERROR;
}
MMRESULT WINAPI Start(HWAVEIN) { return MMSYSERR_NOERROR; }
MMRESULT WINAPI Reset(HWAVEIN) {
  if (driver.reset != MMSYSERR_NOERROR) return driver.reset;
  while (!driver.queued.empty()) driver.Fill();
  return MMSYSERR_NOERROR;
}
MMRESULT WINAPI Close(HWAVEIN) {
  // Every close request is counted, even one that is refused.
  ++driver.closes;
  return driver.close;
}
MMRESULT WINAPI Position(HWAVEIN, LPMMTIME time, UINT) {
  if (driver.position != MMSYSERR_NOERROR) return driver.position;
  *time = driver.time;
  return MMSYSERR_NOERROR;
}

// Wires the fake functions in as the ring's driver calls.
WaveInCalls TestDriverCalls() {
  WaveInCalls calls;
  calls.open = Open;
  calls.prepare = Prepare;
  calls.unprepare = Unprepare;
  calls.add = Add;
  calls.start = Start;
  calls.reset = Reset;
  calls.close = Close;
  calls.position = Position;
  return calls;
}

// As the tests below show, the third field is the bytes per buffer and the fourth is the buffer
// count.
constexpr SoundCaptureFormat threeBuffers{0, 8000, 800, 3};

struct ReleaseCase {
  const char* name;
  MMRESULT reset;
  MMRESULT unprepare;
  MMRESULT close;
  std::size_t abandoned;  // rings whose memory was left to the driver
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class Win32SoundRingRelease : public ::testing::TestWithParam<ReleaseCase> {};

// AbandonedRings counts across the whole process, so only its change over the release is compared.
TEST_P(Win32SoundRingRelease, FreesItsBuffersOnlyWhenTheDriverLetGo) {
  const ReleaseCase& c = GetParam();
  driver = TestDriver{};
  driver.reset = c.reset;
  driver.unprepare = c.unprepare;
  driver.close = c.close;
  Win32SoundInput input(TestDriverCalls());
  SoundOpenResult opened = input.Open(threeBuffers);
  ASSERT_EQ(opened.status, SoundInputStatus::Ok);
  const std::size_t before = Win32SoundInput::AbandonedRings();
  opened.ring.reset();
  EXPECT_EQ(Win32SoundInput::AbandonedRings() - before, c.abandoned);
  EXPECT_EQ(driver.closes, 1) << "the close is always asked for";
}

// A refused reset or a still-queued header makes unprepare fail, and a refused close also means
// the driver may still use the memory. Each of these leaves one ring abandoned rather than freed.
INSTANTIATE_TEST_SUITE_P(
    Drivers, Win32SoundRingRelease,
    ::testing::Values(ReleaseCase{"AllLetGo", MMSYSERR_NOERROR, MMSYSERR_NOERROR, MMSYSERR_NOERROR, 0},
                      ReleaseCase{"ResetRefused", MMSYSERR_ERROR, WAVERR_STILLPLAYING, MMSYSERR_NOERROR, 1},
                      ReleaseCase{"AHeaderStillQueued", MMSYSERR_NOERROR, WAVERR_STILLPLAYING, MMSYSERR_NOERROR, 1},
                      ReleaseCase{"CloseRefused", MMSYSERR_NOERROR, MMSYSERR_NOERROR, WAVERR_STILLPLAYING, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Open queues all three buffers. One fill leaves two held and makes that buffer readable at 800
// bytes. Requeue gives it back, and three more fills drain the ring.
TEST(Win32SoundRing, SaysWhichBuffersTheDriverHolds) {
  driver = TestDriver{};
  Win32SoundInput input(TestDriverCalls());
  SoundOpenResult opened = input.Open(threeBuffers);
  ASSERT_EQ(opened.status, SoundInputStatus::Ok);
  SoundRing& ring = *opened.ring;
  EXPECT_EQ(ring.HeldByDevice(), 3u);
  EXPECT_FALSE(ring.Filled());
  driver.Fill();
  EXPECT_EQ(ring.HeldByDevice(), 2u);
  const auto filled = ring.Filled();
  ASSERT_TRUE(filled);
  EXPECT_EQ(filled->size(), 800u);
  ASSERT_EQ(ring.Requeue(), SoundInputStatus::Ok);
  EXPECT_EQ(ring.HeldByDevice(), 3u);
  for (int i = 0; i < 3; ++i) driver.Fill();
  EXPECT_EQ(ring.HeldByDevice(), 0u) << "the ring ran dry";
}

// Samples are passed through, and a byte count is halved here, 2468 to 1234. A millisecond count
// gives no sample count, and a failing call sets failed.
TEST(Win32SoundRing, TellsWhatItsPositionCounts) {
  const struct {
    const char* name;
    MMRESULT result;
    UINT kind;
    DWORD value;
    bool failed;
    std::optional<std::uint64_t> samples;
  } cases[] = {
      {"samples", MMSYSERR_NOERROR, TIME_SAMPLES, 1234, false, 1234},
      {"bytes", MMSYSERR_NOERROR, TIME_BYTES, 2468, false, 1234},
      {"milliseconds only", MMSYSERR_NOERROR, TIME_MS, 50, false, std::nullopt},
      {"a failed device", MMSYSERR_NODRIVER, TIME_SAMPLES, 0, true, std::nullopt},
  };
  for (const auto& c : cases) {
    driver = TestDriver{};
    driver.position = c.result;
    driver.time.wType = c.kind;
    // Fills the union member that matches the kind.
    if (c.kind == TIME_MS) {
      driver.time.u.ms = c.value;
    } else if (c.kind == TIME_BYTES) {
      driver.time.u.cb = c.value;
    } else {
      driver.time.u.sample = c.value;
    }
    Win32SoundInput input(TestDriverCalls());
    SoundOpenResult opened = input.Open(threeBuffers);
    ASSERT_EQ(opened.status, SoundInputStatus::Ok) << c.name;
    const SoundPosition position = opened.ring->Position();
    EXPECT_EQ(position.failed, c.failed) << c.name;
    EXPECT_EQ(position.samples, c.samples) << c.name;
  }
}

// The memory is sized before the device is opened, so a failed allocation leaves opens at zero.
TEST(Win32SoundRing, ARingTooLargeForMemoryOpensNoDevice) {
  driver = TestDriver{};
  Win32SoundInput input(TestDriverCalls());
  const SoundOpenResult opened = input.Open({0, 8000, 1 << 30, 1 << 29});  // 2^60 bytes
  EXPECT_EQ(opened.status, SoundInputStatus::NoMemory);
  EXPECT_EQ(opened.ring, nullptr);
  EXPECT_EQ(driver.opens, 0) << "no device left open for want of memory";
}

}  // namespace
}  // namespace sondral::win
