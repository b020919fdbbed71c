#include "engine/store/SettingsStore.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/TextFile.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The double whose shortest text is the float's shortest text, so the file shows 70.3 rather
// than 70.30000305175781 and still reads back to the very same float.
double ShortestDouble(float f) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, f);
    if (ec != std::errc{}) return f;
    *end = '\0';
    double d = std::strtod(text, nullptr);
    return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

// A value as the store keeps it, or nullopt for one it cannot hold: null, a list, an object, a
// number beyond int or float.
std::optional<std::variant<int, float, std::string>> FromJson(const Json& v) {
    if (v.is_number_integer()) {
        bool fits = v.is_number_unsigned()
                        ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                        : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                              v.get<int64_t>() <= std::numeric_limits<int>::max();
        if (fits) return static_cast<int>(v.get<int64_t>());
    } else if (v.is_number_float()) {
        if (float f = static_cast<float>(v.get<double>()); std::isfinite(f)) return f;
    } else if (v.is_string()) {
        return v.get<std::string>();
    }
    return std::nullopt;
}

// Enough of a bad value to recognise it in the log.
std::string Excerpt(const Json& v) {
    std::string text = v.dump();
    return text.size() > 60 ? text.substr(0, 60) + "..." : text;
}

}  // namespace

SettingsStore::SettingsStore(std::string file) : file_(std::move(file)) {
    Load();
    HookFrameEnd();
}

SettingsStore::~SettingsStore() {
    Save();
}

SettingsStore& SettingsStore::Main() {
    // Never destroyed: a save from a static destructor could run after the log is gone. The
    // frame-end hook and the app's quit path save it instead.
    static SettingsStore* store = new SettingsStore(DataFolder::Get() + "/settings.json");
    return *store;
}

void SettingsStore::Load() {
    // Left by a save that was killed halfway; the file itself is whole either way.
    if (int stale = RemoveStaleTemporaries(file_); stale > 0)
        Log::Info("settings: removed " + std::to_string(stale) + " unfinished save(s) of " + file_);
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    auto text = ReadTextFile(file_);
    if (!text) {
        Log::Error("settings file " + file_ + " cannot be read; using empty settings");
        saveBlocked_ = true;
        return;
    }
    Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return KeepAside("not valid JSON");
    if (!doc.is_object()) return KeepAside("not a JSON object");

    // One bad value costs only its own key, which then reads as its default.
    for (auto& [key, v] : doc.items()) {
        if (std::optional<Value> value = FromJson(v))
            values_.emplace(key, std::move(*value));
        else
            Log::Error("settings file " + file_ + ": '" + key + "' holds " + Excerpt(v) +
                       ", not an int, float or string; it reads as its default");
    }
}

void SettingsStore::KeepAside(const std::string& reason) {
    std::optional<std::string> bad = MoveAside(file_);
    if (!bad) {
        saveBlocked_ = true;
        Log::Error("settings file " + file_ + " is corrupt (" + reason +
                   ") and cannot be moved aside; using empty settings and not saving them");
        return;
    }
    Log::Error("settings file " + file_ + " is corrupt (" + reason + "); kept as " + *bad +
               ", starting with empty settings");
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    if (const int* v = std::get_if<int>(&it->second)) return static_cast<float>(*v);
    return fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity: the file would hold null and fail to read back.
    if (!std::isfinite(value)) {
        Log::Error("settings: refused a non-finite value for '" + std::string(key) + "'");
        return;
    }
    Set(key, value);
}

void SettingsStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    Touch();
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Touch();
}

void SettingsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    Touch();
}

void SettingsStore::Touch() {
    dirty_ = true;
    HookFrameEnd();
}

bool SettingsStore::Save() {
    if (!dirty_) return true;
    if (saveBlocked_) return false;
    Json doc = Json::object();
    for (auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            doc[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            doc[key] = ShortestDouble(*f);
        else
            doc[key] = std::get<std::string>(value);
    }
    std::string error;
    if (!WriteTextFileAtomic(file_, doc.dump(2) + "\n", &error)) {
        // Retried at every frame end; one line per run of failures is enough.
        if (!lastSaveFailed_) Log::Error("settings not saved: " + error);
        lastSaveFailed_ = true;
        return false;
    }
    lastSaveFailed_ = false;
    dirty_ = false;
    return true;
}

void SettingsStore::HookFrameEnd() {
    Engine* engine = Engine::Current();
    if (!engine || saveHook_.hooked()) return;
    saveHook_ = engine->AddFrameHook(FramePhase::EndOfFrame, [this] { Save(); });
}

}  // namespace engine
