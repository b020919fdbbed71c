/*
 * Moves each source through Stopped, Waiting and Sounding by comparing Time::time with a recorded
 * start time. PlayDelayed sets that state up, Advance moves it on, and Stop ends it early. Calls
 * into the AudioSystem are made only when one exists, so isPlaying and started answer from the
 * clock without it. The constructor and destructor keep the shared list in Sources, which the
 * audio system walks.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/FieldReader.h"

namespace engine {
namespace {

std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> sources;
    return sources;
}

std::string OwnerName(const AudioSource& source) {
    return source.gameObject() ? source.gameObject()->name() : std::string("?");
}

}  // namespace

ENGINE_REGISTER_COMPONENT(AudioSource, "AudioSource")

AudioSource::AudioSource() {
    Sources().push_back(this);
}

AudioSource::~AudioSource() {
    Stop();
    std::erase(Sources(), this);
}

const std::vector<AudioSource*>& AudioSource::All() {
    return Sources();
}

void AudioSource::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    std::string clip;
    if (r.Read("clip", clip)) SetClip(AudioClip::Load(clip));
    r.Read("loop", loop_);
    float volume = 0;
    if (r.Read("volume", volume)) SetVolume(volume);
    r.Read("playOnAwake", playOnAwake_);
}

// Stops before swapping the clip, because isPlaying reads clip_->length() without a null check in
// any state but Stopped.
void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume > 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as silence
    if (AudioSystem* system = AudioSystem::Get()) system->ApplyVolume(*this);
}

void AudioSource::Play() {
    PlayDelayed(0);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!clip_) {
        Log::Warning("AudioSource on " + OwnerName(*this) + " has no clip to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("cannot play the disabled AudioSource on " + OwnerName(*this));
        return;
    }
    Stop();
    loopingNow_ = loop_;
    startTime_ = Time::time + (seconds > 0 ? seconds : 0.0f);
    state_ = State::Waiting;
    // Begins an undelayed sound within this call instead of at the next Update; a delayed one
    // stays Waiting.
    if (AudioSystem* system = AudioSystem::Get()) Advance(*system);
}

void AudioSource::Stop() {
    if (state_ == State::Stopped) return;
    state_ = State::Stopped;
    if (AudioSystem* system = AudioSystem::Get()) system->Release(*this, true);
}

bool AudioSource::started() const {
    return isPlaying() && Time::time >= startTime_;
}

// A clip of 0.5 s started at 2.0 plays until just before 2.5; a looping one ends only through
// Stop.
bool AudioSource::isPlaying() const {
    if (state_ == State::Stopped) return false;
    return loopingNow_ || Time::time < startTime_ + clip_->length();
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Advance(AudioSystem& system) {
    if (state_ == State::Waiting && Time::time >= startTime_) {
        state_ = State::Sounding;
        system.Sound(*this);
    }
    // Checked after the start, so a time jump past a short clip's end still starts it, counts it
    // and releases its channel in one call.
    if (state_ != State::Stopped && !isPlaying()) {
        state_ = State::Stopped;
        system.Release(*this, false);
    }
}

}  // namespace engine
