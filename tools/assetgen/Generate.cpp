#include "Generate.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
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
    size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    threads = std::min(threads, count);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
}

// Each folder's sprites, in recipe order, packed onto its atlas pages.
size_t writeAtlases(const RecipeSet& set, const std::vector<std::vector<uint8_t>>& pixels,
                    const fs::path& out) {
    std::vector<std::string> order;
    std::map<std::string, std::vector<AtlasSprite>> byFolder;
    for (size_t i = 0; i < set.sprites.size(); ++i) {
        const SpriteRecipe& s = set.sprites[i];
        auto& list = byFolder[folderOf(s.path)];
        if (list.empty()) order.push_back(folderOf(s.path));
        list.push_back({nameOf(s.path), s.width, s.height, &pixels[i], s.pivot, s.border});
    }
    std::vector<std::string> failures(order.size());
    parallelFor(order.size(), [&](size_t i) {
        try {
            writeAtlas(out / order[i], byFolder[order[i]]);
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
    try {
        set = loadRecipes(recipes);
    } catch (const RecipeError& e) {
        err << "assetgen: " << e.what() << "\n";
        return 1;
    }

    size_t jobs = set.sprites.size() + set.sounds.size();
    std::vector<std::string> failures(jobs);
    std::vector<std::vector<uint8_t>> pixels(set.sprites.size());
    parallelFor(jobs, [&](size_t i) {
        try {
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
    for (const std::string& failure : failures) {
        if (!failure.empty()) {
            err << "assetgen: " << failure << "\n";
            return 1;
        }
    }

    size_t folders = 0;
    try {
        folders = writeAtlases(set, pixels, out);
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
