// Scenario script text as the runner reads it: every line is a command with checked values,
// or the reason it is not one.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto commands = ParseScenario(text, &error);
    if (!commands && error.empty()) std::abort();
    return 0;
}
