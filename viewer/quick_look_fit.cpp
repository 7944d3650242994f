#include "viewer/quick_look_fit.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>
#include <variant>

#include "fitting/fit_model.h"

namespace sondral {

QuickLookFit::QuickLookFit(const WavSample& sample, std::size_t channel, std::size_t first, std::size_t count,
                           const FitKind& kind, unsigned workers, std::function<void()> notify)
    : sample_(sample),
      channel_(channel),
      first_(first),
      count_(count),
      kind_(kind),
      workers_(workers),
      notify_(std::move(notify)),
      thread_([this]() -> std::optional<Thread> {
        progress_.onBlockDone = [this](std::size_t pass, std::size_t done, std::size_t total) {
          OnBlockDone(pass, done, total);
        };
        return Thread::Start([this] { Work(); });
      }()) {
  if (!thread_) Work();
}

QuickLookFit::~QuickLookFit() {
  progress_.stop = true;
  thread_.reset();
}

QuickLookFit::Status QuickLookFit::Current() const {
  LockHeld held(lock_);
  return status_;
}

// A note for each new pass and each whole percent of a pass, so a long fit is seen moving without a note per block.
// Workers may report a pass's blocks out of order.
void QuickLookFit::OnBlockDone(std::size_t pass, std::size_t done, std::size_t total) {
  {
    LockHeld held(lock_);
    if (pass < status_.pass) return;
    const bool newPass = pass > status_.pass || status_.blocksTotal != total;
    const bool newPercent = total > 0 && done * 100 / total > status_.blocksDone * 100 / total;
    if (!newPass && !newPercent) return;
    status_.pass = pass;
    status_.blocksDone = newPass ? done : std::max(done, status_.blocksDone);
    status_.blocksTotal = total;
  }
  if (notify_) notify_();
}

void QuickLookFit::Work() {
  FitSamples samples;
  samples.rateHz = sample_.rateHz ? sample_.rateHz : 1.0;
  samples.startSeconds = static_cast<double>(first_) / samples.rateHz;
  // Every format is read where it is held: a copy as doubles would take four to eight times the range's bytes.
  std::visit([&](const auto& stored) { samples.values = std::span(stored).subspan(first_, count_); },
             sample_.channels[channel_]);
  FitResult result;
  result.kind = kind_;
  try {
    result = FitCurve(kind_, samples, {.workers = workers_, .progress = &progress_});
  } catch (const std::exception&) {
    result.status = FitStatus::NotConverged;  // nothing may leave the worker; a fit that failed has no figures
  }
  {
    LockHeld held(lock_);
    result_ = std::move(result);
    status_.done = true;
  }
  if (notify_ && !progress_.stop) notify_();
}

std::string FitProgressText(const FitKind& kind, const QuickLookFit::Status& status) {
  std::string text = "Fitting " + FitModelName(kind) + "...";
  if (status.pass > 0) text += " pass " + std::to_string(status.pass);
  if (status.blocksTotal > 0) {
    text += (status.pass > 0 ? ", " : " ") + std::to_string(status.blocksDone * 100 / status.blocksTotal) + " %";
  }
  return text;
}

}  // namespace sondral
