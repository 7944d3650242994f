#pragma once
// A sound input whose device a test drives: Produce(n) records n samples of a known signal into the queued buffers,
// a full buffer comes back, and samples that find no queued buffer are lost. What the position counts is set per
// test, as drivers differ: every sample (lost ones included), only those that reached a buffer, or milliseconds
// only. LoseUnseen(n) loses samples before they reach the driver (the whole process stood still and the system let
// them go): no count shows them. Refused rates, a busy device, buffers held back (late) and a failure
// mid-capture are set per test.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound_input.h"

namespace sondral::testing {

// The device's side of one open ring, shared by the ring and the test.
struct FakeSoundDevice {
  std::function<std::int16_t(std::uint64_t)> signal = [](std::uint64_t i) { return static_cast<std::int16_t>(i); };
  std::vector<std::vector<std::int16_t>> buffers;
  std::vector<std::size_t> filled;  // samples per buffer
  std::deque<int> queued;           // in the device, front filling
  std::deque<int> returned;         // back from the device, oldest first
  std::uint64_t next = 0;           // the signal's index of the next sample
  std::uint64_t position = 0;       // samples recorded, lost ones included
  std::uint64_t lost = 0;           // found no buffer
  enum class Counts { EverySample, BufferedSamples, Milliseconds } counts = Counts::EverySample;
  bool holdBack = false;  // returned buffers not visible yet: they come back late
  bool failed = false;
  bool stopped = false;
  bool open = true;
  int requeues = 0;

  void Produce(std::uint64_t count) {
    for (std::uint64_t n = 0; n < count && !failed && !stopped; ++n) {
      const std::int16_t value = signal(next++);
      ++position;
      if (queued.empty()) {
        ++lost;
        continue;
      }
      const int index = queued.front();
      buffers[index][filled[index]++] = value;
      if (filled[index] == buffers[index].size()) {
        queued.pop_front();
        returned.push_back(index);
      }
    }
  }
  void LoseUnseen(std::uint64_t count) { next += count; }
  std::size_t QueuedCount() const { return queued.size(); }
};

class FakeSoundRing : public SoundRing {
 public:
  explicit FakeSoundRing(std::shared_ptr<FakeSoundDevice> device) : device_(std::move(device)) {}
  ~FakeSoundRing() override { device_->open = false; }

  std::optional<std::span<const std::int16_t>> Filled() override {
    if (device_->returned.empty() || (device_->holdBack && !device_->stopped)) return std::nullopt;
    const int index = device_->returned.front();
    return std::span<const std::int16_t>(device_->buffers[index].data(), device_->filled[index]);
  }
  SoundInputStatus Requeue() override {
    if (device_->returned.empty()) return SoundInputStatus::DeviceFailed;
    const int index = device_->returned.front();
    device_->returned.pop_front();
    if (device_->failed) return SoundInputStatus::DeviceFailed;
    if (device_->stopped) return SoundInputStatus::Ok;
    device_->filled[index] = 0;
    device_->queued.push_back(index);
    ++device_->requeues;
    return SoundInputStatus::Ok;
  }
  SoundPosition Position() override {
    if (device_->failed) return {true, std::nullopt};
    switch (device_->counts) {
      case FakeSoundDevice::Counts::EverySample:
        return {false, device_->position};
      case FakeSoundDevice::Counts::BufferedSamples:
        return {false, device_->position - device_->lost};
      case FakeSoundDevice::Counts::Milliseconds:
        break;
    }
    return {false, std::nullopt};
  }
  // Buffers held back count as the device's: nothing shows they are done.
  std::size_t HeldByDevice() override {
    return device_->queued.size() + (device_->holdBack && !device_->stopped ? device_->returned.size() : 0);
  }
  void Stop() override {
    device_->stopped = true;
    while (!device_->queued.empty()) {
      device_->returned.push_back(device_->queued.front());
      device_->queued.pop_front();
    }
  }

 private:
  std::shared_ptr<FakeSoundDevice> device_;
};

class FakeSoundInput : public SoundInput {
 public:
  std::vector<std::string> devices{"Line In"};
  std::map<int, SoundInputStatus> refusedRates;  // rate in Hz -> what Open answers
  SoundInputStatus openStatus = SoundInputStatus::Ok;
  std::vector<SoundCaptureFormat> opens;
  std::shared_ptr<FakeSoundDevice> device;        // the last ring opened
  std::function<void(FakeSoundDevice&)> prepare;  // runs on each new device before it records

  std::vector<std::string> DeviceNames() override { return devices; }
  SoundOpenResult Open(const SoundCaptureFormat& format) override {
    opens.push_back(format);
    if (devices.empty()) return {SoundInputStatus::NoDevice, nullptr};
    if (openStatus != SoundInputStatus::Ok) return {openStatus, nullptr};
    if (const auto refused = refusedRates.find(format.rateHz); refused != refusedRates.end()) {
      return {refused->second, nullptr};
    }
    device = std::make_shared<FakeSoundDevice>();
    for (int i = 0; i < format.bufferCount; ++i) {
      device->buffers.emplace_back(static_cast<std::size_t>(format.bufferSamples));
      device->filled.push_back(0);
      device->queued.push_back(i);
    }
    if (prepare) prepare(*device);
    return {SoundInputStatus::Ok, std::make_unique<FakeSoundRing>(device)};
  }
};

}  // namespace sondral::testing
