#include "samplefiles/chunks_in_order.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>

#include "platform/threads.h"
#include "platform/workers.h"

namespace sondral {
namespace {

// Chunks in a ring of buffers, which the workers share behind one lock. A worker takes the next chunk as soon as
// its buffer is free, makes it, and then writes whatever is ready in order unless another worker is writing
// already; so nobody waits for a turn while there is work, and whoever writes goes on while chunks are ready.
class ChunkRing {
 public:
  ChunkRing(WritableFile& file, std::size_t chunkCount, std::size_t chunkRoom, std::size_t bufferCount)
      : file_(file), chunkCount_(chunkCount), buffers_(bufferCount) {
    // Not cleared: a chunk is made before it is written.
    for (Buffer& buffer : buffers_) buffer.bytes = std::make_unique_for_overwrite<char[]>(chunkRoom);
  }

  void Work(const ChunkMaker& make) {
    const LockHeld held(lock_);
    for (;;) {
      WriteReady();
      if (failed_ || taken_ == chunkCount_) return;
      if (taken_ - written_ == buffers_.size()) {
        changed_.Wait(lock_);  // every buffer holds a chunk not yet written
        continue;
      }
      const std::size_t chunk = taken_++;
      Buffer& buffer = BufferOf(chunk);
      {
        const LockReleased making(lock_);
        buffer.end = make(chunk, buffer.bytes.get());
      }
      buffer.ready = true;
    }
  }

  void Fail() {
    const LockHeld held(lock_);
    failed_ = true;
    changed_.NotifyAll();
  }

  [[nodiscard]] bool Succeeded() {
    const LockHeld held(lock_);
    return !failed_ && written_ == chunkCount_;
  }

 private:
  struct Buffer {
    std::unique_ptr<char[]> bytes;
    const char* end = nullptr;
    bool ready = false;  // made and not yet written
  };

  Buffer& BufferOf(std::size_t chunk) { return buffers_[chunk % buffers_.size()]; }

  // With the lock held: writes the ready chunks that are next in order, unless another worker is writing.
  void WriteReady() {
    while (!writing_ && !failed_ && written_ < taken_ && BufferOf(written_).ready) {
      Buffer& buffer = BufferOf(written_);
      writing_ = true;
      bool good = false;
      {
        const LockReleased writing(lock_);  // the others go on making chunks meanwhile
        const auto* begin = reinterpret_cast<const std::uint8_t*>(buffer.bytes.get());
        good = file_.Write(std::span(begin, reinterpret_cast<const std::uint8_t*>(buffer.end)));
      }
      writing_ = false;
      buffer.ready = false;
      ++written_;
      failed_ = failed_ || !good;
      changed_.NotifyAll();
    }
  }

  WritableFile& file_;
  const std::size_t chunkCount_;
  std::vector<Buffer> buffers_;
  Lock lock_;
  Signal changed_;           // a buffer was written, or the file failed
  std::size_t taken_ = 0;    // chunks handed to a worker
  std::size_t written_ = 0;  // chunks written, all before any not yet written
  bool writing_ = false;
  bool failed_ = false;
};

}  // namespace

bool WriteChunksInOrder(WritableFile& file, std::size_t chunkCount, std::size_t chunkRoom,
                        const std::vector<ChunkMaker>& makers) {
  if (makers.empty()) return chunkCount == 0;
  ChunkRing ring(file, chunkCount, chunkRoom, 2 * makers.size());
  // A worker that throws ends the file; the others then stop.
  RunWorkers(
      makers.size(), [&](std::size_t worker) { ring.Work(makers[worker]); }, [&] { ring.Fail(); });
  return ring.Succeeded();
}

}  // namespace sondral
