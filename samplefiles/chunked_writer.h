#pragma once
// Writes a file in large chunks, so that a file of hundreds of megabytes costs a few hundred write calls.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace sondral {

class ChunkedWriter {
 public:
  static constexpr std::size_t defaultChunkBytes = std::size_t{1} << 20;

  // `file` is not owned; Finish closes it.
  explicit ChunkedWriter(WritableFile& file, std::size_t chunkBytes = defaultChunkBytes);
  ChunkedWriter(const ChunkedWriter&) = delete;
  ChunkedWriter& operator=(const ChunkedWriter&) = delete;

  // Large spans go to the file straight from the caller's memory: their whole chunks in one call.
  void Append(std::span<const std::uint8_t> bytes);
  void Append(std::string_view text) {
    Append(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }

  // Room for at least `bytes` (at most the chunk size) to be filled in place, up to RoomEnd(); what was filled
  // is handed back with Commit.
  char* Reserve(std::size_t bytes) {
    if (buffer_.size() - used_ < bytes) Flush();
    return reinterpret_cast<char*>(buffer_.data() + used_);
  }
  char* RoomEnd() { return reinterpret_cast<char*>(buffer_.data() + buffer_.size()); }
  void Commit(char* end) { used_ = static_cast<std::size_t>(reinterpret_cast<std::uint8_t*>(end) - buffer_.data()); }

  // Writes what is left and closes the file: true only when every write and the close succeeded. (Once a write
  // has failed, the writer drops what follows.)
  [[nodiscard]] bool Finish();

 private:
  void Flush();
  void WriteThrough(std::span<const std::uint8_t> bytes);

  WritableFile& file_;
  std::vector<std::uint8_t> buffer_;
  std::size_t used_ = 0;
  bool good_ = true;
};

// Creates `path` and writes what `fill` appends: true only when all of it was written and the file closed.
// A file that could not be written completely is removed again.
[[nodiscard]] bool WriteInChunks(FileSystem& files, const std::string& path,
                                 const std::function<void(ChunkedWriter&)>& fill);

}  // namespace sondral
