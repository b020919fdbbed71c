/*
 * Supplies the ad network with its SDK key and the table of ad unit identifiers, both taken from
 * build macros. Each accessor builds its value on the first call and returns a reference to the
 * same static object from then on, so callers may keep it.
 */
#include "game/ads/AdsConfig.h"

#ifndef BORVALE_ADS_SDK_KEY
#error "BORVALE_ADS_SDK_KEY comes from the build settings"
#endif

const std::string& AdsConfig::SdkKey() {
    static const std::string key = BORVALE_ADS_SDK_KEY;
    return key;
}

// A key is the triple of network, ad type and placement, so one ad type can have a row per
// network.
const std::map<AdsConfig::AdsKey, std::string>& AdsConfig::AdsKeyAndroid() {
    using enum AdsType;
    constexpr auto kApplovin = AdsNetwork::Applovin;
    constexpr auto kAdmob = AdsNetwork::Admob;
    constexpr auto kGeneral = AdditionAdsType::General;
    static const std::map<AdsKey, std::string> keys = {
        {{kApplovin, Banner, kGeneral}, BORVALE_ADS_BANNER_UNIT},
        {{kApplovin, Interstitial, kGeneral}, BORVALE_ADS_INTERSTITIAL_UNIT},
        {{kApplovin, RewardVideo, kGeneral}, BORVALE_ADS_REWARDED_UNIT},
        {{kApplovin, OpenApp, kGeneral}, BORVALE_ADS_APP_OPEN_UNIT},
        // Never registered; kept so that the table has every network's row.
        {{kAdmob, Banner, kGeneral}, ""},
        {{kAdmob, Interstitial, kGeneral}, ""},
        {{kAdmob, RewardVideo, kGeneral}, ""},
        {{kAdmob, OpenApp, kGeneral}, ""},
    };
    return keys;
}
