/*
 * Maps plain file names to paths in one process-wide folder and does the text reading, writing and
 * moving there. Each file operation goes through PathOf, which checks the name before Get supplies
 * the folder. Get picks the default when none was set and creates the folder once, so even Exists
 * can create it. Set should come before the first file operation, as files already written stay in
 * the earlier folder.
 */
#include "engine/store/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/TextFile.h"

namespace engine {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

struct FolderState {
    std::string dir;
    bool created = false;
};

FolderState& State() {
    static FolderState state;
    return state;
}

std::string HomeDir() {
    // An empty HOME counts as unset; the user database comes next, then the current directory.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

}  // namespace

void DataFolder::Set(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // Clearing the flag makes the next Get create the new folder. Trailing slashes are gone by
    // now: "/data//" became "/data", while "/" stays.
    State() = {std::move(dir), false};
}

std::string DataFolder::DefaultDir() {
    // Relative values are invalid in the XDG base-directory rules and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/borvale";
    return HomeDir() + "/.local/share/borvale";
}

const std::string& DataFolder::Get() {
    FolderState& state = State();
    if (state.dir.empty()) state.dir = DefaultDir();
    if (!state.created) {
        // Set before the attempt, so a failure is logged once and not on every call; the path is
        // returned either way.
        state.created = true;
        std::error_code ec;
        std::filesystem::create_directories(state.dir, ec);
        if (ec) Log::Error("cannot create the data folder " + state.dir + ": " + ec.message());
    }
    return state.dir;
}

bool DataFolder::IsPlainName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    // The length is given because the set ends in a NUL, which a plain literal would lose.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    // Refuses two dots anywhere, so "a..b" fails as well.
    return name.find("..") == std::string_view::npos;
}

std::optional<std::string> DataFolder::PathOf(std::string_view name) {
    if (!IsPlainName(name)) {
        Log::Error("data folder: refused file name '" + std::string(name) +
                   "' (only plain file names are allowed)");
        return std::nullopt;
    }
    return Get() + "/" + std::string(name);
}

bool DataFolder::Exists(std::string_view name) {
    auto path = PathOf(name);
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of an exception.
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) {
    auto path = PathOf(name);
    if (!path) return std::nullopt;
    auto text = ReadTextFile(*path);
    if (text && text->starts_with(kUtf8Bom)) text->erase(0, kUtf8Bom.size());
    return text;
}

bool DataFolder::WriteText(std::string_view name, std::string_view text) {
    auto path = PathOf(name);
    if (!path) return false;
    std::string error;
    if (WriteTextFileAtomic(*path, text, &error)) return true;
    Log::Error("data folder: " + error);
    return false;
}

std::optional<std::string> DataFolder::KeepAside(std::string_view name) {
    auto path = PathOf(name);
    if (!path) return std::nullopt;
    auto moved = MoveAside(*path);
    if (!moved) {
        Log::Error("data folder: cannot move " + *path + " aside: " + std::strerror(errno));
        return std::nullopt;
    }
    // Gives back the bare name rather than the path, the form in which the other methods take a
    // file.
    return std::filesystem::path(*moved).filename().string();
}

}  // namespace engine
