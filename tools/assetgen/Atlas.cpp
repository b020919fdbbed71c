#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Writers.h"
#include "engine/render/AtlasPacker.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Pages stay small enough that a map drawing a few sprites of a big folder loads a part of
// it, and within what phone GPUs take.
constexpr int kPageSize = 2048;
constexpr char kMagic[8] = {'B', 'V', 'A', 'T', 'L', 'A', 'S', '1'};
constexpr size_t kHeader = sizeof kMagic + 8;

void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Pivots are authored with a few decimals; print them that way, not as float noise.
double tidy(float v) {
    return std::round(static_cast<double>(v) * 1e6) / 1e6;
}

std::string pageFile(int page) {
    return "_atlas" + std::to_string(page) + ".bin";
}

std::vector<uint8_t> pageHeader(int w, int h) {
    std::vector<uint8_t> bytes(kHeader, 0);
    std::memcpy(bytes.data(), kMagic, sizeof kMagic);
    put32(bytes, sizeof kMagic, uint32_t(w));
    put32(bytes, sizeof kMagic + 4, uint32_t(h));
    return bytes;
}

// Each pixel of the half-size page is the mean of the 2 x 2 it covers, its colour weighted
// by their alpha so that transparent pixels lend none to an edge. `w` and `h` are even.
std::vector<uint8_t> halvedPage(const uint8_t* rgba, int w, int h) {
    const int hw = w / 2, hh = h / 2;
    std::vector<uint8_t> out = pageHeader(hw, hh);
    out.resize(kHeader + size_t(hw) * hh * 4);
    uint8_t* dst = out.data() + kHeader;
    for (int y = 0; y < hh; ++y)
        for (int x = 0; x < hw; ++x, dst += 4) {
            const uint8_t* quad[4] = {rgba + (size_t(2 * y) * w + 2 * x) * 4,
                                      rgba + (size_t(2 * y) * w + 2 * x + 1) * 4,
                                      rgba + (size_t(2 * y + 1) * w + 2 * x) * 4,
                                      rgba + (size_t(2 * y + 1) * w + 2 * x + 1) * 4};
            uint32_t alpha = 0;
            for (const uint8_t* p : quad) alpha += p[3];
            for (int c = 0; c < 3; ++c) {
                uint32_t sum = 0;
                for (const uint8_t* p : quad) sum += alpha ? uint32_t(p[c]) * p[3] : p[c];
                const uint32_t weight = alpha ? alpha : 4;
                dst[c] = uint8_t((sum + weight / 2) / weight);
            }
            dst[3] = uint8_t((alpha + 2) / 4);
        }
    return out;
}

}  // namespace

void writeAtlas(const fs::path& folder, const std::vector<AtlasSprite>& sprites, bool halved) {
    using engine::AtlasPacker;
    std::vector<AtlasPacker::Size> sizes;
    for (const AtlasSprite& s : sprites) sizes.push_back({s.width, s.height});
    AtlasPacker::Result packed = AtlasPacker::Pack(sizes, kPageSize);
    // Halving needs even sizes, so that a rectangle's place on the page maps exactly.
    if (halved)
        for (AtlasPacker::Size& page : packed.pages) {
            page.w += page.w & 1;
            page.h += page.h & 1;
        }

    std::vector<std::vector<uint8_t>> pages;
    for (const AtlasPacker::Size& page : packed.pages) {
        std::vector<uint8_t> bytes = pageHeader(page.w, page.h);
        bytes.resize(kHeader + size_t(page.w) * page.h * 4, 0);
        pages.push_back(std::move(bytes));
    }
    constexpr int pad = AtlasPacker::kPadding;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const AtlasSprite& s = sprites[i];
        const AtlasPacker::Placement& at = packed.placements[i];
        const int pageWidth = packed.pages[at.page].w;
        uint8_t* dst = pages[at.page].data() + kHeader;
        // The gutter repeats the edge pixels, so filtering at the border reads the sprite.
        for (int y = -pad; y < s.height + pad; ++y)
            for (int x = -pad; x < s.width + pad; ++x) {
                int sx = std::clamp(x, 0, s.width - 1), sy = std::clamp(y, 0, s.height - 1);
                std::memcpy(dst + (size_t(at.y + y) * pageWidth + at.x + x) * 4,
                            s.rgba->data() + (size_t(sy) * s.width + sx) * 4, 4);
            }
    }
    for (size_t p = 0; p < pages.size(); ++p)
        writeFile(folder / pageFile(int(p)),
                  halved ? halvedPage(pages[p].data() + kHeader, packed.pages[p].w,
                                      packed.pages[p].h)
                         : pages[p]);

    // One sprite per line keeps the index readable and its diffs small.
    std::string text = "{\"pages\": [";
    for (size_t p = 0; p < packed.pages.size(); ++p) {
        nlohmann::ordered_json entry = {{"file", pageFile(int(p))},
                                        {"size", {packed.pages[p].w, packed.pages[p].h}}};
        if (halved) entry["stored"] = {packed.pages[p].w / 2, packed.pages[p].h / 2};
        text += (p == 0 ? "\n  " : ",\n  ") + entry.dump();
    }
    text += "\n], \"sprites\": [";
    for (size_t i = 0; i < sprites.size(); ++i) {
        const AtlasSprite& s = sprites[i];
        const AtlasPacker::Placement& at = packed.placements[i];
        nlohmann::ordered_json entry = {
            {"name", s.name},
            {"pivot", {tidy(s.pivot.x), tidy(s.pivot.y)}},
            {"border", {s.border[0], s.border[1], s.border[2], s.border[3]}},
            {"page", at.page},
            {"rect", {at.x, at.y, s.width, s.height}}};
        text += (i == 0 ? "\n  " : ",\n  ") + entry.dump();
    }
    text += "\n]}\n";
    writeFile(folder / "_index.json", std::vector<uint8_t>(text.begin(), text.end()));
}

void packPngFolder(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    std::vector<std::vector<uint8_t>> pixels(files.size());
    std::vector<AtlasSprite> sprites;
    for (size_t i = 0; i < files.size(); ++i) {
        int w = 0, h = 0, channels = 0;
        stbi_uc* data = stbi_load(files[i].c_str(), &w, &h, &channels, 4);
        if (!data) throw std::runtime_error("cannot read " + files[i].string());
        pixels[i].assign(data, data + size_t(w) * h * 4);
        stbi_image_free(data);
        AtlasSprite sprite;
        sprite.name = files[i].stem().string();
        sprite.width = w;
        sprite.height = h;
        sprite.rgba = &pixels[i];
        sprites.push_back(std::move(sprite));
    }
    writeAtlas(folder, sprites);
}

}  // namespace assetgen
