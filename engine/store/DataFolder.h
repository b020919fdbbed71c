#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The folder where settings and saved maps persist between runs. Files are named by the game
// itself ("map3.json"), never by a path: a name with a folder separator, "..", or a leading
// dot is refused and logged, so nothing can read or write outside the folder.
class DataFolder {
public:
    // The --data-dir folder; an empty one brings back the default.
    static void Set(std::string dir);
    // The folder in use, created on first use.
    static const std::string& Get();
    // $XDG_DATA_HOME/borvale when that is an absolute path, else ~/.local/share/borvale.
    static std::string DefaultDir();

    static bool IsPlainName(std::string_view name);
    // The full path of a plain name; nullopt (logged) for any other name.
    static std::optional<std::string> PathOf(std::string_view name);

    static bool Exists(std::string_view name);
    // The file's text without a leading UTF-8 byte-order mark; nullopt when missing.
    static std::optional<std::string> ReadText(std::string_view name);
    // Writes UTF-8 without a byte-order mark, atomically; false (logged) on failure.
    static bool WriteText(std::string_view name, std::string_view text);
    // Moves a file that does not read as it should out of the way (see MoveAside); the name
    // it now has, or nullopt (logged) when it could not be moved.
    static std::optional<std::string> KeepAside(std::string_view name);
};

}  // namespace engine
