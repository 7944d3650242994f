/*
 * Gathers appended bytes in one chunk-sized buffer and hands them to the file a chunk at a time,
 * while WriteInChunks creates the file, lets the caller fill it, finishes and removes it on
 * failure. After the first failed write good_ stays false, so later writes are skipped and Finish
 * reports false.
 */
#include "samplefiles/chunked_writer.h"

#include <algorithm>
#include <cstring>

namespace sondral {

ChunkedWriter::ChunkedWriter(WritableFile& file, std::size_t chunkBytes) : file_(file), buffer_(chunkBytes) {}

void ChunkedWriter::Append(std::span<const std::uint8_t> bytes) {
  const std::size_t chunk = buffer_.size();
  const std::size_t fill = std::min(bytes.size(), chunk - used_);
  std::memcpy(buffer_.data() + used_, bytes.data(), fill);
  used_ += fill;
  bytes = bytes.subspan(fill);
  if (bytes.empty()) return;
  Flush();
  // The buffer was just emptied; e.g. chunk 1024 with 2500 bytes left: 2048 go out in one call and
  // 452 stay buffered.
  const std::size_t whole = bytes.size() - bytes.size() % chunk;
  WriteThrough(bytes.first(whole));
  std::memcpy(buffer_.data(), bytes.data() + whole, bytes.size() - whole);
  used_ = bytes.size() - whole;
}

void ChunkedWriter::Flush() {
  WriteThrough(std::span(buffer_.data(), used_));
  used_ = 0;
}

void ChunkedWriter::WriteThrough(std::span<const std::uint8_t> bytes) {
  if (good_ && !bytes.empty()) good_ = file_.Write(bytes);
}

bool ChunkedWriter::Finish() {
  Flush();
  const bool closed = file_.Close();
  return good_ && closed;
}

bool WriteInChunks(FileSystem& files, const std::string& path, const std::function<void(ChunkedWriter&)>& fill) {
  std::unique_ptr<WritableFile> file = files.Create(path);
  if (!file) return false;
  ChunkedWriter writer(*file);
  fill(writer);
  if (writer.Finish()) return true;
  files.Remove(path);
  return false;
}

}  // namespace sondral
