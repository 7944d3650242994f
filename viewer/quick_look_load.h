#pragma once
// Reads a sample file and computes its spectrum on a worker thread, so that even the largest file never holds up
// the message loop of the window that shows it. The window hears of every change through `notify` (called on the
// worker thread: it should only post a note to the window) and reads the state on its own thread. The file is read
// in blocks and the spectrum summed in blocks, each looking at the stop flag first: ending the load waits for one
// block at most, never for the whole read.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/system_memory.h"
#include "platform/threads.h"
#include "samplefiles/wav_reader.h"
#include "spectrum/peak_readout.h"
#include "spectrum/welch_spectrum.h"

namespace sondral {

class QuickLookLoad {
 public:
  enum class Stage { Reading, Computing, Done, Failed };
  struct Status {
    Stage stage = Stage::Reading;
    std::uint64_t bytesRead = 0;  // of the samples' bytes, while Reading
    std::uint64_t bytesTotal = 0;
    std::size_t blocksDone = 0;  // of the spectrum's blocks, while Computing
    std::size_t blocksTotal = 0;
    std::string problem;  // when Failed: the reader's message
  };

  // Starts at once; without a thread to spare the work is done before the constructor returns.
  // `memory` is asked before the samples are held.
  QuickLookLoad(FileSystem& files, SystemMemory& memory, std::string path, unsigned workers,
                std::function<void()> notify);
  QuickLookLoad(const QuickLookLoad&) = delete;
  QuickLookLoad& operator=(const QuickLookLoad&) = delete;
  // Stops the spectrum (its workers take no further block) and waits for the worker.
  ~QuickLookLoad();

  // Asks the worker to end after the block it is at, without waiting for it; nothing is reported after.
  void RequestStop() { progress_.stop = true; }

  [[nodiscard]] Status Current() const;
  // From Computing on (it does not change after): the sample.
  [[nodiscard]] const WavSample& Sample() const { return sample_; }
  // The channel whose spectrum is computed: the first, until another is chosen.
  [[nodiscard]] std::size_t Channel() const { return channel_; }
  // Once the sample is read (Computing or Done): computes the spectrum of `channel` instead, from Computing on.
  // Waits for the present computation's block at most. Ignored while Reading, after Failed, or for no such channel.
  void ShowChannel(std::size_t channel);
  // When Done: the spectrum and its strongest component.
  [[nodiscard]] const Spectrum& Result() const { return spectrum_; }
  [[nodiscard]] const std::optional<PeakReadout>& Peak() const { return peak_; }

 private:
  std::optional<Thread> StartWorker();
  void Work();
  void ComputeSpectrum();
  void Update(const std::function<void(Status&)>& change);
  void Fail(const std::string& problem);

  void OnBlockRead(std::uint64_t done, std::uint64_t total);

  FileSystem& files_;
  SystemMemory& memory_;
  std::string path_;
  unsigned workers_;
  std::function<void()> notify_;
  mutable Lock lock_;
  Status status_;
  WavSample sample_;
  Spectrum spectrum_;
  std::optional<PeakReadout> peak_;
  std::size_t channel_ = 0;  // set by the window's thread only while no worker runs
  WelchProgress progress_;
  std::optional<Thread> thread_;  // last: it starts once everything it reads is made
};

}  // namespace sondral
