/*
 * Dresses the backdrop in the mood of the chosen map. Read builds the named moods and a list with
 * one mood name per map. Update polls the saved map number and, when it changes, MoodOfMap picks
 * the name and ApplyMood puts that mood's sky and tints on the child objects.
 */
#include "game/world/SkyBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/resources/FieldReader.h"
#include "engine/store/SettingsStore.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/SaveManager.h"

ENGINE_REGISTER_COMPONENT(SkyBackdrop, "SkyBackdrop")

namespace {

// MoodOfMap returns a reference, so its "no mood" answer must outlive the call.
const std::string kNoMood;

}  // namespace

void SkyBackdrop::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    const engine::FieldReader moods = r.Child("moods");
    if (const engine::Json* all = r.Find("moods"); all && all->is_object()) {
        for (const auto& [name, j] : all->items()) {
            const engine::FieldReader one = moods.Child(name);
            Mood mood;
            one.Read("sky", mood.sky);
            const engine::FieldReader tints = one.Child("tints");
            if (const engine::Json* list = one.Find("tints"); list && list->is_object())
                for (const auto& [child, colour] : list->items()) {
                    engine::Color c;
                    // A colour that cannot be read gets no entry, so its layer is left untinted by
                    // this mood.
                    if (tints.Read(child, c)) mood.tints[child] = c;
                }
            moods_[name] = std::move(mood);
        }
    }
    std::vector<std::string> mapMoods;
    r.Read("mapMoods", mapMoods);
    for (const std::string& mood : mapMoods) {
        if (!moods_.contains(mood))
            r.Report("mapMoods", "names \"" + mood + "\", which is not a mood");
        // An unknown name still takes a slot, left blank, so later maps keep their index: if the
        // second of three names is unknown, map 2 still gets the third.
        mapMoods_.push_back(moods_.contains(mood) ? mood : std::string());
    }
}

const std::string& SkyBackdrop::MoodOfMap(int mapIndex) const {
    // An index out of range or a blank slot falls back to the first mood held.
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
    // An unknown name leaves both the present look and applied_ as they were.
    if (it == moods_.end()) return;
    applied_ = name;
    const Mood& mood = it->second;
    if (engine::GameObject* sky = HelperFuction::FindFirstChildWithName(gameObject(), "Gradient"))
        if (auto* renderer = sky->GetComponent<engine::SpriteRenderer>())
            if (const engine::Sprite* sprite = engine::Sprites::Get(mood.sky))
                renderer->SetSprite(sprite);
    // A layer this mood does not name keeps the colour it already has.
    for (const auto& [child, colour] : mood.tints)
        if (engine::GameObject* layer = HelperFuction::FindFirstChildWithName(gameObject(), child))
            for (auto* renderer : layer->GetComponentsInChildren<engine::SpriteRenderer>())
                renderer->SetColor(colour);
}
