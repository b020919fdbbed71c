/*
 * Loads a recipe folder into one RecipeSet, sprites first and then sounds. Files are taken in
 * sorted order, and each is parsed and flattened into a list of entries; forEachEntry() checks an
 * entry's path and hands it to a callback that parses and stores it. The order carries meaning,
 * because a sprite is parsed with a lookup of the sprites stored before it. A bad entry ends the
 * load with a RecipeError, so no partial set is returned.
 */
#include "Recipes.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>

#include "Families.h"
#include "ResourcePath.h"

namespace assetgen {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A missing folder gives an empty list, so either kind of recipe may be absent.
std::vector<fs::path> recipeFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    if (!fs::is_directory(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order, and the order decides which sprites are known when a
    // later one is parsed.
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
        return a.generic_string() < b.generic_string();
    });
    return files;
}

json readJson(const fs::path& file, const std::string& label) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecipeError(label + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return json::parse(text.str());
    } catch (const json::parse_error& e) {
        throw RecipeError(label + ": is not valid JSON: " + e.what());
    }
}

// The entries of a recipe file: the list under `key`, then, in sprite files, the sprites of
// its families.
json fileEntries(const json& doc, const std::string& label, const std::string& key) {
    Params top(doc, label);
    bool families = key == "sprites" && top.has("families");
    json entries = json::array();
    // The list may be left out only when there are families; otherwise raw() reports it as
    // missing.
    if (top.has(key) || !families) {
        const json& list = top.raw(key);
        if (!list.is_array()) top.failKey(key, "must be a list");
        entries = list;
    }
    // Family sprites go after the listed ones and carry on the numbering: with 3 listed, the first
    // from a family is entry 4.
    if (families)
        for (json& sprite : expandFamilies(top.raw("families"), label)) entries.push_back(sprite);
    top.finish();
    return entries;
}

// Calls `parse` for each entry of the file's list under `key`, with messages naming
// the entry by number and, once known, by its path.
template <typename Parse>
void forEachEntry(const fs::path& file, const fs::path& root, const std::string& key,
                  Parse&& parse) {
    std::string label = fs::relative(file, root).generic_string();
    // Params only refers to the JSON, so the list has to live through the whole loop.
    json list = fileEntries(readJson(file, label), label, key);
    for (size_t i = 0; i < list.size(); ++i) {
        std::string where = label + ": entry " + std::to_string(i + 1);
        Params first(list[i], where);
        std::string path = first.text("path");
        if (!isValidResourcePath(path)) {
            first.failKey(
                "path",
                "\"" + path + "\" must be folders and a name of letters, digits, '_', '-' or '.'");
        }
        // A fresh Params starts with no used keys, so parse must read "path" again or finish()
        // refuses it.
        Params entry(list[i], where + " \"" + path + "\"");
        parse(entry, path);
        entry.finish();
    }
}

}  // namespace

RecipeSet loadRecipes(const fs::path& dir) {
    if (!fs::is_directory(dir)) throw RecipeError(dir.string() + ": recipe folder not found");
    RecipeSet set;
    std::map<std::string, const SpriteRecipe*> spritesByPath;
    std::map<std::string, std::string> definedIn;
    // One map serves sprites and sounds, so a sound cannot take the path of a sprite either.
    auto claim = [&](const Params& entry, const std::string& path) {
        auto [it, added] = definedIn.emplace(path, entry.where());
        if (!added) entry.failKey("path", "is already defined by " + it->second);
    };

    std::deque<SpriteRecipe> sprites;  // stable addresses for the lookup of bases
    for (const fs::path& file : recipeFiles(dir / "Sprites")) {
        forEachEntry(file, dir, "sprites", [&](const Params& entry, const std::string& path) {
            claim(entry, path);
            // Parsed before it is registered, so the lookup holds earlier sprites and not this
            // one.
            sprites.push_back(parseSprite(entry, spritesByPath));
            spritesByPath[path] = &sprites.back();
        });
    }
    // Moving out leaves the pointers in spritesByPath on moved-from sprites, so this must wait
    // until the last sprite is parsed.
    set.sprites.assign(std::make_move_iterator(sprites.begin()),
                       std::make_move_iterator(sprites.end()));

    for (const fs::path& file : recipeFiles(dir / "Sounds")) {
        forEachEntry(file, dir, "sounds", [&](const Params& entry, const std::string& path) {
            claim(entry, path);
            set.sounds.push_back(parseSound(entry));
        });
    }
    return set;
}

}  // namespace assetgen
