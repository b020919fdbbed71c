/*
 * Checks when ads may appear: the minute between full-screen ads, the app-open ad on return, and
 * the retry delays after failed loads. The tests run on simulated time: they request or close ads,
 * advance the clock with Seconds and compare the mediation's running counts. Mediation settings
 * and the leave cause are global, so the fixture sets them before creating the manager and
 * restores them afterwards.
 */
#include <gtest/gtest.h>

#include "engine/platform/AdMediation.h"
#include "game/ads/AdsMgr.h"
#include "game/ads/Applovin.h"
#include "tests/game/WorldTestKit.h"

namespace world_test {
namespace {

using engine::AdMediation;
using Format = AdMediation::Format;

// The ads front on the stand-in SDK, serving: the SDK starts in half a second and each load
// takes one.
class AdsPacingTest : public WorldTest {
protected:
    AdsPacingTest() {
        AdMediation::Settings& s = AdMediation::Get().settings();
        s.serving = true;
        s.startDelay = 0.5f;
        s.loadDelay = 1;
        s.failureRate = 0;
        s.overlayTemplate.clear();
        AdsMgr::causeLeaveGame = CauseLeaveGame::None;
        ads = GameObject::Create("AdsMgr")->AddComponent<AdsMgr>();
        applovin = static_cast<Applovin*>(ads->network(AdsNetwork::Applovin));
        // Start and first load take 0.5 + 1 = 1.5 s, so each test begins with ads ready.
        Seconds(2);
    }
    ~AdsPacingTest() override {
        AdMediation::Get().Reset();
        AdMediation::Get().settings() = {};
        AdsMgr::causeLeaveGame = CauseLeaveGame::None;
    }

    int Shown(Format format) const { return AdMediation::Get().counts(format).shown; }
    int Loaded(Format format) const { return AdMediation::Get().counts(format).loaded; }
    // An interstitial at a break, then the player closes whatever is on screen.
    void BreakAndClose() {
        // The request may be refused; Close is then called with nothing on screen.
        AdsMgr::RequestInterstitialAtBreak();
        AdMediation::Get().Close();
    }
    // The player leaves the app and comes back.
    void LeaveAndReturn() {
        ads->OnApplicationPause(true);
        ads->OnApplicationPause(false);
    }

    AdsMgr* ads = nullptr;
    Applovin* applovin = nullptr;
};

TEST_F(AdsPacingTest, InterstitialsComeAtMostOnceAMinuteAndTheFirstAtOnce) {
    ASSERT_TRUE(ads->CheckAdsLoaded(AdsNetwork::Applovin, AdsType::Interstitial,
                                    AdditionAdsType::General));
    BreakAndClose();
    EXPECT_EQ(Shown(Format::Interstitial), 1) << "the last show lies far in the past";
    EXPECT_EQ(AdsMgr::causeLeaveGame, CauseLeaveGame::ShowAds);

    // The reload takes just 1 s, so an ad is ready again and the refusal below comes from the
    // pacing alone.
    Seconds(59);
    BreakAndClose();
    EXPECT_EQ(Shown(Format::Interstitial), 1) << "59 s after the first";
    Seconds(1.05f);
    BreakAndClose();
    EXPECT_EQ(Shown(Format::Interstitial), 2) << "60 s after the first";
}

TEST_F(AdsPacingTest, ComingBackFromAnAdShowsNoAppOpenAdAndFromAnythingElseOne) {
    BreakAndClose();
    // The interstitial left the cause at ShowAds. This return uses it up and resets it to None, so
    // the next one counts as a real absence.
    LeaveAndReturn();
    EXPECT_EQ(Shown(Format::AppOpen), 0) << "back from the interstitial";
    EXPECT_EQ(AdsMgr::causeLeaveGame, CauseLeaveGame::None);

    LeaveAndReturn();
    EXPECT_EQ(Shown(Format::AppOpen), 1) << "back from the home screen";
}

TEST_F(AdsPacingTest, AnAppOpenAdStartsTheMinuteOfInterstitials) {
    LeaveAndReturn();
    ASSERT_EQ(Shown(Format::AppOpen), 1);
    AdMediation::Get().Close();
    Seconds(30);
    BreakAndClose();
    EXPECT_EQ(Shown(Format::Interstitial), 0);
    // 30 + 31 = 61 s after the app-open ad; the refused break in between didn't restart the
    // minute.
    Seconds(31);
    BreakAndClose();
    EXPECT_EQ(Shown(Format::Interstitial), 1);
}

TEST_F(AdsPacingTest, AnAppOpenAdNotReadyIsLoadedInsteadOfShown) {
    LeaveAndReturn();
    AdMediation::Get().Close();
    EXPECT_FALSE(applovin->IsOpenAppLoaded(AdditionAdsType::General)) << "the next one loads";
    // Only 0.2 s into the 1 s load, so there is still nothing to show.
    Seconds(0.2f);
    LeaveAndReturn();
    EXPECT_EQ(Shown(Format::AppOpen), 1);
    Seconds(1);
    EXPECT_TRUE(applovin->IsOpenAppLoaded(AdditionAdsType::General));
}

TEST_F(AdsPacingTest, ARequestWithNothingReadyShowsNothingAndLoadsNothing) {
    BreakAndClose();
    Seconds(61);
    int loads = Loaded(Format::Interstitial);
    // The closed ad's reload is done; take it away by showing it, and stop its reload.
    ASSERT_TRUE(applovin->IsInterstitialLoaded(AdditionAdsType::General));
    AdMediation::Get().Show(Format::Interstitial,
                            Applovin::GetIdAds(AdsType::Interstitial, AdditionAdsType::General));
    // The hidden handler starts the next load, so it must be removed before Close triggers it.
    AdMediation::Get().events(Format::Interstitial).hidden = nullptr;
    AdMediation::Get().Close();
    ASSERT_FALSE(applovin->IsInterstitialLoaded(AdditionAdsType::General));

    AdsMgr::RequestInterstitialAtBreak();
    // Three seconds would let a 1 s load finish and be counted.
    Seconds(3);
    EXPECT_FALSE(AdMediation::Get().showing());
    EXPECT_EQ(Loaded(Format::Interstitial), loads) << "a refused show requests no load";
}

TEST_F(AdsPacingTest, FailedLoadsRetryAfterDoublingDelaysCappedAt64Seconds) {
    // The delay is 2 to the power of the attempt, with the exponent held at 6.
    EXPECT_EQ(Applovin::RetryDelay(1), 2);
    EXPECT_EQ(Applovin::RetryDelay(5), 32);
    EXPECT_EQ(Applovin::RetryDelay(6), 64);
    EXPECT_EQ(Applovin::RetryDelay(7), 64);
    EXPECT_EQ(Applovin::RetryDelay(30), 64);

    // Every load fails from now on: after the 1 s load and its waits 2, 4, 8, 16, 32 and 64 s
    // come seven failures; the next needs another 64 s wait and 1 s load.
    AdMediation::Get().settings().failureRate = 1;
    // The ad loaded earlier can still be shown; closing it starts the first failing load.
    BreakAndClose();
    // The terms add up to 133 s, when the seventh failure falls, plus 0.5 s of slack.
    Seconds(1 + (1 + 2) + (1 + 4) + (1 + 8) + (1 + 16) + (1 + 32) + (1 + 64) + 0.5f);
    EXPECT_EQ(applovin->interstitialRetryAttempt, 7);
    // Now at 197.5 s; the eighth failure is due at 133 + 64 + 1 = 198 s.
    Seconds(64);
    EXPECT_EQ(applovin->interstitialRetryAttempt, 7) << "still waiting its 64 s";
    Seconds(1.5f);
    EXPECT_EQ(applovin->interstitialRetryAttempt, 8);

    AdMediation::Get().settings().failureRate = 0;
    // The next load ends at 198 + 64 + 1 = 263 s, and this reaches 265 s.
    Seconds(66);
    EXPECT_EQ(applovin->interstitialRetryAttempt, 0) << "a load that succeeds resets the count";
}

}  // namespace
}  // namespace world_test
