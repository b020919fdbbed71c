#include "engine/ui/UiSprites.h"

#include <map>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Sprites.h"

namespace engine {
namespace {

struct Store {
    UiSprites::Loader loader;  // empty: the sprite library
    std::map<std::string, std::unique_ptr<UiSprite>, std::less<>> found;  // null: missing
};

Store& TheStore() {
    static Store store;
    return store;
}

bool Describes(const UiSprite& view, const Sprite& s) {
    const SpriteBorder& b = s.border();
    return view.source == &s && view.width == s.rect().w && view.height == s.rect().h &&
           view.border[0] == b.left && view.border[1] == b.bottom && view.border[2] == b.right &&
           view.border[3] == b.top;
}

}  // namespace

const UiSprite* UiSprites::Find(std::string_view path) {
    Store& store = TheStore();
    auto it = store.found.find(path);
    if (store.loader) {
        if (it == store.found.end()) {
            std::optional<UiSprite> sprite = store.loader(path);
            auto owned = sprite ? std::make_unique<UiSprite>(std::move(*sprite)) : nullptr;
            it = store.found.emplace(std::string(path), std::move(owned)).first;
        }
        return it->second.get();
    }
    // Asked every time (the library keeps its own cache; logs a missing sprite once), so a
    // library reset for another asset folder is never seen through a stale copy.
    const Sprite* s = Sprites::Get(path);
    if (!s) return nullptr;
    if (it == store.found.end())
        it = store.found.emplace(std::string(path), std::make_unique<UiSprite>()).first;
    UiSprite& view = *it->second;
    if (!Describes(view, *s)) {
        const SpriteBorder& b = s->border();
        view = {s->path(), s->rect().w, s->rect().h, {b.left, b.bottom, b.right, b.top}, s};
    }
    return &view;
}

void UiSprites::SetLoader(Loader loader) {
    Store& store = TheStore();
    store.loader = std::move(loader);
    store.found.clear();
}

}  // namespace engine
