#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

class AudioSystem;

// Plays one clip at a time. Whether it is playing is decided by game time alone, device or not:
// a sound plays from its start for the clip's length (forever when looping), so headless runs
// behave exactly like windowed ones. The audio system turns that state into mixer channels.
//
// Template fields: "clip" (resource path, "AudioClip/<Name>"), "loop", "volume", "playOnAwake".
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;
    const char* TypeName() const override { return "AudioSource"; }
    void Read(const Json& fields, TemplateContext& ctx);

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Stops what is playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return loop_; }
    // Takes effect at the next start.
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Clamped into 0..1, and applied at once to a sound that is playing.
    void SetVolume(float volume);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    // Starts the clip from its beginning, restarting it if it was playing. Refused, with a
    // warning, without a clip or while the source is disabled.
    void Play();
    // Starts it after `seconds` of game time; it counts as playing while it waits.
    void PlayDelayed(float seconds);
    // Also cancels a start that is still waiting.
    void Stop();
    bool isPlaying() const;
    // Whether the sound has begun, as opposed to waiting for its delay.
    bool started() const;
    // The mixer channel while sounding on an open device, else -1.
    int channel() const { return channel_; }

    void OnEnable() override;
    void OnDisable() override;

    // Every live source, for the audio system's bookkeeping.
    static const std::vector<AudioSource*>& All();

private:
    friend class AudioSystem;
    // Waiting until the audio system has been told of the start, which may lie ahead.
    enum class State { Stopped, Waiting, Sounding };

    // Begins a waiting sound once its time has come and ends one whose time is over.
    void Advance(AudioSystem& system);

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    // As in mobile engines; a source made in code has no clip yet, so this plays nothing.
    bool playOnAwake_ = true;

    State state_ = State::Stopped;
    bool loopingNow_ = false;
    float startTime_ = 0;
    int channel_ = -1;
};

}  // namespace engine
