/*
 * Hands each message to the live captures and, at or above the print level, to stderr. Errors are
 * counted whatever the print level. Captures join a shared list when built and leave it when
 * destroyed; the list, the level and the count have no lock, so calls must not overlap between
 * threads.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

LogLevel gPrintLevel = LogLevel::Info;
int gErrorCount = 0;
// Built on first use, so a message or capture during the set-up of other statics finds a ready
// list.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) ++gErrorCount;
    for (LogCapture* c : Captures()) c->entries_.push_back({level, std::string(message)});
    if (level >= gPrintLevel) {
        // The precision carries the length because a string_view need not end in a zero byte.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
}

void Log::SetPrintLevel(LogLevel level) { gPrintLevel = level; }
LogLevel Log::PrintLevel() { return gPrintLevel; }
int Log::ErrorCount() { return gErrorCount; }

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture() {
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
