/*
 * Writes the WAV file. The header and sample bytes are first written in chunks under
 * FreshName(wavPath). RotateIntoPlace then moves the previous wavPath to oldWavPath and the fresh
 * file to wavPath. Every failure goes through Refuse, which removes the fresh file, shows one
 * message and returns false.
 */
#include "samplefiles/wav_file.h"

#include "platform/file_rotation.h"
#include "samplefiles/chunked_writer.h"
#include "samplefiles/sample_file_names.h"
#include "samplefiles/sample_messages.h"

namespace sondral {
namespace {

bool Refuse(FileSystem& files, MessageBoxes& messages, const std::string& fresh, const char* message,
            const std::vector<LeftOver>& notRestored = {}) {
  files.Remove(fresh);
  messages.Show(WithWhatWasLeft(message, notRestored));
  return false;
}

}  // namespace

bool WriteWaveFile(FileSystem& files, MessageBoxes& messages, const std::string& wavPath, const std::string& oldWavPath,
                   const WaveHeader& header, std::span<const std::uint8_t> sampleBytes) {
  const std::string fresh = FreshName(wavPath);
  // Checked before anything is written, so a file whose header disagrees with its data is never
  // created.
  if (sampleBytes.size() != header.dataSize) return Refuse(files, messages, fresh, errorWritingSampleFile);
  const auto headerBytes = WaveHeaderBytes(header);
  const bool written = WriteInChunks(files, fresh, [&](ChunkedWriter& writer) {
    writer.Append(headerBytes);
    writer.Append(sampleBytes);
  });
  if (!written) return Refuse(files, messages, fresh, errorWritingSampleFile);

  const Generations names{fresh, wavPath, oldWavPath, AsideName(oldWavPath)};
  // DropPrevious: with no wavPath, oldWavPath is dropped as well.
  const RotationOutcome outcome = RotateIntoPlace(files, names, WhenNoCurrent::DropPrevious);
  switch (outcome.result) {
    case RotationResult::Done:
      return true;
    case RotationResult::CurrentNotMoved:
      // The previous file could not be moved aside, so the user is told to check the backup
      // option.
      return Refuse(files, messages, fresh, checkMakeBackup, outcome.notRestored);
    case RotationResult::FreshNotPlaced:
      break;
  }
  return Refuse(files, messages, fresh, errorWritingSampleFile, outcome.notRestored);
}

}  // namespace sondral
