// The ads' part of the state dump: whether the SDK is up, each format's loads and shows, the
// ad on screen, and the game time of the last full-screen ad.
#include "game/ads/AdsDumpSection.h"

#include "game/frame/StateDump.h"
#include "engine/platform/AdMediation.h"
#include "game/ads/AdsMgr.h"
#include "game/ads/Applovin.h"

namespace {

nlohmann::ordered_json Ads() {
    using Format = engine::AdMediation::Format;
    const engine::AdMediation& sdk = engine::AdMediation::Get();
    auto counts = [&](Format format) {
        engine::AdMediation::Counts c = sdk.counts(format);
        return nlohmann::ordered_json{{"loaded", c.loaded}, {"shown", c.shown}};
    };
    nlohmann::ordered_json ads = {{"sdkReady", sdk.initialized()},
                                  {"interstitial", counts(Format::Interstitial)},
                                  {"rewarded", counts(Format::Rewarded)},
                                  {"appOpen", counts(Format::AppOpen)},
                                  {"showing", sdk.showing()}};
    AdsMgr* front = AdsMgr::instance();
    auto* applovin =
        front ? dynamic_cast<Applovin*>(front->network(AdsNetwork::Applovin)) : nullptr;
    ads["lastFullScreen"] = applovin && applovin->lastTimeShowInter > Applovin::kNeverShown
                                ? nlohmann::ordered_json(applovin->lastTimeShowInter)
                                : nlohmann::ordered_json(nullptr);
    return ads;
}

}  // namespace

void AddAdsDumpSection() {
    StateDump::AddSection("ads", Ads);
}
