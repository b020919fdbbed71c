/*
 * Compares an AudioSource's view of its own playback with what SDL_mixer reports for the channel
 * it holds. Tests make silent clips through AudioAssets, start them on components and, where time
 * matters, step the engine in fixed frames. The fixture opens the audio system on the dummy driver
 * before each test and shuts it down afterwards.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "AudioWavFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// SDL's dummy driver is a real device as far as the mixer is concerned, without sound hardware.
class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before Init, since SDL reads the hint when it picks a driver on opening audio.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        system = &AudioSystem::Init(/*headless=*/false);
        // The skip leaves out the test body, but TearDown still runs and resets the hint.
        if (!system->deviceOpen()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
    }
    void TearDown() override {
        AudioSystem::Shutdown();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    AudioSource* Source(const std::string& clip, double seconds) {
        auto* source = GameObject::Create(clip)->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Load(assets.Wav(clip, seconds)));
        return source;
    }

    Engine engine;
    AudioAssets assets;
    AudioSystem* system = nullptr;
};

TEST_F(AudioMixerTest, EverySoundAtOnceGetsItsOwnChannelAndChannelsGrow) {
    int initial = system->channelCount();
    std::vector<AudioSource*> sources;
    // Four more than the mixer begins with, so the last ones can only play if channels are added.
    for (int i = 0; i < initial + 4; ++i) sources.push_back(Source("Boom", 2));
    std::set<int> channels;
    for (AudioSource* s : sources) {
        s->Play();
        ASSERT_GE(s->channel(), 0);
        EXPECT_TRUE(Mix_Playing(s->channel()));
        channels.insert(s->channel());
    }
    EXPECT_EQ(channels.size(), sources.size());
    EXPECT_GE(system->channelCount(), initial + 4);

    // Stop() resets channel() to -1, so the number is kept to ask the mixer about it afterwards.
    int first = sources[0]->channel();
    sources[0]->Stop();
    EXPECT_EQ(sources[0]->channel(), -1);
    EXPECT_EQ(Mix_Playing(first), 0);
}

TEST_F(AudioMixerTest, VolumeChangesReachAPlayingChannel) {
    AudioSource* s = Source("Engine", 2);
    s->SetVolume(0.5f);
    s->Play();
    // Passing -1 reads the volume without changing it. Half of 128 is 64; the 7 set next is
    // clamped to 1 and gives the full 128.
    EXPECT_EQ(Mix_Volume(s->channel(), -1), MIX_MAX_VOLUME / 2);
    s->SetVolume(7);
    EXPECT_EQ(Mix_Volume(s->channel(), -1), MIX_MAX_VOLUME);
}

TEST_F(AudioMixerTest, DelayedSoundReachesTheMixerWhenItsTimeComes) {
    AudioSource* s = Source("Falling", 1);
    s->PlayDelayed(0.1f);
    EXPECT_EQ(s->channel(), -1);
    while (Time::time < 0.15f) engine.Frame(0.05f);
    ASSERT_GE(s->channel(), 0);
    EXPECT_TRUE(Mix_Playing(s->channel()));
}

TEST_F(AudioMixerTest, PausingTheAppPausesTheMixerAndFreezesSounds) {
    AudioSource* s = Source("Wind", 0.2);
    s->Play();
    engine.SetPaused(true);
    // Twenty frames of 0.05 s make 1 s, five times the clip's length, so the sound would have
    // ended if paused frames counted.
    for (int i = 0; i < 20; ++i) engine.Frame(0.05f);
    EXPECT_TRUE(system->paused());
    EXPECT_TRUE(Mix_Paused(s->channel()));
    EXPECT_TRUE(s->isPlaying());

    // A sound started while paused waits with the rest.
    AudioSource* late = Source("Click", 0.2);
    late->Play();
    EXPECT_TRUE(Mix_Paused(late->channel()));

    engine.SetPaused(false);
    engine.Frame(0.05f);
    EXPECT_FALSE(system->paused());
    EXPECT_FALSE(Mix_Paused(s->channel()));
}

TEST_F(AudioMixerTest, FinishedSoundLetsGoOfItsChannel) {
    AudioSource* s = Source("Short", 0.1);
    s->Play();
    ASSERT_GE(s->channel(), 0);
    while (Time::time < 0.2f) engine.Frame(0.05f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->channel(), -1);
}

}  // namespace
