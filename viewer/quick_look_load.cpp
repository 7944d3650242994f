#include "viewer/quick_look_load.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>

namespace sondral {

QuickLookLoad::QuickLookLoad(FileSystem& files, std::string path, unsigned workers, std::function<void()> notify)
    : files_(files), path_(std::move(path)), workers_(workers), notify_(std::move(notify)), thread_(StartWorker()) {
  if (!thread_) Work();
}

std::optional<Thread> QuickLookLoad::StartWorker() {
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
  if (notify_) notify_();
}

void QuickLookLoad::Fail(const std::string& problem) {
  Update([&](Status& status) {
    status.stage = Stage::Failed;
    status.problem = problem;
  });
}

void QuickLookLoad::Work() {
  try {
    WavReading reading = ReadWavFile(files_, path_);
    if (!reading.sample) return Fail(reading.problem);
    sample_ = std::move(*reading.sample);
    Update([](Status& status) { status.stage = Stage::Computing; });
    Spectrum spectrum = WelchSpectrum(sample_.values, FullScale(sample_), sample_.rateHz, workers_, &progress_);
    if (progress_.stop) return;  // the window is going: nobody reads the result
    spectrum_ = std::move(spectrum);
    peak_ = ReadPeak(spectrum_);
    Update([](Status& status) { status.stage = Stage::Done; });
  } catch (const std::bad_alloc&) {
    Fail("\"" + path_ + "\" needs more memory than is free.");
  } catch (const std::exception& error) {
    Fail("\"" + path_ + "\" could not be shown: " + error.what() + ".");
  }
}

}  // namespace sondral
