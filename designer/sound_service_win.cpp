/*
 * Plays the job-end sound through a player that can be replaced. While a function set by
 * SetSoundService is non-empty, it takes every call. Otherwise PlaySoundW plays the file
 * asynchronously, with no default sound.
 */
#include "designer/sound_service_win.h"

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

namespace tessaroxa::designer {

namespace {

SoundService& SoundPlayer() {
  static SoundService service;
  return service;
}

}  // namespace

void SetSoundService(SoundService service) { SoundPlayer() = std::move(service); }

void PlaySoundFile(const std::wstring& file) {
  if (SoundPlayer()) return SoundPlayer()(file);
  PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace tessaroxa::designer
