/*
 * Writes game events and ad revenue as JSON records through two event logs. Each log is created on
 * its first use and then kept, so all later records go through the same object.
 */
#include "game/ads/AnalyticsLogMgr.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/EventLog.h"

namespace {

engine::EventLog& Analytics() {
    static engine::EventLog log{std::string(AnalyticsLogMgr::kAnalyticsFile)};
    return log;
}

engine::EventLog& Attribution() {
    static engine::EventLog log{std::string(AnalyticsLogMgr::kAttributionFile)};
    return log;
}

}  // namespace

void AnalyticsLogMgr::LogEvent(std::string_view name) {
    Analytics().Write({{"event", name}, {"time", engine::Time::time}});
}

// The record is built once, so both logs receive the same time and amount.
void AnalyticsLogMgr::ReportAdRevenue(const engine::AdMediation::AdInfo& info) {
    nlohmann::json event = {{"event", "ad_revenue"},     {"time", engine::Time::time},
                            {"adUnit", info.adUnitIdentifier}, {"format", info.format},
                            {"network", info.networkName},   {"revenue", info.revenue},
                            {"currency", "USD"}};
    Analytics().Write(event);
    Attribution().Write(event);
}
