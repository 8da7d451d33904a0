#pragma once
// The audio device through SDL_mixer. Clips are converted once to the device's format (and, for
// a pitch other than 1, resampled so that they play faster or slower) and kept for reuse; voices
// are mixer channels, and a looping voice loops seamlessly in the mixer.
#include <memory>

#include "platform/engine/Audio.h"
#include "platform/engine/Result.h"

namespace Engine {

// Opens the default audio device; an error when there is none.
Result<std::unique_ptr<AudioBackend>> OpenMixerAudio();

// Opens the audio device and installs it as the back end; when no device opens the game runs
// with the silent back end, and one information line says so.
void OpenAudioDevice();

}  // namespace Engine
