#pragma once

#include <string_view>

#include "engine/platform/AdMediation.h"

// The analytics and attribution services: named game events, and the revenue of every ad
// shown, reported to both.
class AnalyticsLogMgr {
public:
    // The files of the data folder the two services write to.
    static constexpr std::string_view kAnalyticsFile = "analytics.jsonl";
    static constexpr std::string_view kAttributionFile = "attribution.jsonl";

    static void LogEvent(std::string_view name);
    static void ReportAdRevenue(const engine::AdMediation::AdInfo& info);
};
