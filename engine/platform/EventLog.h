#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Analytics and attribution on a machine without those services: each event is appended as
// one JSON line to a file of the data folder, so that a run's events can be read back.
class EventLog {
public:
    explicit EventLog(std::string fileName) : fileName_(std::move(fileName)) {}

    // False (and logged once) when the file cannot be written.
    bool Write(const nlohmann::json& event);
    // How many events this log has written in this run.
    int written() const { return written_; }
    const std::string& fileName() const { return fileName_; }

private:
    std::string fileName_;
    int written_ = 0;
    bool failed_ = false;
};

}  // namespace engine
