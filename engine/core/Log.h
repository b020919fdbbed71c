#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The engine's one log. Lines go to stderr at or above the print level; tests capture them.
class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
    static void Info(std::string_view m) { Write(LogLevel::Info, m); }
    static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    static void Error(std::string_view m) { Write(LogLevel::Error, m); }

    static void SetPrintLevel(LogLevel level);
    static LogLevel PrintLevel();
    static int ErrorCount();
    static const char* LevelName(LogLevel level);
};

// Records every line written while it lives (nested captures each see all lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view text, LogLevel level) const;
    int Count(LogLevel level) const;

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
