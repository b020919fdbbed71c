#pragma once

#include <string>

#include "engine/platform/AdMediation.h"
#include "engine/routine/Routine.h"
#include "game/ads/BaseAds.h"

namespace engine {
class Behaviour;
}

// The network in use, on the mediation SDK: loads each format as soon as the SDK is ready
// and again after each show, retries failed loads with a doubling delay, and paces
// full-screen ads so that two never come within a minute of each other.
class Applovin : public BaseAds {
public:
    // Retries wait 2^attempts seconds, at most 2^6.
    static constexpr int kMaxRetryExponent = 6;
    static constexpr float kNeverShown = -2147483648.0f;

    // `timer` runs the retry delays; the manager that owns this network.
    explicit Applovin(engine::Behaviour& timer);

    bool isBannerRequested = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    float lastTimeShowInter = kNeverShown;
    float lastTimeShowReward = kNeverShown;

    void Init() override;
    void RequestBanner(AdditionAdsType) override {}
    void RequestInterstitial(AdditionAdsType additionType) override;
    void RequestRewardvideo(AdditionAdsType additionType) override;
    void ShowBanner(AdditionAdsType additionType) override;
    void HideBanner(AdditionAdsType additionType) override;
    void ShowInterstitial(AdditionAdsType additionType,
                          std::function<void()> callbackInterClose) override;
    void ShowRewardvideo(AdditionAdsType additionType,
                         std::function<void()> callbackrewardDone) override;
    void ShowOpenApp(AdditionAdsType additionType) override;
    bool IsBannerLoaded(AdditionAdsType) override { return isBannerRequested; }
    bool IsInterstitialLoaded(AdditionAdsType additionType) override;
    bool IsRewardVideoLoaded(AdditionAdsType additionType) override;
    bool IsOpenAppLoaded(AdditionAdsType additionType) override;

    void InitializeInterstitialAds(AdditionAdsType additionType);
    void InitializeRewardedAds(AdditionAdsType additionType);
    void InitializeOpenapp(AdditionAdsType additionType);
    void InitializeBannerAds(AdditionAdsType additionType);
    float GetBannerHeight() const;

    static std::string GetIdAds(AdsType adsType, AdditionAdsType additionType);
    // The delay before retry number `attempts`.
    static float RetryDelay(int attempts);

private:
    void OnSdkReady();
    engine::Routine LoadAfter(float seconds, engine::AdMediation::Format format, std::string adUnit);

    engine::Behaviour& timer_;
};
