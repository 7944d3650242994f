/*
 * Loads a WAV file and then its spectrum on a worker thread, or on the caller's thread when none
 * starts. Every change to the shared Status goes through Update under the lock, followed by
 * notify; the window reads it with Current. Work reads the file and moves to Computing, then
 * ComputeSpectrum stores the spectrum and peak and sets Done. ShowChannel stops the running worker
 * and recomputes for another channel.
 */
#include "viewer/quick_look_load.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>

namespace sondral {

QuickLookLoad::QuickLookLoad(FileSystem& files, SystemMemory& memory, std::string path, unsigned workers,
                             std::function<void()> notify)
    : files_(files),
      memory_(memory),
      path_(std::move(path)),
      workers_(workers),
      notify_(std::move(notify)),
      thread_(StartWorker()) {
  // Without a thread, the whole load runs here before the constructor returns.
  if (!thread_) Work();
}

std::optional<Thread> QuickLookLoad::StartWorker() {
  // Set before the thread starts, so the worker's block reports reach Update.
  progress_.onBlockDone = [this](std::size_t done, std::size_t total) {
    Update([&](Status& status) {
      status.blocksDone = std::max(status.blocksDone, done);  // workers may report out of order
      status.blocksTotal = total;
    });
  };
  return Thread::Start([this] { Work(); });
}

QuickLookLoad::~QuickLookLoad() {
  progress_.stop = true;
  thread_.reset();
}

QuickLookLoad::Status QuickLookLoad::Current() const {
  LockHeld held(lock_);
  return status_;
}

void QuickLookLoad::Update(const std::function<void(Status&)>& change) {
  {
    LockHeld held(lock_);
    change(status_);
  }
  // The note goes out after the lock is left, so the notify callback never runs with the lock
  // held.
  if (notify_) notify_();
}

void QuickLookLoad::Fail(const std::string& problem) {
  Update([&](Status& status) {
    status.stage = Stage::Failed;
    status.problem = problem;
  });
}

// A note for each whole percent: a long file's read is shown moving without a note per block.
void QuickLookLoad::OnBlockRead(std::uint64_t done, std::uint64_t total) {
  const Status status = Current();
  // A first report, or one crossing a whole percent, is passed on: with total 1000, done 5 then 9
  // both give 0 %, so only the first updates.
  const bool newPercent = status.bytesTotal == 0 || done * 100 / total != status.bytesRead * 100 / total;
  if (!newPercent) return;
  Update([&](Status& changed) {
    changed.bytesRead = done;
    changed.bytesTotal = total;
  });
}

void QuickLookLoad::Work() {
  try {
    WavReadControls controls{&memory_, &progress_.stop,
                             [this](std::uint64_t done, std::uint64_t total) { OnBlockRead(done, total); }};
    WavReading reading = ReadWavFile(files_, path_, controls);
    if (progress_.stop) return;  // the window is going: nobody reads the result
    // A read that failed without throwing carries its own problem text.
    if (!reading.sample) return Fail(reading.problem);
    sample_ = std::move(*reading.sample);
    Update([](Status& status) { status.stage = Stage::Computing; });
    ComputeSpectrum();
  } catch (const std::bad_alloc&) {
    Fail("\"" + path_ + "\" needs more memory than is free.");
  } catch (const std::exception& error) {
    Fail("\"" + path_ + "\" could not be shown: " + error.what() + ".");
  }
}

void QuickLookLoad::ComputeSpectrum() {
  Spectrum spectrum =
      ChannelSpectrum(sample_.channels[channel_], FullScale(sample_), sample_.rateHz, workers_, &progress_);
  if (progress_.stop) return;  // the window is going, or wants another channel
  spectrum_ = std::move(spectrum);
  peak_ = ReadChannelPeak(spectrum_, sample_.extremes[channel_]);
  Update([](Status& status) { status.stage = Stage::Done; });
}

void QuickLookLoad::ShowChannel(std::size_t channel) {
  const Stage stage = Current().stage;
  // Only once a sample is held, in Computing or Done, and only for an existing channel; any other
  // request is ignored.
  if ((stage != Stage::Computing && stage != Stage::Done) || channel >= sample_.channels.size()) return;
  progress_.stop = true;
  thread_.reset();
  // stop is cleared only once the old worker's thread is released, so the new computation is not
  // stopped at once.
  progress_.stop = false;
  channel_ = channel;
  Update([](Status& status) {
    status.stage = Stage::Computing;
    status.blocksDone = 0;
    status.blocksTotal = 0;
  });
  const auto compute = [this] {
    try {
      ComputeSpectrum();
    } catch (const std::exception& error) {
      Fail("\"" + path_ + "\" could not be shown: " + error.what() + ".");
    }
  };
  std::optional<Thread> started = Thread::Start(compute);
  // Without a thread, the spectrum is computed here, before ShowChannel returns.
  if (!started) return compute();
  thread_.emplace(std::move(*started));
}

}  // namespace sondral
