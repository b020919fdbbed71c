#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/FrameHook.h"

struct Mix_Chunk;

namespace engine {

class AudioSource;

// The process's sound output: SDL2_mixer channels for the audio sources when a device is open,
// and the bookkeeping that keeps sources' state right when none is (headless runs, machines
// without sound). Create it after the Engine: Init hooks Update into the Engine's frame.
class AudioSystem {
public:
    // Headless never touches an audio device. Otherwise a device that cannot open is logged
    // and sound stays off, with the same source state.
    static AudioSystem& Init(bool headless);
    static void Shutdown();
    // Null before Init and after Shutdown.
    static AudioSystem* Get();

    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool deviceOpen() const { return deviceOpen_; }
    // Mixer channels allocated; they grow with the number of sounds at once and never shrink.
    int channelCount() const { return static_cast<int>(channelOwned_.size()); }

    // Once a frame: starts delayed sounds whose time has come, frees the channels of finished
    // ones, and pauses the mixer while the Engine is paused (call it right after
    // Engine::SetPaused when no frame is going to follow).
    void Update();
    void StopAll();
    bool paused() const { return paused_; }

    // Sounds started since Init, by clip name (delayed ones count when they begin).
    const std::map<std::string, int>& StartedCounts() const { return started_; }

private:
    friend class AudioSource;
    AudioSystem() = default;
    ~AudioSystem();

    bool OpenDevice();
    void CloseDevice();
    void SetPaused(bool paused);
    // A source's sound begins now.
    void Sound(AudioSource& source);
    // A source lets go of its channel: cut short when stopped, left to finish its last few
    // samples when its time ran out (the mixer may run a little behind game time).
    void Release(AudioSource& source, bool cut);
    void ApplyVolume(const AudioSource& source);
    int AcquireChannel();
    Mix_Chunk* ChunkFor(const std::string& file);

    FrameHook updateHook_;
    bool deviceOpen_ = false;
    bool paused_ = false;
    std::vector<bool> channelOwned_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, int> started_;
};

}  // namespace engine
