/*
 * Runs one network's ads on the mediation SDK as a cycle driven by the SDK's events. Init hands
 * over the key; once the SDK is ready, OnSdkReady installs the handlers of the full-screen formats
 * and loads a first ad of each, and every hidden event loads the next. A full-screen show goes
 * ahead only with an ad ready, and marks AdsMgr::causeLeaveGame first so that the return from it
 * is not taken for a fresh visit. Handlers hold a raw pointer to this object, so the SDK must be
 * reset before it goes.
 */
#include "game/ads/Applovin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/AdsConfig.h"
#include "game/ads/AdsMgr.h"
#include "game/ads/AnalyticsLogMgr.h"

using engine::AdMediation;
using Format = AdMediation::Format;

namespace {

AdMediation& Sdk() {
    return AdMediation::Get();
}

std::string ErrorText(std::string_view what, AdMediation::ErrorCode code) {
    return std::string(what) + " with error code: " + std::string(AdMediation::ErrorName(code));
}

// Every handler first checks that the event is about its own format's ad unit.
template <class F>
auto For(std::string id, F handler) {
    // The wrapper owns its copy of the id, which therefore outlives the method that installed it.
    // Passing on whatever arguments the event has lets it serve events with and without a payload.
    return [id = std::move(id), handler](const std::string& adUnit, auto&&... rest) {
        if (adUnit == id) handler(rest...);
    };
}

// Phones report their density; a desktop window reports none, so the baseline density.
constexpr float kScreenDpi = 160;

void Report(const AdMediation::AdInfo& info) {
    AnalyticsLogMgr::ReportAdRevenue(info);
}

}  // namespace

// The base class starts out as Admob, so the network is set here. The timer is kept by reference
// and must outlive this object.
Applovin::Applovin(engine::Behaviour& timer) : timer_(timer) {
    adsNetwork = AdsNetwork::Applovin;
}

std::string Applovin::GetIdAds(AdsType adsType, AdditionAdsType additionType) {
    const auto& keys = AdsConfig::AdsKeyAndroid();
    auto it = keys.find({AdsNetwork::Applovin, adsType, additionType});
    // A combination missing from the table gives an empty id rather than an error.
    return it == keys.end() ? std::string{} : it->second;
}

// The exponent is capped, so attempt 1 waits 2 seconds, attempt 3 waits 8, and attempt 6 and all
// later ones wait 64.
float Applovin::RetryDelay(int attempts) {
    return std::pow(2.0f, static_cast<float>(std::min(kMaxRetryExponent, attempts)));
}

void Applovin::Init() {
    Sdk().SetSdkKey(AdsConfig::SdkKey());
    Sdk().Initialize([this] { OnSdkReady(); });
}

void Applovin::OnSdkReady() {
    engine::Log::Info("ads: mediation SDK is ready");
    InitializeOpenapp(AdditionAdsType::General);
    InitializeRewardedAds(AdditionAdsType::General);
    InitializeInterstitialAds(AdditionAdsType::General);
}

// The id is taken by value because the coroutine resumes long after its caller has returned, when
// a reference would dangle.
engine::Routine Applovin::LoadAfter(float seconds, Format format, std::string adUnit) {
    co_await engine::WaitSeconds(seconds);
    Sdk().Load(format, adUnit);
}

void Applovin::InitializeInterstitialAds(AdditionAdsType additionType) {
    std::string id = GetIdAds(AdsType::Interstitial, additionType);
    if (additionType == AdditionAdsType::General) {
        AdMediation::Events& on = Sdk().events(Format::Interstitial);
        // The handlers go in before the first load below, so that its result finds them. A success
        // sets the count back to zero, and the next run of failures starts again from the shortest
        // delay.
        on.loaded = For(id, [this] {
            engine::Log::Info("Interstitial loaded");
            interstitialRetryAttempt = 0;
        });
        on.loadFailed = For(id, [this, id](AdMediation::ErrorCode code) {
            // Counted before the delay is worked out, so the first retry waits 2 seconds and not
            // 1.
            ++interstitialRetryAttempt;
            engine::Log::Info(ErrorText("Interstitial failed to load", code));
            timer_.StartRoutine(LoadAfter(RetryDelay(interstitialRetryAttempt), Format::Interstitial, id));
        });
        on.displayFailed = For(id, [id](AdMediation::ErrorCode) { Sdk().Load(Format::Interstitial, id); });
        on.hidden = For(id, [this, id] {
            // The callback stays stored after the call; a later show that passes the pacing check
            // replaces it, possibly with an empty one.
            if (callbackInterstitialClose) callbackInterstitialClose();
            Sdk().Load(Format::Interstitial, id);
        });
        on.revenuePaid = For(id, [](const AdMediation::AdInfo& info) {
            engine::Log::Info("Interstitial revenue paid");
            Report(info);
        });
    }
    Sdk().Load(Format::Interstitial, id);
}

void Applovin::InitializeRewardedAds(AdditionAdsType additionType) {
    std::string id = GetIdAds(AdsType::RewardVideo, additionType);
    if (additionType == AdditionAdsType::General) {
        AdMediation::Events& on = Sdk().events(Format::Rewarded);
        on.loaded = For(id, [this] {
            engine::Log::Info("Rewarded ad loaded");
            rewardedRetryAttempt = 0;
        });
        on.loadFailed = For(id, [this, id](AdMediation::ErrorCode code) {
            ++rewardedRetryAttempt;
            engine::Log::Info(ErrorText("Rewarded ad failed to load", code));
            timer_.StartRoutine(LoadAfter(RetryDelay(rewardedRetryAttempt), Format::Rewarded, id));
        });
        on.displayFailed = For(id, [id](AdMediation::ErrorCode code) {
            engine::Log::Info(ErrorText("Rewarded ad failed to display", code));
            Sdk().Load(Format::Rewarded, id);
        });
        on.hidden = For(id, [id] {
            engine::Log::Info("Rewarded ad dismissed");
            Sdk().Load(Format::Rewarded, id);
        });
        // The game's reward callback runs from this event alone. Closing the ad raises hidden,
        // which only loads the next one, so a dismissal by itself grants nothing.
        on.rewardReceived = For(id, [this] {
            if (callbackRewardvideoDone) callbackRewardvideoDone();
            engine::Log::Info("Rewarded ad received reward");
        });
        on.revenuePaid = For(id, [](const AdMediation::AdInfo& info) {
            engine::Log::Info("Rewarded ad revenue paid");
            Report(info);
        });
    }
    Sdk().Load(Format::Rewarded, id);
}

// Has no retry timer: after a failed load, the next ShowOpenApp finds nothing ready and asks
// again.
void Applovin::InitializeOpenapp(AdditionAdsType additionType) {
    std::string id = GetIdAds(AdsType::OpenApp, additionType);
    AdMediation::Events& on = Sdk().events(Format::AppOpen);
    on.hidden = For(id, [id] { Sdk().Load(Format::AppOpen, id); });
    on.revenuePaid = For(id, [](const AdMediation::AdInfo& info) {
        engine::Log::Info("Open ad revenue paid");
        Report(info);
    });
    Sdk().Load(Format::AppOpen, id);
}

void Applovin::InitializeBannerAds(AdditionAdsType additionType) {
    if (additionType != AdditionAdsType::General) return;
    std::string id = GetIdAds(AdsType::Banner, additionType);
    AdMediation::Events& on = Sdk().events(Format::Banner);
    on.loaded = For(id, [] { engine::Log::Info("Banner ad loaded"); });
    on.loadFailed = For(id, [](AdMediation::ErrorCode code) {
        engine::Log::Info(ErrorText("Banner ad failed to load", code));
    });
    on.clicked = For(id, [] {
        // A click may take the player out of the app, so the return is put down to an ad and
        // brings no app-open ad.
        AdsMgr::causeLeaveGame = CauseLeaveGame::ShowAds;
        engine::Log::Info("Banner ad clicked");
    });
    on.revenuePaid = For(id, [](const AdMediation::AdInfo& info) {
        engine::Log::Info("Banner ad revenue paid");
        Report(info);
    });
    Sdk().CreateBanner(id);
    // IsBannerLoaded answers from this flag, so it means that a banner was created, not that its
    // content has arrived.
    isBannerRequested = true;
}

float Applovin::GetBannerHeight() const {
    // The height scales with density relative to 160: the factor is 1 here, and a density of 320
    // would double the result.
    return kScreenDpi / 160.0f * AdMediation::AdaptiveBannerHeight();
}

void Applovin::RequestInterstitial(AdditionAdsType additionType) {
    Sdk().Load(Format::Interstitial, GetIdAds(AdsType::Interstitial, additionType));
}

void Applovin::RequestRewardvideo(AdditionAdsType additionType) {
    Sdk().Load(Format::Rewarded, GetIdAds(AdsType::RewardVideo, additionType));
}

void Applovin::ShowBanner(AdditionAdsType additionType) {
    Sdk().ShowBanner(GetIdAds(AdsType::Banner, additionType));
}

void Applovin::HideBanner(AdditionAdsType additionType) {
    Sdk().HideBanner(GetIdAds(AdsType::Banner, additionType));
}

void Applovin::ShowInterstitial(AdditionAdsType additionType,
                                std::function<void()> callbackInterClose) {
    // Before any show the stored time is hugely negative, so the first request passes. After a
    // show at 100, one at 130 is refused and one at 160 is allowed. A refused call leaves the
    // stored callback as it was.
    if (engine::Time::time - lastTimeShowInter < AdsConfig::Interstitial_Delay) return;
    callbackInterstitialClose = std::move(callbackInterClose);
    if (!IsInterstitialLoaded(additionType)) return;
    AdsMgr::causeLeaveGame = CauseLeaveGame::ShowAds;
    lastTimeShowInter = engine::Time::time;
    Sdk().Show(Format::Interstitial, GetIdAds(AdsType::Interstitial, additionType));
}

void Applovin::ShowRewardvideo(AdditionAdsType additionType,
                               std::function<void()> callbackrewardDone) {
    // With a delay of 0 this holds nothing back as long as game time does not run backwards.
    if (engine::Time::time - lastTimeShowReward < AdsConfig::RewardVideo_Delay) return;
    callbackRewardvideoDone = std::move(callbackrewardDone);
    if (!IsRewardVideoLoaded(additionType)) return;
    AdsMgr::causeLeaveGame = CauseLeaveGame::ShowAds;
    Sdk().Show(Format::Rewarded, GetIdAds(AdsType::RewardVideo, additionType));
    lastTimeShowReward = engine::Time::time;
}

// Not subject to the interstitial delay itself. With nothing ready it only starts a load, so the
// ad can serve a later return.
void Applovin::ShowOpenApp(AdditionAdsType additionType) {
    std::string id = GetIdAds(AdsType::OpenApp, additionType);
    if (!IsOpenAppLoaded(additionType)) {
        Sdk().Load(Format::AppOpen, id);
        return;
    }
    AdsMgr::causeLeaveGame = CauseLeaveGame::ShowAds;
    Sdk().Show(Format::AppOpen, id);
    // Restarts the interstitial clock, so no interstitial follows within 60 seconds of an app-open
    // ad.
    lastTimeShowInter = engine::Time::time;
}

bool Applovin::IsInterstitialLoaded(AdditionAdsType additionType) {
    return Sdk().IsReady(Format::Interstitial, GetIdAds(AdsType::Interstitial, additionType));
}

bool Applovin::IsRewardVideoLoaded(AdditionAdsType additionType) {
    return Sdk().IsReady(Format::Rewarded, GetIdAds(AdsType::RewardVideo, additionType));
}

bool Applovin::IsOpenAppLoaded(AdditionAdsType additionType) {
    return Sdk().IsReady(Format::AppOpen, GetIdAds(AdsType::OpenApp, additionType));
}
