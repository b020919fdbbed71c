#include "game/ui/AudioManager.h"

ENGINE_REGISTER_COMPONENT(AudioManager, "AudioManager")

void AudioManager::InitAudioClip() {}
void AudioManager::PlaySound(audioEnum, float) {}
void AudioManager::StopSound(audioEnum) {}
void AudioManager::StopAllSounds() {}
void AudioManager::PlayButtonAudio() { PlaySound(audioEnum::ClickButton); }
void AudioManager::PlayFireSpearSound() {}
void AudioManager::StopFireSpearSound() {}
