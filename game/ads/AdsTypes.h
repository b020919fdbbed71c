#pragma once

enum class AdsNetwork : int { Admob = 0, Applovin = 1 };
enum class AdsType : int { Banner = 0, Interstitial = 1, RewardVideo = 2, OpenApp = 3 };
// One placement per ad type.
enum class AdditionAdsType : int { General = 0 };
// Why the app last lost the foreground.
enum class CauseLeaveGame : int { None = 0, ShowAds = 1, Other = 2 };
