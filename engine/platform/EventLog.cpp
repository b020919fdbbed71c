/*
 * Each write opens, flushes and closes the file itself, so no handle or buffered line outlives the
 * call.
 */
#include "engine/platform/EventLog.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"

namespace engine {

bool EventLog::Write(const nlohmann::json& event) {
    auto path = DataFolder::PathOf(fileName_);
    bool ok = false;
    if (path && !DataFolder::Get().empty()) {
        std::ofstream out(*path, std::ios::app);
        out << event.dump() << '\n';
        // Flushing before the test makes a failed open, insertion or flush all yield false.
        ok = static_cast<bool>(out.flush());
    }
    if (ok) {
        ++written_;
    } else if (!failed_) {
        failed_ = true;
        Log::Warning("event log: cannot write " + fileName_);
    }
    return ok;
}

}  // namespace engine
