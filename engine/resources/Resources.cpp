/*
 * Loads texts, folders, templates and clip paths from under the asset root and keeps the results
 * in one process-wide cache. Each loader first refuses unsafe paths, then uses the path under the
 * asset root as its cache key and goes to disk on a miss. Failures are cached as empty values, so
 * a missing file is not searched for again until ClearCache. Template can re-enter itself through
 * ObjectTemplate::FromJson when a template names a base.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/AssetRoot.h"
#include "engine/store/TextFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Cache {
    // Keyed by the full path, so a different asset root never sees another root's entries.
    std::map<std::string, std::optional<std::string>, std::less<>> texts;
    std::map<std::string, ObjectTemplate, std::less<>> templates;
    std::map<std::string, std::optional<std::string>, std::less<>> clips;
    std::map<std::string, std::vector<Resources::NamedText>, std::less<>> folders;
    // Templates being resolved right now: meeting one again means a base cycle.
    std::set<std::string, std::less<>> resolving;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

bool IsRegularFile(const std::string& path) {
    // With an error_code, a path that cannot be examined gives false instead of an exception.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

void ReportMissing(std::string_view kind, std::string_view path) {
    Log::Warning("missing " + std::string(kind) + " '" + std::string(path) + "' under " +
                 AssetRoot::Get());
}

// True tells the caller to stop; the refusal is logged here on each call and is not cached.
bool Refuse(std::string_view path) {
    if (Resources::IsSafePath(path)) return false;
    Log::Error("refused resource path '" + std::string(path) + "'");
    return true;
}

// Digit runs compare by value, so "map2" sorts before "map10".
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            std::string_view da(a.data() + i, ei - i), db(b.data() + j, ej - j);
            while (da.size() > 1 && da.front() == '0') da.remove_prefix(1);
            while (db.size() > 1 && db.front() == '0') db.remove_prefix(1);
            // With leading zeros gone, the longer run is the larger number, so nothing is
            // converted and nothing can overflow: "9" is below "10" by length, "10" below "12" by
            // text.
            if (da.size() != db.size()) return da.size() < db.size();
            if (da != db) return da < db;
            // Equal values may differ in length, as "007" and "7" do, so each index skips its own
            // run.
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // At least one name is used up here, and the one with less left comes first: "map" before
    // "map2". If both are used up, as with "map01" and "map1", plain comparison decides, so only
    // identical names count as equal.
    return a.size() - i < b.size() - j || (a.size() - i == b.size() - j && a < b);
}

std::string LastSegment(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Looks up a text without the missing-resource line, for callers that report it themselves.
const std::optional<std::string>& FindText(std::string_view path) {
    Cache& cache = TheCache();
    std::string key = AssetRoot::Path(path);
    auto it = cache.texts.find(key);
    if (it == cache.texts.end()) {
        std::optional<std::string> text;
        for (const char* ext : {".json", ".txt"})
            if (!text) text = ReadTextFile(key + ext);
        it = cache.texts.emplace(std::move(key), std::move(text)).first;
    }
    // This refers into the cache; std::map keeps it valid while other entries are added, until
    // ClearCache.
    return it->second;
}

}  // namespace

bool Resources::IsSafePath(std::string_view path) {
    if (path.starts_with('/') || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    // Whole segments are compared, so "a/../b" is refused while "a..b" passes.
    while (!path.empty()) {
        size_t slash = path.find('/');
        if (path.substr(0, slash) == "..") return false;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return true;
}

std::optional<std::string> Resources::Text(std::string_view path) {
    if (Refuse(path)) return std::nullopt;
    // Must be asked before FindText, which stores the key even for a miss. Only a lookup that adds
    // the missing entry is reported.
    bool known = TheCache().texts.contains(AssetRoot::Path(path));
    const auto& text = FindText(path);
    if (!text && !known) ReportMissing("text", path);
    return text;
}

std::vector<Resources::NamedText> Resources::AllTexts(std::string_view folder) {
    if (Refuse(folder)) return {};
    Cache& cache = TheCache();
    std::string dir = AssetRoot::Path(folder);
    if (auto it = cache.folders.find(dir); it != cache.folders.end()) return it->second;

    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened or read further ends the loop through ec, without an
    // exception, and names already found are kept.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        fs::path file = it->path();
        std::string ext = file.extension().string();
        if ((ext == ".json" || ext == ".txt") && it->is_regular_file(ec))
            names.push_back(file.stem().string());
    }
    // A folder that exists but holds no texts leaves ec clear and is not reported.
    if (ec && names.empty()) ReportMissing("folder", folder);
    std::sort(names.begin(), names.end(), NaturalLess);
    // "map1.json" and "map1.txt" both give "map1". Sorting puts the two side by side, unique drops
    // one, and FindText then takes the .json.
    names.erase(std::unique(names.begin(), names.end()), names.end());

    std::vector<NamedText> texts;
    std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
    for (auto& name : names)
        if (const auto& text = FindText(prefix + name)) texts.push_back({name, *text});
    return cache.folders.emplace(std::move(dir), std::move(texts)).first->second;
}

ObjectTemplate Resources::Template(std::string_view path) {
    if (Refuse(path)) return {};
    Cache& cache = TheCache();
    std::string key = AssetRoot::Path(path);
    if (auto it = cache.templates.find(key); it != cache.templates.end()) return it->second;
    // If A has base B and B has base A, loading A asks for B, which asks for A again and ends up
    // here. B is then built without its base, and A is laid over that B. The empty result is not
    // cached, because the outer call for A still stores the real one.
    if (cache.resolving.contains(key)) {
        Log::Error("template '" + std::string(path) + "' is its own base");
        return {};
    }

    ObjectTemplate result;
    // Read directly rather than through FindText, which would also accept a .txt file.
    std::optional<std::string> text = ReadTextFile(key + ".json");
    if (!text) {
        ReportMissing("template", path);
    } else {
        Json tree;
        std::string problem;
        try {
            tree = Json::parse(*text);
            if (!tree.is_object()) problem = "the file is not a JSON object";
        } catch (const Json::parse_error& e) {
            problem = e.what();
        }
        if (!problem.empty()) {
            Log::Error("template '" + std::string(path) + "' is unreadable: " + problem);
        } else {
            // Set before the bases are merged, so an unnamed "Walls/Brick" is called "Brick" and
            // does not take its base's name.
            if (!tree.contains("name")) tree["name"] = LastSegment(path);
            cache.resolving.insert(key);
            result = ObjectTemplate::FromJson(tree, std::string(path));
            cache.resolving.erase(key);
        }
    }
    // Unreadable and missing templates are stored as well, as empty ones.
    return cache.templates.emplace(std::move(key), std::move(result)).first->second;
}

std::optional<std::string> Resources::ClipPath(std::string_view path) {
    if (Refuse(path)) return std::nullopt;
    Cache& cache = TheCache();
    std::string key = AssetRoot::Path(path);
    if (auto it = cache.clips.find(key); it != cache.clips.end()) return it->second;
    std::optional<std::string> file;
    if (IsRegularFile(key + ".wav"))
        file = key + ".wav";
    else
        ReportMissing("clip", path);
    return cache.clips.emplace(std::move(key), std::move(file)).first->second;
}

bool Resources::Exists(std::string_view path) {
    if (!IsSafePath(path)) return false;
    std::string base = AssetRoot::Path(path);
    // Asks the disk on each call and leaves the cache alone, so a miss cached earlier does not
    // affect the answer.
    for (const char* ext : {".json", ".txt", ".png", ".wav"})
        if (IsRegularFile(base + ext)) return true;
    return false;
}

void Resources::ClearCache() {
    // Templates already handed out stay usable, since they share ownership of their data.
    Cache& cache = TheCache();
    cache.texts.clear();
    cache.templates.clear();
    cache.clips.clear();
    cache.folders.clear();
}

}  // namespace engine
