/*
 * Tracks the single user of the device's ring through Open and Close; BeginRecording and
 * EndRecording bracket a run, so Holder reports the recording even while it holds no ring.
 */
#include "acquisition/sound_stream.h"

namespace sondral {

void SoundStream::BeginRecording() {
  recording_ = true;
  Close(SoundUser::LiveValue);
}

void SoundStream::EndRecording() {
  Close(SoundUser::Recording);
  recording_ = false;
}

SoundInputStatus SoundStream::Open(SoundUser user, const SoundCaptureFormat& format) {
  if (Holder() != SoundUser::Nobody && Holder() != user) return SoundInputStatus::Busy;
  if (user == SoundUser::Nobody) return SoundInputStatus::NoDevice;
  // The user's own earlier ring is dropped first, so a failed open leaves that user with none.
  Close(user);
  SoundOpenResult opened = input_.Open(format);
  if (opened.status != SoundInputStatus::Ok) return opened.status;
  if (!opened.ring) return SoundInputStatus::DeviceFailed;
  ring_ = std::move(opened.ring);
  ringUser_ = user;
  return SoundInputStatus::Ok;
}

void SoundStream::Close(SoundUser user) {
  if (ringUser_ != user) return;
  ring_.reset();
  ringUser_ = SoundUser::Nobody;
}

}  // namespace sondral
