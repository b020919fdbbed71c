/*
 * Loads sprite folders on first request and caches them until Reset. A request goes from Get or
 * All through FolderOf to LoadFolder, which reads the index and then takes one of two ways. An
 * index with a "pages" array describes ready-made atlas pages whose pixels are read later through
 * a callback; otherwise the PNG files are decoded and packed at once. Both ways yield a Folder
 * that owns its textures and the sprites pointing into them. The cache is one static Library used
 * without a lock here.
 */
#include "engine/render/Sprites.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/AtlasPacker.h"
#include "engine/resources/AssetRoot.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Carries a sprite from the index to its loader. Only the loose path fills the size and pixels;
// for a packed folder they stay empty, and the rectangle comes from the index entry.
struct Image {
    std::string name;
    int w = 0, h = 0;
    std::vector<uint32_t> rgba;
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    size_t entry = 0;  // its place in the folder's index
};

// Sprites hold raw pointers to the pages, so both must live equally long. The unique_ptrs keep
// those addresses fixed when a Folder is moved or its vectors grow.
struct Folder {
    std::vector<std::unique_ptr<Texture>> pages;
    std::vector<std::unique_ptr<Sprite>> sprites;  // in listing order
};

// The transparent comparators let a string_view be looked up without building a string.
struct Library {
    std::map<std::string, Folder, std::less<>> folders;
    std::set<std::string, std::less<>> reportedMissing;
    uint64_t generation = 0;
};

Library& Lib() {
    static Library lib;
    return lib;
}

bool LoadPng(const fs::path& file, Image& out) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::Error("sprite: cannot read " + file.string() + ": " + IMG_GetError());
        return false;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any host, whatever format the PNG had.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.w = rgba->w;
    out.h = rgba->h;
    out.rgba.resize(size_t(out.w) * out.h);
    // Rows are copied one by one because the surface's pitch may be larger than width × 4.
    for (int y = 0; y < out.h; ++y)
        std::memcpy(&out.rgba[size_t(y) * out.w],
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(out.w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

// A malformed pair falls back as a whole; one good number is not mixed with a default.
Vec2 ReadPair(const nlohmann::json& j, Vec2 fallback) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

// The index lists sprites in sheet order with their pivots and borders, and for a folder
// packed at build time its pages and where each sprite lies on them. `index` keeps the
// parsed file, or stays empty when it is missing or bad.
std::vector<Image> ReadIndex(const fs::path& dir, nlohmann::json& index) {
    std::vector<Image> listed;
    std::ifstream in(dir / "_index.json");
    if (!in) return listed;
    // With exceptions turned off, bad JSON comes back as a discarded value, tested below before
    // any lookup.
    index = nlohmann::json::parse(in, nullptr, false);
    if (index.is_discarded() || !index.contains("sprites") || !index["sprites"].is_array()) {
        Log::Error("sprite: bad index " + (dir / "_index.json").string());
        index = nlohmann::json();
        return listed;
    }
    const auto& entries = index["sprites"];
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
        Image image;
        // Skipped entries make list positions and index positions differ: if entry 1 has no name,
        // entry 2 becomes listed[1]. LoadPacked needs the original position to find the page and
        // rectangle.
        image.entry = i;
        image.name = entry["name"].get<std::string>();
        if (entry.contains("pivot")) image.pivot = ReadPair(entry["pivot"], image.pivot);
        const auto border = entry.value("border", nlohmann::json());
        // The four numbers are left, bottom, right, top, as in SpriteBorder. Anything else leaves
        // the border at zero.
        if (border.is_array() && border.size() == 4 &&
            std::all_of(border.begin(), border.end(), [](auto& v) { return v.is_number(); }))
            image.border = {border[0].get<float>(), border[1].get<float>(), border[2].get<float>(),
                            border[3].get<float>()};
        listed.push_back(std::move(image));
    }
    return listed;
}

// A page file is "BVATLAS1", width and height as little-endian 32-bit numbers, then the
// pixels; it is read straight into the texture when the page is first used.
bool ReadPage(const fs::path& file, int width, int height, std::vector<uint32_t>& rgba) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                       &std::fclose);
    uint8_t header[16];
    // The header is left unset when the read fails, so each later step has to stay behind `ok`.
    bool ok = in && std::fread(header, 1, sizeof header, in.get()) == sizeof header &&
              std::memcmp(header, "BVATLAS1", 8) == 0;
    // Assembling the bytes by hand gives the same number on any host: 00 02 00 00 reads as 512.
    auto read32 = [&](int at) {
        return uint32_t(header[at]) | uint32_t(header[at + 1]) << 8 |
               uint32_t(header[at + 2]) << 16 | uint32_t(header[at + 3]) << 24;
    };
    // The file must agree with the size the index declares. The number of pixels read is
    // rgba.size(), so the caller has to size the buffer beforehand.
    ok = ok && read32(8) == uint32_t(width) && read32(12) == uint32_t(height) &&
         std::fread(rgba.data(), 4, rgba.size(), in.get()) == rgba.size();
    if (!ok) Log::Error("sprite: bad atlas page " + file.string());
    return ok;
}

// Accepts integers only, so 512.0 fails. On failure `out` may be partly written, and callers must
// go by the result.
bool ReadInts(const nlohmann::json& j, size_t count, int* out) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!j[i].is_number_integer()) return false;
        out[i] = j[i].get<int>();
    }
    return true;
}

// Larger than any GPU takes; a page claiming more is a broken index.
constexpr int kLargestPage = 16384;

// A folder packed at build time: its pages load when first drawn or read, nothing before.
Folder LoadPacked(std::string_view folder, const fs::path& dir, const nlohmann::json& index,
                  const std::vector<Image>& listed) {
    Folder result;
    const fs::path indexFile = dir / "_index.json";
    for (const auto& page : index["pages"]) {
        int size[2] = {0, 0}, stored[2] = {0, 0};
        std::string file;
        if (page.is_object() && page.contains("file") && page["file"].is_string())
            file = page["file"].get<std::string>();
        // The file must be a plain name: one with a slash or a leading dot rejects the page. The
        // emptiness test has to come before file[0].
        bool ok = page.is_object() && ReadInts(page.value("size", nlohmann::json()), 2, size) &&
                  size[0] > 0 && size[1] > 0 && size[0] <= kLargestPage &&
                  size[1] <= kLargestPage && !file.empty() &&
                  file.find('/') == std::string::npos && file[0] != '.';
        // Art kept at a lower resolution than it is measured in says how much it holds.
        if (ok && page.contains("stored"))
            ok = ReadInts(page["stored"], 2, stored) && stored[0] > 0 && stored[1] > 0 &&
                 stored[0] <= size[0] && stored[1] <= size[1];
        else if (ok)
            std::copy(size, size + 2, stored);
        // One bad page gives up the whole folder, since sprites name pages by position and
        // dropping one would shift the rest.
        if (!ok) {
            Log::Error("sprite: bad page in " + indexFile.string());
            return {};
        }
        fs::path path = dir / file;
        // A page with size 2048 × 2048 and stored 1024 × 1024 reads a quarter of the pixels, while
        // the texture is still told the full size. The callback captures its values by copy
        // because it runs after this function has returned.
        int w = stored[0], h = stored[1];
        result.pages.push_back(std::make_unique<Texture>(
            size[0], size[1], w, h,
            [path, w, h](std::vector<uint32_t>& rgba) { return ReadPage(path, w, h, rgba); }));
    }
    const auto& entries = index["sprites"];
    for (const Image& image : listed) {
        const auto& entry = entries[image.entry];
        int page = -1, r[4] = {0, 0, 0, 0};
        bool ok = entry.contains("page") && entry["page"].is_number_integer() &&
                  ReadInts(entry.value("rect", nlohmann::json()), 4, r);
        if (ok) page = entry["page"].get<int>();
        PixelRect rect{r[0], r[1], r[2], r[3]};
        // The page number is checked before it indexes result.pages, so the order of these tests
        // matters.
        ok = ok && page >= 0 && size_t(page) < result.pages.size() && rect.x >= 0 &&
             rect.y >= 0 && rect.w > 0 && rect.h > 0 &&
             rect.x + rect.w <= result.pages[page]->width() &&
             rect.y + rect.h <= result.pages[page]->height();
        if (!ok) {
            Log::Error("sprite: bad place for " + image.name + " in " + indexFile.string());
            // Unlike a bad page, a bad entry costs only its own sprite.
            continue;
        }
        result.sprites.push_back(std::make_unique<Sprite>(std::string(folder) + "/" + image.name,
                                                          result.pages[page].get(), rect,
                                                          image.pivot, image.border));
    }
    return result;
}

// Loose PNG files, decoded and packed now.
Folder LoadLoose(std::string_view folder, const fs::path& dir, std::vector<Image> images) {
    Folder result;
    std::error_code ec;
    std::set<std::string> listed;
    for (auto& image : images) listed.insert(image.name);
    std::vector<std::string> others;
    // If the directory can't be opened, `ec` makes the loop empty instead of throwing. The
    // extension must match exactly, so "A.PNG" is passed over.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".png") continue;
        std::string stem = entry.path().stem().string();
        if (!listed.count(stem)) others.push_back(stem);
    }
    // Directory order is unspecified; sorting makes the listing and the packing input the same on
    // each run.
    std::sort(others.begin(), others.end());
    for (auto& name : others) images.push_back({name, 0, 0, {}, {0.5f, 0.5f}, {}, 0});
    // Images that fail to load drop out here, before packing, so `loaded`, `sizes` and
    // `placements` share one index from now on.
    std::vector<Image> loaded;
    for (auto& image : images)
        if (LoadPng(dir / (image.name + ".png"), image)) loaded.push_back(std::move(image));

    std::vector<AtlasPacker::Size> sizes;
    for (auto& image : loaded) sizes.push_back({image.w, image.h});
    AtlasPacker::Result packed = AtlasPacker::Pack(sizes);
    for (auto& page : packed.pages)
        result.pages.push_back(std::make_unique<Texture>(page.w, page.h));

    constexpr int pad = AtlasPacker::kPadding;
    for (size_t i = 0; i < loaded.size(); ++i) {
        const Image& image = loaded[i];
        const AtlasPacker::Placement& at = packed.placements[i];
        Texture& page = *result.pages[at.page];
        // The pixels are written into the page's own buffer, at positions counted from the top row
        // as in the decoded image.
        std::vector<uint32_t>& dst = page.EditPixels();
        // The gutter repeats the edge pixels, so filtering at the border reads the sprite.
        for (int y = -pad; y < image.h + pad; ++y)
            for (int x = -pad; x < image.w + pad; ++x) {
                // For a width of 4, x = -1 reads column 0 and x = 4 reads column 3.
                int sx = std::clamp(x, 0, image.w - 1), sy = std::clamp(y, 0, image.h - 1);
                // The gutter begins `pad` pixels before the placement, so Pack must keep
                // placements at least that far from the page's edges or this index leaves the
                // page.
                dst[size_t(at.y + y) * page.width() + at.x + x] =
                    image.rgba[size_t(sy) * image.w + sx];
            }
        std::string path = std::string(folder) + "/" + image.name;
        result.sprites.push_back(std::make_unique<Sprite>(
            path, &page, PixelRect{at.x, at.y, image.w, image.h}, image.pivot, image.border));
    }
    return result;
}

Folder LoadFolder(std::string_view folder) {
    fs::path dir = AssetRoot::Path(folder);
    std::error_code ec;
    // A missing folder becomes an empty Folder, which FolderOf caches too, so files added later
    // are not seen until Reset.
    if (!fs::is_directory(dir, ec)) return {};
    nlohmann::json index;
    std::vector<Image> listed = ReadIndex(dir, index);
    // Once the index has a pages array, PNG files in the folder are ignored. Without an index,
    // `index` is null, contains returns false, and the PNGs load in name order with default
    // pivots.
    if (index.contains("pages") && index["pages"].is_array())
        return LoadPacked(folder, dir, index, listed);
    return LoadLoose(folder, dir, std::move(listed));
}

// Map entries don't move when others are added, so the reference holds until Reset clears the map.
Folder& FolderOf(std::string_view folder) {
    Library& lib = Lib();
    auto it = lib.folders.find(folder);
    if (it == lib.folders.end())
        it = lib.folders.emplace(std::string(folder), LoadFolder(folder)).first;
    return it->second;
}

}  // namespace

const Sprite* Sprites::Get(std::string_view path) {
    size_t slash = path.rfind('/');
    std::string_view folder =
        slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
    // Compares full paths one after another, so with duplicate names the first listed wins.
    for (auto& sprite : FolderOf(folder).sprites)
        if (sprite->path() == path) return sprite.get();
    // The insert succeeds only the first time a path is missing, which limits the warning to once
    // until Reset.
    if (Lib().reportedMissing.insert(std::string(path)).second)
        Log::Warning("sprite: no sprite " + std::string(path));
    return nullptr;
}

std::vector<const Sprite*> Sprites::All(std::string_view folder) {
    std::vector<const Sprite*> out;
    for (auto& sprite : FolderOf(folder).sprites) out.push_back(sprite.get());
    return out;
}

// Destroys the textures and sprites, so pointers from Get and All must be dropped first. The
// generation goes up instead of back to zero, since otherwise a table built before the reset could
// look current.
void Sprites::Reset() {
    Lib().folders.clear();
    Lib().reportedMissing.clear();
    ++Lib().generation;
}

uint64_t Sprites::Generation() { return Lib().generation; }

}  // namespace engine
