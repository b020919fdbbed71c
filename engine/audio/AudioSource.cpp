#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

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

void AudioSource::Read(const Json& fields, TemplateContext&) {
    auto bad = [&](const char* field, const char* type) {
        Log::Warning("AudioSource on " + OwnerName(*this) + ": '" + field + "' must be " + type);
    };
    if (auto it = fields.find("clip"); it != fields.end()) {
        if (it->is_string()) {
            SetClip(AudioClip::Load(it->get<std::string>()));
        } else {
            bad("clip", "a resource path");
        }
    }
    if (auto it = fields.find("loop"); it != fields.end()) {
        if (it->is_boolean()) {
            loop_ = it->get<bool>();
        } else {
            bad("loop", "true or false");
        }
    }
    if (auto it = fields.find("volume"); it != fields.end()) {
        if (it->is_number()) {
            SetVolume(it->get<float>());
        } else {
            bad("volume", "a number");
        }
    }
    if (auto it = fields.find("playOnAwake"); it != fields.end()) {
        if (it->is_boolean()) {
            playOnAwake_ = it->get<bool>();
        } else {
            bad("playOnAwake", "true or false");
        }
    }
}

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
    if (state_ != State::Stopped && !isPlaying()) {
        state_ = State::Stopped;
        system.Release(*this, false);
    }
}

}  // namespace engine
