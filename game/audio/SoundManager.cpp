// placeholder until the sound manager lands
#include "audio/SoundManager.h"
namespace Tavrik {
SoundManager* SoundManager::Instance() { return nullptr; }
bool SoundManager::IsMusicOn() const { return false; }
bool SoundManager::IsSoundOn() const { return false; }
bool SoundManager::IsVibrationOn() const { return false; }
void SoundManager::MusicOn() {}
void SoundManager::MusicOff() {}
void SoundManager::SoundOn() {}
void SoundManager::SoundOff() {}
void SoundManager::VibrationOn() {}
void SoundManager::VibrationOff() {}
void SoundManager::StopAllMusic() {}
void SoundManager::PlayVibration() {}
}  // namespace Tavrik
