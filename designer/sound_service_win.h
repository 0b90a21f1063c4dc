// The program's one sound, the end of a job, played without waiting and without the
// system's default sound when the file is missing. Tests replace the player.
#pragma once

#include <functional>
#include <string>

namespace tessaroxa::designer {

using SoundService = std::function<void(const std::wstring& file)>;
// Passing an empty function restores the default.
void SetSoundService(SoundService service);
void PlaySoundFile(const std::wstring& file);

}  // namespace tessaroxa::designer
