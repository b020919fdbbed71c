#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

// A stand-in for an ad-mediation SDK on a machine that has none: it starts after a delay,
// "loads" ads by unit identifier after a delay of their own (failing at a set rate), shows a
// loaded one as a full-screen overlay with a close button, and raises the events a real SDK
// raises, revenue included. Its clock is the time its owner ticks it with.
class AdMediation {
public:
    enum class Format { Interstitial, Rewarded, AppOpen, Banner };
    enum class ErrorCode { NoFill = 204, NetworkTimeout = -1001, NoConnection = -1009 };
    static std::string_view ErrorName(ErrorCode code);

    // What a shown ad earned, as the SDK reports it.
    struct AdInfo {
        std::string adUnitIdentifier;
        std::string format;
        std::string networkName;
        double revenue = 0;
    };

    // The SDK's events for one format; each handler gets the ad unit it concerns.
    struct Events {
        std::function<void(const std::string&)> loaded;
        std::function<void(const std::string&, ErrorCode)> loadFailed;
        std::function<void(const std::string&, ErrorCode)> displayFailed;
        std::function<void(const std::string&)> displayed;
        std::function<void(const std::string&)> clicked;
        std::function<void(const std::string&)> hidden;
        std::function<void(const std::string&)> rewardReceived;
        std::function<void(const std::string&, const AdInfo&)> revenuePaid;
    };

    struct Settings {
        // Off, the SDK never starts, so no ad loads or shows: scripted runs and tests stay
        // free of overlays unless they ask for them.
        bool serving = false;
        float startDelay = 0.5f;
        float loadDelay = 1.5f;
        // Share of loads that fail, 0..1.
        float failureRate = 0;
        double revenuePerAd = 0.002;
        // The overlay shown while an ad is on screen; it must hold a button "AdCloseButton".
        // Without one, ads show and close only through Close().
        std::string overlayTemplate;
    };

    static AdMediation& Get();

    Settings& settings() { return settings_; }
    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    const std::string& sdkKey() const { return sdkKey_; }
    void Initialize(std::function<void()> onReady);
    bool initialized() const { return initialized_; }
    Events& events(Format format) { return events_[format]; }

    void Load(Format format, const std::string& adUnit);
    bool IsReady(Format format, const std::string& adUnit) const;
    // Shows a loaded ad (a display failure event otherwise) until Close().
    void Show(Format format, const std::string& adUnit);
    // The player closes the ad on screen: a rewarded ad pays its reward first.
    void Close();
    // The player taps the ad on screen.
    void Click();
    bool showing() const { return showing_.has_value(); }
    // Loads completed and ads shown in this run, per format.
    struct Counts {
        int loaded = 0;
        int shown = 0;
    };
    Counts counts(Format format) const;

    void CreateBanner(const std::string& adUnit);
    void ShowBanner(const std::string& adUnit);
    void HideBanner(const std::string& adUnit);
    bool bannerShown() const { return bannerShown_; }
    // The adaptive banner's height in density-independent points.
    static float AdaptiveBannerHeight() { return 50; }

    // Advances the start and the loads by `seconds`.
    void Tick(float seconds);
    // Back to a fresh SDK: nothing started, loaded or shown, no handlers; settings kept.
    void Reset();

private:
    struct Key {
        Format format;
        std::string adUnit;
        auto operator<=>(const Key&) const = default;
    };
    struct Showing {
        Key key;
        Ref<GameObject> overlay;
    };

    void Finish(const Key& key);
    void ShowOverlay();

    Settings settings_;
    std::string sdkKey_;
    std::function<void()> onReady_;
    float startLeft_ = -1;
    bool initialized_ = false;
    std::map<Format, Events> events_;
    std::map<Key, float> loading_;
    std::map<Key, bool> loaded_;
    std::map<Format, Counts> counts_;
    std::optional<Showing> showing_;
    bool bannerShown_ = false;
    unsigned draws_ = 0;
};

}  // namespace engine
