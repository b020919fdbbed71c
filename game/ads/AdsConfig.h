#pragma once

#include <map>
#include <string>
#include <tuple>

#include "game/ads/AdsTypes.h"

// The mediation SDK's key, the ad unit identifiers and the pacing. The key and the
// identifiers are build settings, never written in the code.
struct AdsConfig {
    using AdsKey = std::tuple<AdsNetwork, AdsType, AdditionAdsType>;

    static const std::string& SdkKey();
    static const std::map<AdsKey, std::string>& AdsKeyAndroid();

    // The shortest time between two full-screen ads, game seconds.
    static constexpr float Interstitial_Delay = 60;
    static constexpr float RewardVideo_Delay = 0;
};
