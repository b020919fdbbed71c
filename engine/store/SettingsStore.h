#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/FrameHook.h"

namespace engine {

class Engine;

// Key → int, float or string, kept across runs in one JSON file. A missing key (or one that
// holds another type) reads as the fallback: 0, 0.0 or "". Changes are saved atomically at the
// end of the frame in which they happen, on Save() and when the store closes.
//
// A file that cannot be parsed or is not a JSON object is logged, kept aside as "<file>.bad"
// and the store starts empty. A key that holds anything but an int, a float or a string is
// logged and left out, and the other keys are kept. Temporary files of a save that was killed
// are removed when the store opens.
class SettingsStore {
public:
    explicit SettingsStore(std::string file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The game's store: settings.json in the data folder, opened on first use and kept for the
    // process; the app calls Save() on quit.
    static SettingsStore& Main();

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    // Reads an int too, as a hand-edited file may write 60 for 60.0.
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    // A NaN or an infinity is logged and refused; the key keeps what it had.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when something changed; false (logged) when the write failed, in which
    // case the changes stay pending and the old file is intact.
    bool Save();
    bool dirty() const { return dirty_; }
    const std::string& file() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void KeepAside(const std::string& reason);
    void Set(std::string_view key, Value value);
    void Touch();
    void HookFrameEnd();

    std::string file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool saveBlocked_ = false;
    bool lastSaveFailed_ = false;
    FrameHook saveHook_;
};

}  // namespace engine
