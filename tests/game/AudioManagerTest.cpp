/*
 * Drives the sound manager through simulated frames and checks which starts it accepts, how many
 * players it holds and how loud they are. The first group has no menu and no stored volumes; the
 * second varies the volumes and so builds its manager inside the test, once the menu or stored
 * values are in place. Accepted starts show what the manager decided, while the audio system's
 * started counts show what has really begun to sound.
 */
#include <gtest/gtest.h>

#include "tests/game/AudioTestRig.h"

namespace {

using enum audioEnum;

class AudioManagerTest : public AudioTest {
protected:
    // Runs after the base constructor, so the stored volumes are cleared and the headless audio
    // system exists before the manager is built.
    AudioManager* audio = MakeManager();
};

TEST_F(AudioManagerTest, StartsInsideTheMinimumGapAreRefused) {
    struct Case {
        audioEnum sound;
        float gap;
    };
    for (Case c : {Case{BricksBrokenHit, 3}, Case{SteelHit1, 1}, Case{WoodFalling, 0.65f}}) {
        SCOPED_TRACE(EnumName(c.sound));
        audio->PlaySound(c.sound);
        // For BricksBrokenHit the starts fall at 0, 2.9 and 3.05 s. The third comes only 0.15 s
        // after the refused one, so a refusal must not restart the gap.
        Wait(c.gap - 0.1f);
        audio->PlaySound(c.sound);
        EXPECT_EQ(Accepted(*audio, c.sound), 1) << "inside the gap";
        Wait(0.15f);
        audio->PlaySound(c.sound);
        EXPECT_EQ(Accepted(*audio, c.sound), 2) << "once the gap has passed";
    }
}

TEST_F(AudioManagerTest, OverlappingStartsGetPlayersOfTheirOwnThatAreKeptForLater) {
    for (int i = 0; i < 3; ++i) {
        audio->PlaySound(MediumExplosion);
        Wait(0.1f);
    }
    EXPECT_EQ(PlayingNow(*audio, MediumExplosion), 3);
    EXPECT_EQ(Info(*audio, MediumExplosion).audioSource.size(), 3u);

    // The last start was 0.1 s ago, so one clip length outlasts all three players.
    Wait(Info(*audio, MediumExplosion).audioClip->length());
    EXPECT_EQ(PlayingNow(*audio, MediumExplosion), 0);
    audio->PlaySound(MediumExplosion);
    EXPECT_EQ(PlayingNow(*audio, MediumExplosion), 1);
    EXPECT_EQ(Info(*audio, MediumExplosion).audioSource.size(), 3u) << "an idle player is reused";
}

TEST_F(AudioManagerTest, ALoopThatIsSoundingIgnoresNewStartsUntilStopped) {
    audio->PlaySound(TimeBomb);
    Wait(2.5f);  // well past the clip's length: it loops
    audio->PlaySound(TimeBomb);
    EXPECT_EQ(Accepted(*audio, TimeBomb), 1);
    EXPECT_EQ(PlayingNow(*audio, TimeBomb), 1);
    EXPECT_EQ(Info(*audio, TimeBomb).audioSource.size(), 1u);

    audio->StopSound(TimeBomb);
    EXPECT_EQ(PlayingNow(*audio, TimeBomb), 0);
    Wait(0.1f);
    audio->PlaySound(TimeBomb);
    EXPECT_EQ(Accepted(*audio, TimeBomb), 2);
    EXPECT_EQ(PlayingNow(*audio, TimeBomb), 1);
}

TEST_F(AudioManagerTest, ADelayedStartHoldsItsPlayerAndSoundsWhenItsTimeComes) {
    audio->PlaySound(MissileFly, 0.5f);
    engine::AudioSource* player = Info(*audio, MissileFly).audioSource.front();
    EXPECT_TRUE(player->isPlaying()) << "busy while waiting, so no one else takes it";
    EXPECT_FALSE(player->started());
    // The checks sit at 0.45 and 0.55 s, one on either side of the 0.5 s delay.
    Wait(0.45f);
    EXPECT_EQ(system->StartedCounts().count("MissileFly"), 0u);
    Wait(0.1f);
    EXPECT_TRUE(player->started());
    EXPECT_EQ(system->StartedCounts().at("MissileFly"), 1);
}

TEST_F(AudioManagerTest, StopAllSilencesEverySoundAndCancelsWaitingStarts) {
    audio->PlaySound(TimeBomb);
    audio->PlaySound(HardExplosion);
    audio->PlaySound(BombFalling, 1.2f);
    audio->StopAllSounds();
    for (audioEnum id : {TimeBomb, HardExplosion, BombFalling})
        EXPECT_EQ(PlayingNow(*audio, id), 0);
    // Runs past the 1.2 s delay, so a start that was still waiting would show in the count.
    Wait(1.5f);
    EXPECT_EQ(system->StartedCounts().count("BombFalling"), 0u);
}

TEST_F(AudioManagerTest, FireCrackleSoundsOnceAtATimeHoweverManyObjectsBurn) {
    for (int i = 0; i < 5; ++i) {
        audio->PlayFireSpearSound();
        Wait(0.2f);
    }
    EXPECT_EQ(Accepted(*audio, FireSpear), 1);
    EXPECT_EQ(Info(*audio, FireSpear).audioSource.size(), 1u);
    Wait(Info(*audio, FireSpear).audioClip->length());
    audio->PlayFireSpearSound();
    EXPECT_EQ(Accepted(*audio, FireSpear), 2) << "the next crackle once the last has ended";
    audio->StopFireSpearSound();
    EXPECT_EQ(PlayingNow(*audio, FireSpear), 0);
}

TEST_F(AudioManagerTest, SoundWithoutAClipIsIgnored) {
    audio->PlaySound(BombExplode1);
    EXPECT_TRUE(audio->acceptedStarts().empty());
}

// The volume groups, from the menu's values or, before the menu exists, the stored ones.
class AudioVolumeTest : public AudioTest {};

TEST_F(AudioVolumeTest, EffectVolumeZeroSilencesEffectsButNotButtonClicks) {
    // The menu is made first so that the manager finds its values rather than the stored ones.
    MakeMenu(/*effect=*/0, /*button=*/60);
    AudioManager* audio = MakeManager();
    audio->PlaySound(MediumExplosion);
    audio->PlayButtonAudio();
    engine::AudioSource* boom = Info(*audio, MediumExplosion).audioSource.front();
    engine::AudioSource* click = Info(*audio, ClickButton).audioSource.front();
    // A muted effect still starts and occupies its player; only its volume is zero.
    EXPECT_TRUE(boom->isPlaying());
    EXPECT_EQ(boom->volume(), 0);
    EXPECT_TRUE(click->isPlaying());
    EXPECT_FLOAT_EQ(click->volume(), 1) << "3 x 60 / 100, limited to full volume";
}

TEST_F(AudioVolumeTest, WithoutTheMenuTheStoredVolumesApplyAndSixtyWhenNoneIsStored) {
    struct Case {
        const char* name;
        float storedEffect;  // < 0: none stored
        float expected;      // MediumExplosion, base 0.7
    };
    // 0.7 x 20 / 100 = 0.14, and with nothing stored 0.7 x 60 / 100 = 0.42.
    for (Case c : {Case{"stored", 20, 0.14f}, Case{"none stored", -1, 0.42f}}) {
        SCOPED_TRACE(c.name);
        ClearStoredVolumes();
        if (c.storedEffect >= 0)
            engine::SettingsStore::Main().SetFloat(SaveManager::effect_Volume, c.storedEffect);
        AudioManager* audio = MakeManager();
        // No sound has been started, so the manager must already own a player with its volume set.
        EXPECT_FLOAT_EQ(Info(*audio, MediumExplosion).audioSource.front()->volume(), c.expected);
        // The frame completes the destruction, so the next case does not meet the old manager.
        engine::GameObject::Destroy(audio->gameObject());
        engine.Frame(kFrame);
    }
}

TEST_F(AudioVolumeTest, SavingNewVolumesChangesPlayersAlreadySounding) {
    MenuPanelManager* menu = MakeMenu(60, 60);
    AudioManager* audio = MakeManager();
    audio->PlaySound(MediumExplosion);
    Wait(0.1f);
    audio->PlaySound(MediumExplosion);
    audio->PlaySound(ClickButton);

    menu->EffectVolumeValue = 10;
    menu->ButtonVolumeValue = 20;
    // The new values reach the players through this event: 0.7 x 10 / 100 = 0.07 for both
    // explosions and 3 x 20 / 100 = 0.6 for the click.
    MenuPanelManager::onSaveSettingAudioAction.Raise();
    for (engine::AudioSource* player : Info(*audio, MediumExplosion).audioSource) {
        EXPECT_TRUE(player->isPlaying());
        EXPECT_FLOAT_EQ(player->volume(), 0.07f);
    }
    EXPECT_FLOAT_EQ(Info(*audio, ClickButton).audioSource.front()->volume(), 0.6f);
}

}  // namespace
