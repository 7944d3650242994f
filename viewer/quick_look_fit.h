#pragma once
// A fit of the range Quick Look shows, on a worker thread, so that fitting millions of samples never holds up the
// window. As QuickLookLoad, it tells the window of each change through `notify` (called on a worker: it should only
// post a note) and the window reads the state on its own thread. Ending it stops the fit at its next block and
// waits for that block at most.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fitting/fit_curve.h"
#include "platform/threads.h"
#include "samplefiles/wav_reader.h"

namespace sondral {

class QuickLookFit {
 public:
  struct Status {
    bool done = false;
    std::size_t pass = 0;        // Levenberg–Marquardt's evaluations so far (0: the range's mean and spread)
    std::size_t blocksDone = 0;  // of the present pass
    std::size_t blocksTotal = 0;
  };

  // Fits `count` samples of `channel` from sample `first`, the values as the waveform shows them. `sample` is not
  // owned and must outlive the fit. Without a thread to spare the fit is done before the constructor returns.
  QuickLookFit(const WavSample& sample, std::size_t channel, std::size_t first, std::size_t count, const FitKind& kind,
               unsigned workers, std::function<void()> notify);
  QuickLookFit(const QuickLookFit&) = delete;
  QuickLookFit& operator=(const QuickLookFit&) = delete;
  ~QuickLookFit();

  [[nodiscard]] Status Current() const;
  [[nodiscard]] const FitKind& Kind() const { return kind_; }
  // Once done: the result.
  [[nodiscard]] const FitResult& Result() const { return result_; }

 private:
  void Work();
  void OnBlockDone(std::size_t pass, std::size_t done, std::size_t total);

  const WavSample& sample_;
  std::size_t channel_;
  std::size_t first_;
  std::size_t count_;
  FitKind kind_;
  unsigned workers_;
  std::function<void()> notify_;
  mutable Lock lock_;
  Status status_;
  FitResult result_;
  FitProgress progress_;
  std::optional<Thread> thread_;  // last: it starts once everything it reads is made
};

// While a fit runs: "Fitting Sine... pass 3, 40 %".
[[nodiscard]] std::string FitProgressText(const FitKind& kind, const QuickLookFit::Status& status);

}  // namespace sondral
