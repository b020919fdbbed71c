/*
 * Tests when an AudioSource counts as playing, as started and as finished, with no audio device
 * open. Sounds are timed by game time, which RunUntil advances frame by frame, while the system's
 * StartedCounts tells how often a clip really began, as opposed to being asked for. Further tests
 * cover the volume range, clip loading and caching, and reading the component's fields from a
 * template.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "AudioWavFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // Checks sit about one frame either side of an expected moment, such as 0.45 and 0.55 for a
    // clip that ends at 0.5, so rounding in the summed frame times can't decide the result.
    static constexpr float kFrame = 0.05f;

    void SetUp() override { system = &AudioSystem::Init(/*headless=*/true); }
    void TearDown() override { AudioSystem::Shutdown(); }

    AudioSource* Source(const std::string& clip, double seconds) {
        auto* source = GameObject::Create(clip)->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Load(assets.Wav(clip, seconds)));
        return source;
    }
    // Runs frames until game time reaches `time`.
    void RunUntil(float time) {
        while (Time::time < time - 1e-4f) engine.Frame(kFrame);
    }
    // Counts are keyed by the clip's bare name, without the AudioClip/ folder. A clip that has not
    // started has no entry and gives 0.
    int Started(const std::string& clip) const {
        auto it = system->StartedCounts().find(clip);
        return it == system->StartedCounts().end() ? 0 : it->second;
    }

    Engine engine;
    AudioAssets assets;
    AudioSystem* system = nullptr;
};

TEST_F(AudioSourceTest, HeadlessClipPlaysForItsLengthInGameTimeThenStops) {
    AudioSource* beep = Source("Beep", 0.5);
    EXPECT_FALSE(system->deviceOpen());
    beep->Play();
    EXPECT_TRUE(beep->isPlaying());
    EXPECT_TRUE(beep->started());
    EXPECT_EQ(Started("Beep"), 1);
    RunUntil(0.45f);
    EXPECT_TRUE(beep->isPlaying());
    RunUntil(0.55f);
    EXPECT_FALSE(beep->isPlaying());
    EXPECT_EQ(Started("Beep"), 1);
}

TEST_F(AudioSourceTest, DelayedStartCountsAsPlayingWhileItWaits) {
    AudioSource* whoosh = Source("Whoosh", 0.5);
    // Due at 0.3 and 0.5 s long, so it ends at 0.8; the last two checks, at 0.75 and 0.85, lie
    // either side of that.
    whoosh->PlayDelayed(0.3f);
    EXPECT_TRUE(whoosh->isPlaying());
    RunUntil(0.25f);
    EXPECT_TRUE(whoosh->isPlaying());
    EXPECT_FALSE(whoosh->started());
    EXPECT_EQ(Started("Whoosh"), 0);

    RunUntil(0.35f);
    EXPECT_TRUE(whoosh->started());
    EXPECT_EQ(Started("Whoosh"), 1);
    // Its length runs from the delayed start, not from the request.
    RunUntil(0.75f);
    EXPECT_TRUE(whoosh->isPlaying());
    RunUntil(0.85f);
    EXPECT_FALSE(whoosh->isPlaying());
}

TEST_F(AudioSourceTest, StopCancelsADelayedStart) {
    AudioSource* bomb = Source("Bomb", 0.5);
    bomb->PlayDelayed(0.3f);
    RunUntil(0.1f);
    bomb->Stop();
    EXPECT_FALSE(bomb->isPlaying());
    // Past 0.8, when the cancelled sound would have ended, so a start that still happened would
    // show in the count.
    RunUntil(1.0f);
    EXPECT_FALSE(bomb->isPlaying());
    EXPECT_EQ(Started("Bomb"), 0);
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
    AudioSource* tick = Source("Tick", 0.2);
    tick->SetLoop(true);
    tick->Play();
    RunUntil(5.0f);
    EXPECT_TRUE(tick->isPlaying());
    // Twenty-five passes of a 0.2 s clip are still one start.
    EXPECT_EQ(Started("Tick"), 1);
    tick->Stop();
    EXPECT_FALSE(tick->isPlaying());
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsFromTheBeginning) {
    AudioSource* hit = Source("Hit", 0.5);
    hit->Play();
    RunUntil(0.4f);
    // Restarting at 0.4 moves the end from 0.5 to 0.9 and counts as a second start.
    hit->Play();
    RunUntil(0.85f);
    EXPECT_TRUE(hit->isPlaying());
    RunUntil(0.95f);
    EXPECT_FALSE(hit->isPlaying());
    EXPECT_EQ(Started("Hit"), 2);
}

TEST_F(AudioSourceTest, StopAllStopsPlayingAndWaitingSounds) {
    AudioSource* a = Source("A", 1);
    AudioSource* b = Source("B", 1);
    a->Play();
    b->PlayDelayed(0.5f);
    system->StopAll();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    // Goes past b's start time of 0.5 to show that the waiting start was dropped, not just hidden
    // from isPlaying().
    RunUntil(0.6f);
    EXPECT_EQ(Started("B"), 0);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItsSoundAndAnInactiveSourceCannotPlay) {
    AudioSource* fire = Source("Fire", 1);
    fire->Play();
    fire->gameObject()->SetActive(false);
    EXPECT_FALSE(fire->isPlaying());

    // Created after the deactivation, so the one warning expected comes from the Play() call
    // below.
    LogCapture log;
    fire->Play();
    EXPECT_FALSE(fire->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AudioSourceTest, VolumeIsClampedIntoZeroToOne) {
    struct Case {
        float in, out;
    };
    // NaN compares false with every number, so a clamp built on comparisons alone could pass it
    // on; here it must become 0.
    const Case cases[] = {{0.5f, 0.5f},
                          {3.0f, 1.0f},
                          {1.0f, 1.0f},
                          {-0.2f, 0.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    AudioSource* s = Source("V", 0.1);
    for (const Case& c : cases) {
        s->SetVolume(c.in);
        EXPECT_EQ(s->volume(), c.out) << c.in;
    }
}

TEST_F(AudioSourceTest, ClipLengthComesFromTheFile) {
    struct Case {
        const char* name;
        double seconds;
        uint32_t rate;
        uint16_t channels;
    };
    const Case cases[] = {
        {"Mono8k", 0.25, 8000, 1}, {"Stereo22k", 1.5, 22050, 2}, {"Stereo44k", 0.1, 44100, 2}};
    for (const Case& c : cases) {
        auto clip = AudioClip::Load(assets.Wav(c.name, c.seconds, c.rate, c.channels));
        ASSERT_TRUE(clip);
        // Wav() rounds to whole sample frames, so it is at most half a frame off: 0.5 / 8000 is
        // about 0.00006 s, inside the tolerance.
        EXPECT_NEAR(clip->length(), c.seconds, 1e-4) << c.rate << " Hz x" << c.channels;
    }
}

TEST_F(AudioSourceTest, ClipsAreCachedAndNamedAfterTheirPathAndMissingOnesLogOnce) {
    auto first = AudioClip::Load(assets.Wav("GlassHit", 0.1));
    EXPECT_EQ(AudioClip::Load("AudioClip/GlassHit"), first);
    EXPECT_EQ(first->name(), "GlassHit");

    std::ofstream(assets.dir() / "AudioClip" / "Broken.wav") << "not a wav";
    LogCapture log;
    EXPECT_EQ(AudioClip::Load("AudioClip/Nothing"), nullptr);
    EXPECT_EQ(AudioClip::Load("AudioClip/Nothing"), nullptr);
    EXPECT_EQ(AudioClip::Load("AudioClip/Broken"), nullptr);
    // Three failed loads give two errors: the repeated request for Nothing is not logged again,
    // and Broken adds its own.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(AudioSourceTest, TemplateFieldsAreReadAndPlayOnAwakeStartsOnActivation) {
    assets.Wav("Rotor", 0.3);
    const ComponentType* type = ComponentRegistry::Find("AudioSource");
    ASSERT_NE(type, nullptr);

    GameObject* holder = GameObject::Create("holder");
    // Kept inactive while the component is added and read, so that playOnAwake is already set when
    // activation comes.
    holder->SetActive(false);
    auto* source = static_cast<AudioSource*>(type->add(*holder));
    TemplateContext ctx(holder);
    type->read(
        *source,
        Json{{"clip", "AudioClip/Rotor"}, {"loop", true}, {"volume", 2}, {"playOnAwake", true}},
        ctx);
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name(), "Rotor");
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->volume(), 1.0f);
    EXPECT_FALSE(source->isPlaying());

    holder->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Started("Rotor"), 1);

    // Wrong types are reported and leave the field as it was.
    LogCapture log;
    type->read(*source, Json{{"loop", "yes"}, {"volume", "loud"}}, ctx);
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->volume(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(AudioSourceTest, SourcesKeepTheirStateWithoutAnAudioSystem) {
    // TearDown calls Shutdown() again, so a second call has to be harmless. Started() reads the
    // system, so this test asks only the source, which waits 0.2 s and ends at 0.7.
    AudioSystem::Shutdown();
    AudioSource* s = Source("Quiet", 0.5);
    s->PlayDelayed(0.2f);
    RunUntil(0.3f);
    EXPECT_TRUE(s->started());
    RunUntil(0.75f);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
