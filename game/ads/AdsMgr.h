#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/ads/AdsTypes.h"
#include "game/ads/BaseAds.h"

// The game's front to the ad networks, kept for the whole run: it starts the networks, shows
// and requests ads for the game's callers, and shows an app-open ad when the player comes
// back to the app from anything but an ad.
class AdsMgr : public engine::Behaviour {
public:
    const char* TypeName() const override { return "AdsMgr"; }
    void Read(const engine::Json&, engine::TemplateContext&) {}

    // The overlay the stand-in SDK shows while an ad is on screen.
    static constexpr const char* kOverlayTemplate = "UIResources/AdOverlay";

    static AdsMgr* instance() { return instance_.get(); }
    static inline CauseLeaveGame causeLeaveGame = CauseLeaveGame::None;
    std::map<AdsNetwork, std::unique_ptr<BaseAds>> dictAdsNetwork;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void ShowAds(AdsNetwork network, AdsType type, AdditionAdsType additionType,
                 std::function<void()> callbackReward = {},
                 std::function<void()> callinterClose = {});
    void RequestAds(AdsNetwork network, AdsType type, AdditionAdsType additionType);
    void HideBanner(AdsNetwork network, AdditionAdsType additionType);
    bool CheckAdsLoaded(AdsNetwork network, AdsType type, AdditionAdsType additionType);
    void ReloadBanner(AdsNetwork, AdditionAdsType) {}
    void InitAds(AdsNetwork network);

    BaseAds* network(AdsNetwork network) const;

    // The game's one request: an interstitial at a natural break, when the pacing allows.
    static void RequestInterstitialAtBreak();

private:
    static inline engine::Ref<AdsMgr> instance_;
};
