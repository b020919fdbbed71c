#include "game/world/SkyBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/store/SettingsStore.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/SaveManager.h"

ENGINE_REGISTER_COMPONENT(SkyBackdrop, "SkyBackdrop")

namespace {

const std::string kNoMood;

}  // namespace

void SkyBackdrop::Read(const engine::Json& fields, engine::TemplateContext&) {
    if (auto moods = fields.find("moods"); moods != fields.end() && moods->is_object()) {
        for (const auto& [name, j] : moods->items()) {
            Mood mood;
            mood.sky = j.value("sky", std::string());
            const engine::Json tints = j.value("tints", engine::Json::object());
            for (const auto& [child, colour] : tints.items()) {
                engine::Color c;
                if (engine::RenderFields::ParseColor(colour, c))
                    mood.tints[child] = c;
                else
                    engine::Log::Error("SkyBackdrop: mood " + name + ": bad colour for " + child);
            }
            moods_[name] = std::move(mood);
        }
    }
    for (const auto& name : fields.value("mapMoods", engine::Json::array())) {
        std::string mood = name.is_string() ? name.get<std::string>() : std::string();
        if (!moods_.contains(mood)) engine::Log::Error("SkyBackdrop: no mood \"" + mood + "\"");
        mapMoods_.push_back(moods_.contains(mood) ? mood : std::string());
    }
}

const std::string& SkyBackdrop::MoodOfMap(int mapIndex) const {
    if (mapIndex >= 0 && static_cast<size_t>(mapIndex) < mapMoods_.size() &&
        !mapMoods_[static_cast<size_t>(mapIndex)].empty())
        return mapMoods_[static_cast<size_t>(mapIndex)];
    return moods_.empty() ? kNoMood : moods_.begin()->first;
}

// The map on show is the one last chosen; its mood is set once, when it changes.
void SkyBackdrop::Update() {
    int map = engine::SettingsStore::Main().GetInt(SaveManager::map_Select);
    if (map == shownMap_) return;
    shownMap_ = map;
    ApplyMood(MoodOfMap(map));
}

void SkyBackdrop::ApplyMood(const std::string& name) {
    auto it = moods_.find(name);
    if (it == moods_.end()) return;
    applied_ = name;
    const Mood& mood = it->second;
    if (engine::GameObject* sky = HelperFuction::FindFirstChildWithName(gameObject(), "Gradient"))
        if (auto* renderer = sky->GetComponent<engine::SpriteRenderer>())
            if (const engine::Sprite* sprite = engine::Sprites::Get(mood.sky))
                renderer->SetSprite(sprite);
    for (const auto& [child, colour] : mood.tints)
        if (engine::GameObject* layer = HelperFuction::FindFirstChildWithName(gameObject(), child))
            for (auto* renderer : layer->GetComponentsInChildren<engine::SpriteRenderer>())
                renderer->SetColor(colour);
}
