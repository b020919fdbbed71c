/*
 * Plays the life of full-screen ads and banners on ticked time, in one shared instance. Initialize
 * arms a start countdown, and until it ends Load does nothing; after that Load starts a countdown
 * per format and unit, which Finish turns into a loaded or a failed event. Show spends a loaded ad
 * and opens the overlay, and Close, called directly or by the overlay's button, ends it. Banners
 * skip the countdowns.
 */
#include "engine/platform/AdMediation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Button.h"

namespace engine {

namespace {

const char* FormatName(AdMediation::Format format) {
    switch (format) {
        case AdMediation::Format::Interstitial: return "INTER";
        case AdMediation::Format::Rewarded: return "REWARDED";
        case AdMediation::Format::AppOpen: return "APPOPEN";
        case AdMediation::Format::Banner: return "BANNER";
    }
    return "";
}

template <class... A, class... B>
void Raise(const std::function<void(A...)>& handler, B&&... args) {
    // Events without a handler are skipped; calling an empty std::function would throw.
    if (handler) handler(std::forward<B>(args)...);
}

}  // namespace

std::string_view AdMediation::ErrorName(ErrorCode code) {
    switch (code) {
        case ErrorCode::NoFill: return "NoFill";
        case ErrorCode::NetworkTimeout: return "NetworkTimeout";
        case ErrorCode::NoConnection: return "NoNetwork";
    }
    return "Unspecified";
}

AdMediation& AdMediation::Get() {
    static AdMediation sdk;
    return sdk;
}

void AdMediation::Initialize(std::function<void()> onReady) {
    onReady_ = std::move(onReady);
    // A negative startLeft_ means no countdown is running. A second call during the delay swaps
    // the callback but does not restart the clock.
    if (settings_.serving && !initialized_ && startLeft_ < 0) startLeft_ = settings_.startDelay;
}

void AdMediation::Load(Format format, const std::string& adUnit) {
    if (!initialized_) return;
    Key key{format, adUnit};
    // A repeated request neither reloads a ready ad nor resets a running delay.
    if (loaded_[key] || loading_.contains(key)) return;
    loading_[key] = settings_.loadDelay;
}

bool AdMediation::IsReady(Format format, const std::string& adUnit) const {
    auto it = loaded_.find({format, adUnit});
    return it != loaded_.end() && it->second;
}

void AdMediation::Show(Format format, const std::string& adUnit) {
    Key key{format, adUnit};
    Events& on = events_[format];
    if (showing_ || !IsReady(format, adUnit)) {
        Raise(on.displayFailed, adUnit, ErrorCode::NoFill);
        return;
    }
    // Spent before the handlers run, so one that calls Load can queue the next ad at once.
    loaded_[key] = false;
    ++counts_[format].shown;
    // Must be set before ShowOverlay, which stores the overlay in it.
    showing_ = Showing{key, {}};
    ShowOverlay();
    Raise(on.displayed, adUnit);
    Raise(on.revenuePaid, adUnit,
          AdInfo{adUnit, FormatName(format), "Stand-in", settings_.revenuePerAd});
}

void AdMediation::ShowOverlay() {
    if (settings_.overlayTemplate.empty()) return;
    GameObject* overlay = Instantiate(settings_.overlayTemplate);
    if (!overlay) return;
    overlay->DontDestroyOnLoad();
    showing_->overlay = overlay;
    if (GameObject* close = overlay->FindInChildren("AdCloseButton"))
        if (auto* button = close->GetComponent<Button>())
            button->onClick().AddListener([] { AdMediation::Get().Close(); });
}

void AdMediation::Close() {
    if (!showing_) return;
    // Taken out and cleared before the events, so a handler may already show another ad.
    Showing shown = std::move(*showing_);
    showing_.reset();
    if (GameObject* overlay = shown.overlay.get()) GameObject::Destroy(overlay);
    Events& on = events_[shown.key.format];
    if (shown.key.format == Format::Rewarded) Raise(on.rewardReceived, shown.key.adUnit);
    Raise(on.hidden, shown.key.adUnit);
}

void AdMediation::Click() {
    if (showing_) Raise(events_[showing_->key.format].clicked, showing_->key.adUnit);
}

void AdMediation::CreateBanner(const std::string& adUnit) {
    loaded_[{Format::Banner, adUnit}] = true;
    Raise(events_[Format::Banner].loaded, adUnit);
}

void AdMediation::ShowBanner(const std::string& adUnit) {
    bannerShown_ = IsReady(Format::Banner, adUnit);
}

void AdMediation::HideBanner(const std::string&) {
    bannerShown_ = false;
}

void AdMediation::Tick(float seconds) {
    // Dropping below zero also returns the countdown to idle, so it fires once. From 0.5 with
    // ticks of 0.25 it goes 0.25, 0, -0.25 and ends on the third tick.
    if (startLeft_ >= 0 && (startLeft_ -= seconds) < 0) {
        initialized_ = true;
        if (onReady_) onReady_();
    }
    for (auto it = loading_.begin(); it != loading_.end();) {
        if ((it->second -= seconds) > 0) {
            ++it;
            continue;
        }
        // Copied and erased before Finish, so a handler for a failed load can request the same ad
        // again without it counting as pending.
        Key key = it->first;
        it = loading_.erase(it);
        Finish(key);
    }
}

// A load ends loaded or failed; failures come from a fixed sequence, so runs repeat.
void AdMediation::Finish(const Key& key) {
    // The top 24 bits become a number from 0 up to but not including 1, so a rate of 0 never fails
    // and a rate of 1 fails each time. From draws_ = 0 the first draw is about 0.236, so a rate of
    // 0.25 fails the first load.
    draws_ = draws_ * 1664525u + 1013904223u;
    float draw = static_cast<float>(draws_ >> 8) / static_cast<float>(1u << 24);
    Events& on = events_[key.format];
    if (draw < settings_.failureRate) {
        Raise(on.loadFailed, key.adUnit, ErrorCode::NoFill);
        return;
    }
    loaded_[key] = true;
    ++counts_[key.format].loaded;
    Raise(on.loaded, key.adUnit);
}

AdMediation::Counts AdMediation::counts(Format format) const {
    auto it = counts_.find(format);
    return it == counts_.end() ? Counts{} : it->second;
}

void AdMediation::Reset() {
    // An ad on screen goes without a hidden or reward event.
    if (showing_)
        if (GameObject* overlay = showing_->overlay.get()) GameObject::Destroy(overlay);
    showing_.reset();
    startLeft_ = -1;
    initialized_ = false;
    onReady_ = nullptr;
    events_.clear();
    loading_.clear();
    loaded_.clear();
    counts_.clear();
    bannerShown_ = false;
    draws_ = 0;
}

}  // namespace engine
