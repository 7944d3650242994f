/*
 * Writes Sondral.dat in full under a fresh name, then lets ReplaceFile put it in place of datPath,
 * with the old file moved to the aside name. Any failure removes the fresh file and shows the
 * message, noting what could not be restored.
 */
#include "samplefiles/xy_file.h"

#include <cstdint>
#include <memory>
#include <new>

#include "platform/file_rotation.h"
#include "samplefiles/sample_file_names.h"
#include "samplefiles/sample_messages.h"
#include "samplefiles/xy_text.h"

namespace sondral {
namespace {

std::size_t BytesPerSample(const XySample& sample) { return sample.bitsPerSample == 16 ? 2 : 1; }

bool BufferHoldsRows(const XySample& sample) {
  // A negative N is refused.
  if (sample.sampleSize < 0) return false;
  // N = 999 at 16 bits needs 1000 × 2 = 2000 bytes in the buffer.
  const std::uint64_t samples = std::uint64_t{static_cast<std::uint32_t>(sample.sampleSize)} + 1;
  return samples * BytesPerSample(sample) <= sample.bufferBytes.size();
}

bool WriteText(FileSystem& files, const std::string& path, const XySample& sample) {
  std::unique_ptr<WritableFile> file = files.Create(path);
  if (!file) return false;
  bool written = false;
  try {
    written = WriteXyText(*file, sample, DefaultXyChunking());
  } catch (const std::bad_alloc&) {
    // No room for the workers' buffers: a file not written, like a full disk.
  }
  // Close runs even after a failed write, and both must succeed.
  const bool closed = file->Close();
  return written && closed;
}

}  // namespace

bool WriteXyFile(FileSystem& files, MessageBoxes& messages, const std::string& datPath, const XySample& sample) {
  const std::string fresh = FreshName(datPath);
  // Starts as a failure with nothing left unrestored, so a write that is skipped or fails reaches
  // the error path.
  RotationOutcome outcome{RotationResult::FreshNotPlaced, {}};
  if (BufferHoldsRows(sample) && WriteText(files, fresh, sample)) {
    outcome = ReplaceFile(files, fresh, datPath, AsideName(datPath));
  }
  if (outcome.result == RotationResult::Done) return true;
  files.Remove(fresh);
  messages.Show(WithWhatWasLeft(errorWritingSampleFile, outcome.notRestored));
  return false;
}

}  // namespace sondral
