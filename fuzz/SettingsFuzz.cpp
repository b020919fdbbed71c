// A settings file as the store opens it. Whatever it holds, the store opens, and what it then
// saves opens again without a complaint.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

std::string Folder() {
    static const std::string folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("borvale_fuzz_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string file = Folder() + "/settings.json";
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    {
        engine::SettingsStore store(file);
        store.SetInt("fuzzMarker", 1);
        if (!store.Save()) std::abort();
    }
    engine::LogCapture log;
    engine::SettingsStore again(file);
    if (log.Count(engine::LogLevel::Error) != 0 || again.GetInt("fuzzMarker") != 1) std::abort();
    return 0;
}
