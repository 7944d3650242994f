/*
 * Tests WriteChunksInOrder, which takes a file, a chunk count, the room for one chunk and one
 * ChunkMaker per worker. PieceFile records each write call as one piece and notes when two calls
 * overlap. Makers wraps ChunkText so each maker records the threads that called it. For a range of
 * worker and chunk counts the tests check that the file gets exactly one write per chunk, in chunk
 * order, and never two at once; that a failed write ends writing; and that an exception thrown by
 * a maker reaches the caller.
 */
#include "samplefiles/chunks_in_order.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace sondral {
namespace {

// Records each write call as one piece, fails the calls from `failFrom` on, and notes two calls at once.
class PieceFile : public WritableFile {
 public:
  std::vector<std::string> pieces;
  std::size_t failFrom = SIZE_MAX;
  std::size_t calls = 0;
  bool overlapped = false;

  bool Write(std::span<const std::uint8_t> bytes) override {
    // exchange returns the old flag, so true means another Write had not yet left.
    if (busy_.exchange(true)) overlapped = true;
    // Give another writer the chance to come in while this one is busy.
    std::this_thread::yield();
    // Counts failing calls too; with failFrom 30, calls 0 to 29 succeed and call 30 fails.
    const bool good = calls++ < failFrom;
    if (good) pieces.emplace_back(bytes.begin(), bytes.end());
    busy_ = false;
    return good;
  }
  bool Close() override { return true; }

 private:
  std::atomic<bool> busy_{false};
};

// Chunk k is its number and a run of letters whose length varies from chunk to chunk.
std::string ChunkText(std::size_t chunk) {
  std::string text = std::to_string(chunk);
  // The run is 0 to 22 letters. Chunk 5 is "5", 12 'f's and '|', 14 bytes; even chunk 199 needs 3
  // + 22 + 1 = 26 bytes, within chunkRoom.
  text.append(chunk * 7 % 23, static_cast<char>('a' + chunk % 26));
  text += '|';
  return text;
}
constexpr std::size_t chunkRoom = 40;

// Makers that write ChunkText and remember which threads called them.
class Makers {
 public:
  explicit Makers(std::size_t workers) : threads_(workers) {
    for (std::size_t worker = 0; worker < workers; ++worker) {
      // Each maker fills the buffer it is given and returns the end pointer, from which the
      // chunk's length follows.
      makers.emplace_back([this, worker](std::size_t chunk, char* out) {
        Note(worker);
        const std::string text = ChunkText(chunk);
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
      });
    }
  }

  // Every maker was only ever called from one thread.
  bool EachCalledFromOneThread() {
    // Locked like Note, which runs on the workers' threads.
    const std::lock_guard lock(mutex_);
    for (const auto& ids : threads_) {
      if (ids.size() > 1) return false;
    }
    return true;
  }

  std::vector<ChunkMaker> makers;

 private:
  void Note(std::size_t worker) {
    const std::lock_guard lock(mutex_);
    threads_[worker].insert(std::this_thread::get_id());
  }

  std::mutex mutex_;
  std::vector<std::set<std::thread::id>> threads_;
};

TEST(ChunksInOrder, WritesEveryChunkInOrderOneCallEachWhateverTheWorkers) {
  // Covers zero chunks and more workers than chunks.
  for (std::size_t workers : {1u, 2u, 3u, 8u}) {
    for (std::size_t chunkCount : {0u, 1u, 2u, 5u, 97u}) {
      PieceFile file;
      Makers makers(workers);
      ASSERT_TRUE(WriteChunksInOrder(file, chunkCount, chunkRoom, makers.makers)) << workers << " " << chunkCount;
      std::vector<std::string> expected;
      for (std::size_t chunk = 0; chunk < chunkCount; ++chunk) expected.push_back(ChunkText(chunk));
      EXPECT_EQ(file.pieces, expected) << workers << " workers, " << chunkCount << " chunks";
      EXPECT_FALSE(file.overlapped);
      EXPECT_TRUE(makers.EachCalledFromOneThread());
    }
  }
}

TEST(ChunksInOrder, AFailedWriteEndsTheFileAndNothingFollowsIt) {
  for (std::size_t workers : {1u, 2u, 4u}) {
    for (std::size_t failing : {0u, 1u, 30u, 59u}) {
      PieceFile file;
      file.failFrom = failing;
      Makers makers(workers);
      EXPECT_FALSE(WriteChunksInOrder(file, 60, chunkRoom, makers.makers)) << workers << " " << failing;
      // failing + 1 calls: the failing write is tried once and nothing is written after it.
      EXPECT_EQ(file.calls, failing + 1) << workers << " workers, write " << failing << " fails";
      ASSERT_EQ(file.pieces.size(), failing);
      for (std::size_t chunk = 0; chunk < failing; ++chunk) EXPECT_EQ(file.pieces[chunk], ChunkText(chunk));
    }
  }
}

TEST(ChunksInOrder, AMakerThatThrowsStopsTheOthersAndTheErrorReachesTheCaller) {
  for (std::size_t workers : {1u, 2u, 4u}) {
    PieceFile file;
    Makers makers(workers);
    for (ChunkMaker& maker : makers.makers) {
      maker = [good = maker](std::size_t chunk, char* out) -> char* {
        if (chunk == 20) throw std::runtime_error("no memory");
        return good(chunk, out);
      };
    }
    EXPECT_THROW((void)WriteChunksInOrder(file, 200, chunkRoom, makers.makers), std::runtime_error) << workers;
    // Chunk 20 throws, so at most chunks 0 to 19 are written, and those that are form an ordered
    // prefix.
    ASSERT_LE(file.pieces.size(), 20u);
    for (std::size_t chunk = 0; chunk < file.pieces.size(); ++chunk) EXPECT_EQ(file.pieces[chunk], ChunkText(chunk));
  }
}

}  // namespace
}  // namespace sondral
