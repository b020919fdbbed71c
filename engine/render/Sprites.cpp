#include "engine/render/Sprites.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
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

struct Image {
    std::string name;
    int w = 0, h = 0;
    std::vector<uint32_t> rgba;
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
};

struct Folder {
    std::vector<std::unique_ptr<Texture>> pages;
    std::vector<std::unique_ptr<Sprite>> sprites;  // in listing order
};

struct Library {
    std::map<std::string, Folder, std::less<>> folders;
    std::set<std::string, std::less<>> reportedMissing;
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
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.w = rgba->w;
    out.h = rgba->h;
    out.rgba.resize(size_t(out.w) * out.h);
    for (int y = 0; y < out.h; ++y)
        std::memcpy(&out.rgba[size_t(y) * out.w],
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(out.w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

Vec2 ReadPair(const nlohmann::json& j, Vec2 fallback) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

// The index lists sprites in sheet order with their pivots and borders.
std::vector<Image> ReadIndex(const fs::path& dir) {
    std::vector<Image> listed;
    std::ifstream in(dir / "_index.json");
    if (!in) return listed;
    nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
    if (index.is_discarded() || !index.contains("sprites") || !index["sprites"].is_array()) {
        Log::Error("sprite: bad index " + (dir / "_index.json").string());
        return listed;
    }
    for (const auto& entry : index["sprites"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
        Image image;
        image.name = entry["name"].get<std::string>();
        if (entry.contains("pivot")) image.pivot = ReadPair(entry["pivot"], image.pivot);
        const auto border = entry.value("border", nlohmann::json());
        if (border.is_array() && border.size() == 4 &&
            std::all_of(border.begin(), border.end(), [](auto& v) { return v.is_number(); }))
            image.border = {border[0].get<float>(), border[1].get<float>(), border[2].get<float>(),
                            border[3].get<float>()};
        listed.push_back(std::move(image));
    }
    return listed;
}

Folder LoadFolder(std::string_view folder) {
    Folder result;
    fs::path dir = AssetRoot::Path(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return result;

    std::vector<Image> images = ReadIndex(dir);
    std::set<std::string> listed;
    for (auto& image : images) listed.insert(image.name);
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".png") continue;
        std::string stem = entry.path().stem().string();
        if (!listed.count(stem)) others.push_back(stem);
    }
    std::sort(others.begin(), others.end());
    for (auto& name : others) images.push_back({name, 0, 0, {}, {0.5f, 0.5f}, {}});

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
        std::vector<uint32_t>& dst = page.EditPixels();
        // The gutter repeats the edge pixels, so filtering at the border reads the sprite.
        for (int y = -pad; y < image.h + pad; ++y)
            for (int x = -pad; x < image.w + pad; ++x) {
                int sx = std::clamp(x, 0, image.w - 1), sy = std::clamp(y, 0, image.h - 1);
                dst[size_t(at.y + y) * page.width() + at.x + x] =
                    image.rgba[size_t(sy) * image.w + sx];
            }
        std::string path = std::string(folder) + "/" + image.name;
        result.sprites.push_back(std::make_unique<Sprite>(
            path, &page, PixelRect{at.x, at.y, image.w, image.h}, image.pivot, image.border));
    }
    return result;
}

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
    for (auto& sprite : FolderOf(folder).sprites)
        if (sprite->path() == path) return sprite.get();
    if (Lib().reportedMissing.insert(std::string(path)).second)
        Log::Warning("sprite: no sprite " + std::string(path));
    return nullptr;
}

std::vector<const Sprite*> Sprites::All(std::string_view folder) {
    std::vector<const Sprite*> out;
    for (auto& sprite : FolderOf(folder).sprites) out.push_back(sprite.get());
    return out;
}

void Sprites::Reset() {
    Lib().folders.clear();
    Lib().reportedMissing.clear();
}

}  // namespace engine
