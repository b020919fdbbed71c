#include "engine/ui/UiSprites.h"

#include <array>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/AssetRoot.h"

namespace engine {
namespace {

struct Store {
    UiSprites::Loader loader = UiSprites::LoadFromAssets;
    std::map<std::string, std::unique_ptr<UiSprite>, std::less<>> found;  // null: missing
};

Store& TheStore() {
    static Store store;
    return store;
}

// Width and height from the PNG header, without decoding the image.
bool ReadPngSize(const std::string& file, int* width, int* height) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), header.begin())) return false;
    auto be32 = [&](size_t at) {
        return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
               int(header[at + 3]);
    };
    *width = be32(16);
    *height = be32(20);
    return *width > 0 && *height > 0;
}

}  // namespace

const UiSprite* UiSprites::Find(std::string_view path) {
    Store& store = TheStore();
    auto it = store.found.find(path);
    if (it == store.found.end()) {
        std::optional<UiSprite> sprite = store.loader(path);
        if (!sprite) Log::Warning("interface sprite not found: " + std::string(path));
        auto owned = sprite ? std::make_unique<UiSprite>(std::move(*sprite)) : nullptr;
        it = store.found.emplace(std::string(path), std::move(owned)).first;
    }
    return it->second.get();
}

void UiSprites::SetLoader(Loader loader) {
    Store& store = TheStore();
    store.loader = std::move(loader);
    store.found.clear();
}

std::optional<UiSprite> UiSprites::LoadFromAssets(std::string_view path) {
    UiSprite sprite;
    sprite.path = std::string(path);
    if (!ReadPngSize(AssetRoot::Path(sprite.path + ".png"), &sprite.width, &sprite.height))
        return std::nullopt;
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string_view::npos ? "" : std::string(path.substr(0, slash));
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    std::ifstream index(AssetRoot::Path(folder.empty() ? "_index.json" : folder + "/_index.json"));
    nlohmann::json json = nlohmann::json::parse(index, nullptr, false);
    if (json.is_object() && json.contains("sprites") && json["sprites"].is_array()) {
        for (const auto& entry : json["sprites"]) {
            if (!entry.is_object() || entry.value("name", "") != name) continue;
            const auto& border = entry.value("border", nlohmann::json::array());
            if (border.is_array() && border.size() == 4)
                for (int i = 0; i < 4; ++i)
                    if (border[i].is_number()) sprite.border[i] = border[i].get<float>();
        }
    }
    return sprite;
}

}  // namespace engine
