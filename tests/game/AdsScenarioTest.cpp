/*
 * Plays whole game sessions through scripted JSON commands and checks the ads section of the state
 * dump that each run returns. A session and its runner last for the whole test, so time, counts
 * and the ad on screen carry over from one Run to the next. The fixture registers the commands and
 * turns ad serving on before a session starts, and puts the global ad state back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameSession.h"
#include "app/InterfaceCommands.h"
#include "app/ScenarioRunner.h"
#include "app/SkillCommand.h"
#include "engine/platform/AdMediation.h"
#include "game/ads/AdsMgr.h"
#include "tests/game/PlaySceneFixture.h"

namespace {

// The play scene with the stand-in ads serving, as a window runs it: natural breaks show an
// interstitial over the game, its close button takes it away, and the minute between them.
class AdsScenarioTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        RegisterSkillCommand();
        RegisterInterfaceCommands();
        engine::AdMediation::Get().settings().serving = true;
    }
    void TearDown() override {
        // Ad state is cleared before the base fixture tears down, so the next test starts with
        // serving at its default.
        engine::AdMediation::Get().Reset();
        engine::AdMediation::Get().settings() = {};
        AdsMgr::causeLeaveGame = CauseLeaveGame::None;
        PlaySceneFixture::TearDown();
    }
};

TEST_F(AdsScenarioTest, ASkillTabOpensAnInterstitialThatItsCloseButtonTakesAway) {
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    ScenarioRunner runner(session.engine());
    auto dump = Run(runner, "{\"load_map\": 0}\n{\"wait\": 3}");
    EXPECT_TRUE(dump["ads"]["sdkReady"]);
    // The counts are running totals: one load so far, and two once the shown ad is replaced.
    EXPECT_EQ(dump["ads"]["interstitial"]["loaded"], 1);
    EXPECT_TRUE(dump["ads"]["lastFullScreen"].is_null());

    dump = Run(runner, "{\"skill\": \"rpg\"}\n{\"frames\": 2}");
    EXPECT_TRUE(dump["ads"]["showing"]);
    EXPECT_EQ(dump["ads"]["interstitial"]["shown"], 1);
    EXPECT_EQ(dump["skill"]["name"], "rpg") << "the skill is chosen under the ad";

    dump = Run(runner, "{\"button\": \"AdCloseButton\"}\n{\"wait\": 2}");
    EXPECT_FALSE(dump["ads"]["showing"]);
    EXPECT_EQ(dump["ads"]["interstitial"]["loaded"], 2) << "the next one loaded";

    dump = Run(runner, "{\"button\": \"ResetMapButton\"}\n{\"frames\": 2}");
    EXPECT_FALSE(dump["ads"]["showing"]) << "within the minute";
    // The earlier 2 s wait plus these 58 s make 60, and the frames run in between carry it past
    // the minute.
    dump = Run(runner, "{\"wait\": 58}\n{\"button\": \"ResetMapButton\"}\n{\"frames\": 2}");
    EXPECT_TRUE(dump["ads"]["showing"]) << "a minute on";
    EXPECT_EQ(dump["ads"]["interstitial"]["shown"], 2);
}

TEST_F(AdsScenarioTest, ReturningToTheAppShowsAnAppOpenAdButNotAfterAnAd) {
    GameSession session(true);
    ASSERT_TRUE(session.LoadFirstScene("BorvaleScene"));
    ScenarioRunner runner(session.engine());
    // The pause pair stands for leaving the app and returning, after 3 s for the ads to load.
    auto dump = Run(runner, "{\"wait\": 3}\n{\"pause\": true}\n{\"pause\": false}\n{\"frames\": 2}");
    EXPECT_EQ(dump["ads"]["appOpen"]["shown"], 1);
    EXPECT_TRUE(dump["ads"]["showing"]);
    // Closing and leaving again in one script tests the return that directly follows an ad.
    dump = Run(runner, "{\"button\": \"AdCloseButton\"}\n{\"pause\": true}\n{\"pause\": false}\n"
                       "{\"frames\": 2}");
    EXPECT_EQ(dump["ads"]["appOpen"]["shown"], 1) << "back from the ad itself";
}

}  // namespace
