/*
 * Turns source state into SDL2_mixer output, through one process-wide system made by Init and
 * deleted by Shutdown. Update copies the Engine's pause state to the mixer, then advances the
 * sources, which call back into Sound to take a channel and Release to give it up. channelOwned_
 * records which channels belong to a source, while the source's channel_ holds the index. Without
 * an open device no channels are handed out, but starts are still counted.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

AudioSystem* gSystem = nullptr;
constexpr int kInitialChannels = 16;
constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;

// Maps 0..1 onto the mixer's 0..128: 0.5 gives 64.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

AudioSystem& AudioSystem::Init(bool headless) {
    Shutdown();
    gSystem = new AudioSystem();
    if (!headless) gSystem->deviceOpen_ = gSystem->OpenDevice();
    // Update is idempotent within a frame, so a second Init on the same Engine does no harm.
    if (Engine* engine = Engine::Current()) {
        engine->AddFrameHook(FramePhase::AfterRender, [] {
            if (AudioSystem* system = Get()) system->Update();
        });
    }
    return *gSystem;
}

void AudioSystem::Shutdown() {
    if (!gSystem) return;
    // Sources can outlive the system, so their channel numbers are cleared; a stale one would
    // point into the next system's channels.
    for (AudioSource* source : AudioSource::All()) source->channel_ = -1;
    delete gSystem;
    gSystem = nullptr;
}

AudioSystem* AudioSystem::Get() {
    return gSystem;
}

AudioSystem::~AudioSystem() {
    if (deviceOpen_) CloseDevice();
}

bool AudioSystem::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("no audio (") + SDL_GetError() + "): sound is off");
        return false;
    }
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        Log::Info(std::string("no audio device (") + Mix_GetError() + "): sound is off");
        // Undone here because the destructor closes only a device that opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    channelOwned_.assign(Mix_AllocateChannels(kInitialChannels), false);
    // The mixer stamps a paused channel with SDL's tick count, and a stamp of 0 reads as not
    // paused: a pause in SDL's first millisecond would be lost.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    return true;
}

void AudioSystem::CloseDevice() {
    // Channels halt first, since they play from the chunks freed next, and the chunks go while the
    // mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen_ = false;
}

void AudioSystem::Update() {
    Engine* engine = Engine::Current();
    SetPaused(engine && engine->paused());
    const std::vector<AudioSource*>& sources = AudioSource::All();
    for (size_t i = 0; i < sources.size(); ++i) sources[i]->Advance(*this);
}

void AudioSystem::StopAll() {
    const std::vector<AudioSource*>& sources = AudioSource::All();
    for (size_t i = 0; i < sources.size(); ++i) sources[i]->Stop();
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!deviceOpen_) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void AudioSystem::Sound(AudioSource& source) {
    // Counted before the device check, so headless runs report the same starts.
    ++started_[source.clip_->name()];
    if (!deviceOpen_) return;
    Mix_Chunk* chunk = ChunkFor(source.clip_->file());
    if (!chunk) return;
    int channel = AcquireChannel();
    Mix_Volume(channel, MixerVolume(source.volume_));
    if (Mix_PlayChannel(channel, chunk, source.loopingNow_ ? -1 : 0) < 0) {
        Log::Warning("cannot play " + source.clip_->name() + ": " + Mix_GetError());
        // AcquireChannel already marked it owned; with channel_ still -1, Release would never give
        // it back.
        channelOwned_[channel] = false;
        return;
    }
    // A channel started while the mixer is paused would otherwise sound at once.
    if (paused_) Mix_Pause(channel);
    source.channel_ = channel;
}

void AudioSystem::Release(AudioSource& source, bool cut) {
    int channel = source.channel_;
    if (channel < 0) return;
    source.channel_ = -1;
    // An uncut channel may still be playing after this; AcquireChannel passes over it until
    // Mix_Playing says it is done.
    if (cut) Mix_HaltChannel(channel);
    channelOwned_[channel] = false;
}

void AudioSystem::ApplyVolume(const AudioSource& source) {
    if (source.channel_ >= 0) Mix_Volume(source.channel_, MixerVolume(source.volume_));
}

int AudioSystem::AcquireChannel() {
    // A released channel may still be finishing its sound; leave it be.
    for (size_t i = 0; i < channelOwned_.size(); ++i) {
        if (!channelOwned_[i] && !Mix_Playing(static_cast<int>(i))) {
            channelOwned_[i] = true;
            return static_cast<int>(i);
        }
    }
    // With all 16 busy, first is 16, the mixer grows to 32 and channel 16 is returned.
    int first = channelCount();
    int count = Mix_AllocateChannels(std::max(kInitialChannels, first * 2));
    channelOwned_.resize(count, false);
    channelOwned_[first] = true;
    return first;
}

Mix_Chunk* AudioSystem::ChunkFor(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) Log::Error("cannot decode sound " + file + ": " + Mix_GetError());
    // A failed load is stored as null too, so a bad file is tried and logged once while the device
    // is open, and Sound leaves it silent.
    return chunks_[file] = chunk;
}

}  // namespace engine
