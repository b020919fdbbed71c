#pragma once

#include <functional>

#include "game/ads/AdsTypes.h"

// One ad network as the game sees it. The base does nothing and has nothing loaded, apart
// from keeping the callbacks a show is given.
class BaseAds {
public:
    virtual ~BaseAds() = default;

    std::function<void()> callbackRewardvideoDone;
    std::function<void()> callbackInterstitialClose;
    AdsNetwork adsNetwork = AdsNetwork::Admob;

    virtual void Init() {}
    virtual void RequestBanner(AdditionAdsType) {}
    virtual void RequestInterstitial(AdditionAdsType) {}
    virtual void RequestRewardvideo(AdditionAdsType) {}
    virtual void ShowBanner(AdditionAdsType) {}
    virtual void HideBanner(AdditionAdsType) {}
    virtual void ShowInterstitial(AdditionAdsType, std::function<void()> callbackInterClose) {
        callbackInterstitialClose = std::move(callbackInterClose);
    }
    virtual void ShowRewardvideo(AdditionAdsType, std::function<void()> callbackrewardDone) {
        callbackRewardvideoDone = std::move(callbackrewardDone);
    }
    virtual void ShowOpenApp(AdditionAdsType) {}
    virtual bool IsBannerLoaded(AdditionAdsType) { return false; }
    virtual bool IsInterstitialLoaded(AdditionAdsType) { return false; }
    virtual bool IsRewardVideoLoaded(AdditionAdsType) { return false; }
    virtual bool IsOpenAppLoaded(AdditionAdsType) { return false; }
};
