/*
 * Checks the sound table from the shipped data to the playing sound. One group builds a real
 * AudioManager and compares its entries, players and dump with expected values; the other feeds
 * small JSON texts straight to the parser and needs no manager. In both, captured log errors are
 * part of the result, since a bad row is reported and dropped rather than stopping the load.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/frame/StateDump.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/ui/AudioDumpSection.h"
#include "game/ui/SoundTable.h"
#include "tests/game/AudioTestRig.h"

namespace {

using enum audioEnum;
using Type = AudioManager::AudioType;

// Adds nothing to the rig; it only gives these tests a suite name of their own.
class AudioTableTest : public AudioTest {};

TEST_F(AudioTableTest, EverySoundButTheUnusedOneHasItsClipFromTheShippedTable) {
    // Must exist before the manager is made, or errors logged while the table loads would be
    // missed.
    engine::LogCapture log;
    AudioManager* audio = MakeManager();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Walks the whole enum rather than the table, so a sound added without a row fails here.
    for (size_t i = 0; i < EnumCount<audioEnum>(); ++i) {
        auto id = static_cast<audioEnum>(i);
        SCOPED_TRACE(EnumName(id));
        auto it = audio->soundList.find(id);
        if (id == BombExplode1) {
            EXPECT_EQ(it, audio->soundList.end());
            continue;
        }
        ASSERT_NE(it, audio->soundList.end());
        ASSERT_NE(it->second.audioClip, nullptr);
        EXPECT_GT(it->second.audioClip->length(), 0.02f);
        EXPECT_EQ(it->second.audioSource.size(), 1u) << "one player made with the entry";
    }
}

TEST_F(AudioTableTest, RowsCarryTheirVolumeGapLoopGroupAndClip) {
    struct Case {
        audioEnum id;
        const char* clip;
        float volume, gap;
        bool loop;
        Type type;
    };
    AudioManager* audio = MakeManager();
    // The clip need not share the sound's name: GlassBrokenHit plays GlassHit.
    for (Case c : {Case{ClickButton, "ClickButton", 3, 0.05f, false, Type::button},
                   Case{TimeBomb, "TimeBomb", 1.5f, 0.02f, true, Type::effect},
                   Case{BricksBrokenHit, "BricksBrokenHit", 0.15f, 3, false, Type::effect},
                   Case{GlassBrokenHit, "GlassHit", 3, 0.1f, false, Type::effect},
                   Case{FireSpear, "FireSpear", 3, 0, false, Type::effect}}) {
        SCOPED_TRACE(EnumName(c.id));
        const AudioManager::AudioClipInfo& info = Info(*audio, c.id);
        EXPECT_EQ(info.audioClip->name(), c.clip);
        EXPECT_FLOAT_EQ(info.volume, c.volume);
        EXPECT_FLOAT_EQ(info.delayTime, c.gap);
        EXPECT_EQ(info.isLoop, c.loop);
        // The loop flag has to reach the player itself, not just the table entry.
        EXPECT_EQ(info.audioSource.front()->loop(), c.loop);
        EXPECT_EQ(info.audioType, c.type);
        // The lowest float lets the first play through whatever the gap. With 0 instead,
        // BricksBrokenHit and its 3 s gap could be refused early in the game.
        EXPECT_EQ(info.lastTimePlayClip, std::numeric_limits<float>::lowest());
    }
}

TEST_F(AudioTableTest, RebuildingTheTableReleasesTheOldPlayers) {
    AudioManager* audio = MakeManager();
    // TimeBomb loops, so it would still be sounding after the rebuild if its old player had been
    // kept.
    audio->PlaySound(TimeBomb);
    audio->InitAudioClip();
    // The old players are counted only after a frame has passed, which gives their removal time to
    // take effect.
    engine.Frame(kFrame);
    // Each fresh entry has one player, so any left over from the old table would make the
    // component count larger.
    EXPECT_EQ(audio->gameObject()->GetComponents<engine::AudioSource>().size(),
              audio->soundList.size());
    EXPECT_EQ(PlayingNow(*audio, TimeBomb), 0);
    audio->PlaySound(TimeBomb);
    EXPECT_EQ(PlayingNow(*audio, TimeBomb), 1) << "the new table's gaps start afresh";
}

TEST(SoundTableParse, BadRowsAreLoggedAndSkippedAndTheRestKept) {
    struct Case {
        const char* row;
        const char* mentions;
    };
    // Leaves out "loop", which shows that the key is optional. It comes first in the list, so the
    // row under test is always number 2.
    const std::string good =
        R"({"sound": "Click", "clip": "AudioClip/Click", "volume": 3, "minimumGap": 0.05,
            "group": "effect"})";
    // Each row breaks one rule: an unknown sound, a path starting with "..", a negative or
    // non-numeric volume, a missing gap, a loop that is not a boolean, an unknown group, an
    // unknown key, a repeated sound, and a bare number. `mentions` is the text by which the error
    // must point to the cause.
    for (Case c : {
             Case{R"({"sound": "Clack", "clip": "AudioClip/C", "volume": 1, "minimumGap": 0,
                      "group": "effect"})",
                  "'sound'"},
             Case{R"({"sound": "Tornado", "clip": "../secret", "volume": 1, "minimumGap": 0,
                      "group": "effect"})",
                  "'clip'"},
             Case{R"({"sound": "Tornado", "clip": "AudioClip/T", "volume": -1, "minimumGap": 0,
                      "group": "effect"})",
                  "'volume'"},
             Case{R"({"sound": "Tornado", "clip": "AudioClip/T", "volume": "loud",
                      "minimumGap": 0, "group": "effect"})",
                  "'volume'"},
             Case{R"({"sound": "Tornado", "clip": "AudioClip/T", "volume": 1, "group": "effect"})",
                  "'minimumGap'"},
             Case{R"({"sound": "Tornado", "clip": "AudioClip/T", "volume": 1, "minimumGap": 0,
                      "loop": "yes", "group": "effect"})",
                  "'loop'"},
             Case{R"({"sound": "Tornado", "clip": "AudioClip/T", "volume": 1, "minimumGap": 0,
                      "group": "music"})",
                  "'group'"},
             Case{R"({"sound": "Tornado", "clip": "AudioClip/T", "volume": 1, "minimumGap": 0,
                      "group": "effect", "pitch": 2})",
                  "'pitch'"},
             Case{R"({"sound": "Click", "clip": "AudioClip/T", "volume": 1, "minimumGap": 0,
                      "group": "effect"})",
                  "repeats the sound Click"},
             Case{R"(7)", "not an object"},
         }) {
        SCOPED_TRACE(c.row);
        engine::LogCapture log;
        auto rows = SoundTable::Parse(R"({"sounds": [)" + good + "," + c.row + "]}", "T");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].sound, Click);
        // For the repeated Click this shows that the first row wins and the later one does not
        // overwrite its clip.
        EXPECT_EQ(rows[0].clip, "AudioClip/Click");
        // Exactly one error: a bad row must not set off further messages.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.mentions, engine::LogLevel::Error));
        // The message carries the name given to Parse and the row's position counted from 1.
        EXPECT_TRUE(log.Contains("T: sound 2", engine::LogLevel::Error));
    }
}

TEST(SoundTableParse, AFileThatIsNotATableGivesNoRowsAndOneError) {
    // Empty text, JSON cut short, "sounds" that is not a list, and a list where the outer object
    // belongs.
    for (const char* text : {"", "{", R"({"sounds": 3})", "[]"}) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        EXPECT_TRUE(SoundTable::Parse(text, "T").empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
}

TEST_F(AudioTableTest, TheDumpCountsAcceptedStartsAndPlayersSoundingNow) {
    AudioManager* audio = MakeManager();
    for (int i = 0; i < 3; ++i) {
        audio->PlaySound(MediumExplosion);
        // Asked for at about 0, 0.1 and 0.2 s, so the second and third calls fall inside the gap
        // and must not be counted as started.
        audio->PlaySound(BricksBrokenHit);  // refused after the first: its gap is 3 s
        Wait(0.1f);
    }
    audio->PlaySound(TimeBomb);
    AddAudioDumpSection();
    nlohmann::ordered_json sounds = StateDump::Build()["sounds"];
    // The comparison of ordered_json includes key order, so TimeBomb must be listed first although
    // it was started last.
    EXPECT_EQ(
        sounds["started"],
        (nlohmann::ordered_json{{"TimeBomb", 1}, {"MediumExplosion", 3}, {"BricksBrokenHit", 1}}));
    // All three explosions overlap: the first is still sounding about 0.3 s after its start, so a
    // repeat must not cut off the one before.
    EXPECT_EQ(sounds["playing"]["MediumExplosion"], 3);
    EXPECT_EQ(sounds["playing"]["TimeBomb"], 1);
    // A sound that was never started has no key at all, rather than a count of 0.
    EXPECT_FALSE(sounds["started"].contains("Click"));
}

}  // namespace
