#pragma once
// Makes the chunks of a file on several threads at once and writes them in order, so that formatting a large
// file overlaps with writing it and uses every processor. Each chunk goes to the file in one write call.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/file_system.h"

namespace sondral {

// Writes chunk `chunk` at `out`, which has room for the chunk size given below, and returns its end. Each
// worker has its own, so a maker may keep state that is not shared.
using ChunkMaker = std::function<char*(std::size_t chunk, char* out)>;

// Writes chunks 0 to chunkCount - 1 of at most chunkRoom bytes each to `file` (not owned, not closed), one worker
// per maker: the calling thread is the first, the others get a thread each (fewer when a thread cannot be
// started). True when every write succeeded; after a failed write nothing more is made or written. Every thread
// has ended when it returns.
[[nodiscard]] bool WriteChunksInOrder(WritableFile& file, std::size_t chunkCount, std::size_t chunkRoom,
                                      const std::vector<ChunkMaker>& makers);

}  // namespace sondral
