/*
 * Loads the recipes, renders sprites and sounds on several threads into PNG and WAV files, then
 * packs the sprites of each folder into atlases. The rendered bytes stay in a vector indexed like
 * the sprite recipes, and the atlas stage reads them through pointers, so it starts only once the
 * render jobs have been joined. Jobs share vectors without a lock because each writes only to its
 * own slot. Exceptions become text in such slots, and the first one by index is reported, whatever
 * the thread timing.
 */
#include "Generate.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <thread>

#include "Atlas.h"
#include "Recipes.h"
#include "ResourcePath.h"
#include "Writers.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Runs job(i) for i in [0, count) on a few threads; each job is independent, so the
// output does not depend on scheduling.
template <typename Job>
void parallelFor(size_t count, Job&& job) {
    // hardware_concurrency() may return 0 when the number is unknown; the clamp turns that into 1.
    size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    threads = std::min(threads, count);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands each index to exactly one thread. A job must catch its own
        // exceptions, because one that escapes a pool thread ends the program.
        for (size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too. With a count of 0 no thread starts and
    // worker() returns at once.
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
}

// The folders whose pages are stored at half resolution, from <recipes>/Atlases.json:
// {"halved": ["Texture/decorated", ...]}. World art is drawn at 100 pixels a unit and the
// closest zoom shows a unit over 27 screen pixels of a 1080-line screen, so halving it loses
// nothing a player sees until a screen of well over 2000 lines.
std::set<std::string> halvedFolders(const fs::path& recipes) {
    std::set<std::string> folders;
    const fs::path file = recipes / "Atlases.json";
    std::error_code ec;
    // The file is optional; without it no folder is halved.
    if (!fs::exists(file, ec)) return folders;
    std::ifstream in(file);
    // With exceptions turned off, malformed JSON yields a discarded value, which is no object and
    // so ends in the same error as a missing list.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json* list = j.is_object() && j.contains("halved") ? &j["halved"] : nullptr;
    if (!list || !list->is_array())
        throw std::runtime_error("Atlases.json: \"halved\" must be a list of folders");
    for (const auto& folder : *list) {
        if (!folder.is_string())
            throw std::runtime_error("Atlases.json: \"halved\" has a non-string " + folder.dump());
        folders.insert(folder.get<std::string>());
    }
    return folders;
}

// Each folder's sprites, in recipe order, packed onto its atlas pages.
size_t writeAtlases(const RecipeSet& set, const std::vector<std::vector<uint8_t>>& pixels,
                    const fs::path& out, const std::set<std::string>& halved) {
    // The map sorts by name, so this keeps the folders in order of first appearance and gives each
    // an index for the parallel jobs.
    std::vector<std::string> order;
    std::map<std::string, std::vector<AtlasSprite>> byFolder;
    for (size_t i = 0; i < set.sprites.size(); ++i) {
        const SpriteRecipe& s = set.sprites[i];
        auto& list = byFolder[folderOf(s.path)];
        if (list.empty()) order.push_back(folderOf(s.path));
        // Stores a pointer into pixels, which therefore must not be resized until the atlases are
        // written.
        list.push_back({nameOf(s.path), s.width, s.height, &pixels[i], s.pivot, s.border});
    }
    std::vector<std::string> failures(order.size());
    parallelFor(order.size(), [&](size_t i) {
        try {
            // Every key was inserted above, so operator[] only finds entries here and does not
            // alter the map while other threads use it.
            writeAtlas(out / order[i], byFolder[order[i]], halved.count(order[i]) > 0);
        } catch (const std::exception& e) {
            failures[i] = e.what();
        }
    });
    for (const std::string& failure : failures)
        if (!failure.empty()) throw std::runtime_error(failure);
    return order.size();
}

}  // namespace

int run(const fs::path& recipes, const fs::path& out, std::ostream& log, std::ostream& err) {
    auto started = std::chrono::steady_clock::now();
    RecipeSet set;
    std::set<std::string> halved;
    try {
        // Both loads finish before the first output file is written, so an error here stops the
        // run before rendering.
        set = loadRecipes(recipes);
        halved = halvedFolders(recipes);
    } catch (const std::exception& e) {
        err << "assetgen: " << e.what() << "\n";
        return 1;
    }

    size_t jobs = set.sprites.size() + set.sounds.size();
    std::vector<std::string> failures(jobs);
    std::vector<std::vector<uint8_t>> pixels(set.sprites.size());
    parallelFor(jobs, [&](size_t i) {
        try {
            // Sprites take the first indices and sounds follow: with 3 sprites and 2 sounds, job 4
            // is sound 1.
            if (i < set.sprites.size()) {
                const SpriteRecipe& s = set.sprites[i];
                Image image = renderSprite(s);
                pixels[i] = image.toRgba8();
                writeFile(out / (s.path + ".png"), encodePng(image.width(), image.height(), pixels[i]));
            } else {
                const SoundRecipe& s = set.sounds[i - set.sprites.size()];
                writeFile(out / (s.path + ".wav"), encodeWav(toPcm16(renderSound(s))));
            }
        } catch (const std::exception& e) {
            failures[i] = e.what();
        }
    });
    // A failed job does not stop the others, so their files may already be in the output folder
    // when 1 is returned.
    for (const std::string& failure : failures) {
        if (!failure.empty()) {
            err << "assetgen: " << failure << "\n";
            return 1;
        }
    }

    size_t folders = 0;
    try {
        folders = writeAtlases(set, pixels, out, halved);
    } catch (const std::exception& e) {
        err << "assetgen: " << e.what() << "\n";
        return 1;
    }

    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "%.2f", seconds);
    log << "assetgen: " << set.sprites.size() << " sprites in " << folders << " folders and "
        << set.sounds.size() << " sounds written to " << out.string() << " in " << elapsed
        << " s\n";
    return 0;
}

}  // namespace assetgen
