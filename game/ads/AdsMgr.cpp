/*
 * Routes the game's ad calls to the network object registered for them and ties the mediation SDK
 * to the life of one manager. Awake picks that manager, resets the SDK, then registers and starts
 * the network; Update drives the SDK's clock. The static causeLeaveGame links showing to resuming:
 * a network sets it before an ad covers the game, and the next resume reads and clears it.
 */
#include "game/ads/AdsMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AdMediation.h"
#include "game/ads/AnalyticsLogMgr.h"
#include "game/ads/Applovin.h"

ENGINE_REGISTER_COMPONENT(AdsMgr, "AdsMgr")

void AdsMgr::Awake() {
    // The first one stays for the whole run; a reloaded scene's copy goes.
    if (AdsMgr* first = instance(); first && first != this) {
        // A later copy never becomes instance(), so the checks in the other engine callbacks keep
        // it from touching the shared SDK.
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance_ = this;
    gameObject()->DontDestroyOnLoad();
    // A new front starts a fresh SDK: no event may reach the networks of one that has gone.
    engine::AdMediation::Get().Reset();
    engine::AdMediation::Get().settings().overlayTemplate = kOverlayTemplate;
    // The network must be in the map before InitAds, which looks it up there; it gets this manager
    // to run its retry delays.
    dictAdsNetwork[AdsNetwork::Applovin] = std::make_unique<Applovin>(*this);
    InitAds(AdsNetwork::Applovin);
}

// The SDK's handlers point into the networks this object owns, so they must not outlive it. A
// discarded copy leaves the SDK running.
void AdsMgr::OnDestroy() {
    if (instance() == this) engine::AdMediation::Get().Reset();
}

void AdsMgr::Start() {
    if (instance() == this) AnalyticsLogMgr::LogEvent("EnterGame");
}

void AdsMgr::Update() {
    if (instance() == this) engine::AdMediation::Get().Tick(engine::Time::deltaTime);
}

// Acts on resume only. The cause is cleared after each return, so an ad excuses just one: coming
// back from an ad shows nothing, while the next return from elsewhere asks for an app-open ad.
void AdsMgr::OnApplicationPause(bool paused) {
    if (paused || instance() != this) return;
    if (causeLeaveGame == CauseLeaveGame::None)
        ShowAds(AdsNetwork::Applovin, AdsType::OpenApp, AdditionAdsType::General);
    causeLeaveGame = CauseLeaveGame::None;
}

BaseAds* AdsMgr::network(AdsNetwork network) const {
    auto it = dictAdsNetwork.find(network);
    return it == dictAdsNetwork.end() ? nullptr : it->second.get();
}

void AdsMgr::ShowAds(AdsNetwork network, AdsType type, AdditionAdsType additionType,
                     std::function<void()> callbackReward, std::function<void()> callinterClose) {
    // The parameter hides the method of the same name, hence the explicit this. An unregistered
    // network gives null and the call is dropped, callbacks included.
    BaseAds* ads = this->network(network);
    if (!ads) return;
    switch (type) {
        case AdsType::Banner: ads->ShowBanner(additionType); break;
        case AdsType::Interstitial: ads->ShowInterstitial(additionType, std::move(callinterClose)); break;
        case AdsType::RewardVideo: ads->ShowRewardvideo(additionType, std::move(callbackReward)); break;
        case AdsType::OpenApp: ads->ShowOpenApp(additionType); break;
    }
}

void AdsMgr::RequestAds(AdsNetwork network, AdsType type, AdditionAdsType additionType) {
    BaseAds* ads = this->network(network);
    if (!ads) return;
    switch (type) {
        case AdsType::Banner: ads->RequestBanner(additionType); break;
        case AdsType::Interstitial: ads->RequestInterstitial(additionType); break;
        case AdsType::RewardVideo: ads->RequestRewardvideo(additionType); break;
        // Nothing is requested here, because ShowOpenApp itself loads an ad when none is ready.
        case AdsType::OpenApp: break;
    }
}

void AdsMgr::HideBanner(AdsNetwork network, AdditionAdsType additionType) {
    if (BaseAds* ads = this->network(network)) ads->HideBanner(additionType);
}

bool AdsMgr::CheckAdsLoaded(AdsNetwork network, AdsType type, AdditionAdsType additionType) {
    BaseAds* ads = this->network(network);
    if (!ads) return false;
    switch (type) {
        case AdsType::Banner: return ads->IsBannerLoaded(additionType);
        case AdsType::Interstitial: return ads->IsInterstitialLoaded(additionType);
        case AdsType::RewardVideo: return ads->IsRewardVideoLoaded(additionType);
        case AdsType::OpenApp: return ads->IsOpenAppLoaded(additionType);
    }
    // Reached only by a value outside the enumeration.
    return false;
}

void AdsMgr::InitAds(AdsNetwork network) {
    if (BaseAds* ads = this->network(network)) ads->Init();
}

// Passes no close callback, so an empty one is stored if the pacing lets the call through; the
// hidden handler checks for that.
void AdsMgr::RequestInterstitialAtBreak() {
    if (AdsMgr* ads = instance())
        ads->ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General);
}
