/*
 * Builds the game's templates one by one and reports where they lack something the game code
 * relies on. CheckAssets feeds the path tables to a Checker, which instantiates templates under an
 * inactive object, looks for children and components, and compares pictures with the sprite
 * catalogue. Load keeps the built roots by path, so later passes can reuse them. Errors logged
 * while building are sorted into real faults and components still to come, and PrintAssetReport
 * turns the two lists into text and an exit code.
 */
#include "app/AssetCheck.h"

#include <map>
#include <set>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PrefabConfig.h"
#include "game/maps/editor/LinkingBlockManager.h"
#include "game/maps/editor/SaveMapUI.h"
#include "game/people/CarPart.h"
#include "game/people/PoliceLight.h"
#include "game/people/VehicleControl.h"
#include "game/ui/AudioManager.h"
#include "game/ui/SoundTable.h"
#include "game/world/DataBlock.h"
#include "game/world/IClickableBlock.h"

using engine::GameObject;

namespace {

// Kinds that never burn, and so show no flames.
const std::set<NodeID> kFireproof = {NodeID::RedIronPillar, NodeID::GrayIronPillar,
                                     NodeID::SteelBlock};

// Parts the clickable appliances look up by name.
const std::map<NodeID, std::vector<const char*>> kApplianceParts = {
    {NodeID::LEDLight, {"light"}},
    {NodeID::Light, {"light"}},
    {NodeID::AirConditioner, {"temperatureCanvas", "temperatureText", "coverScreen"}},
    {NodeID::CentrifugalFurnace, {"vibrateAxis"}},
    {NodeID::ComputerTree, {"buttonParent", "engineBar", "electricEffect"}},
    {NodeID::ElectricChargeRemover, {"lightT"}},
    {NodeID::ElectrictTower, {"lightParent"}},
    {NodeID::TechnocomCompute, {"textOnScreenParent", "electricEffect"}},
    {NodeID::Teleprompter, {"textOnScreenParent", "electricEffect"}},
    {NodeID::TelevisionWall, {"textOnScreenParent", "electricEffect"}},
    {NodeID::TeslaEmit, {"electricEffect"}},
    {NodeID::VilaEngine, {"vibrateAxis", "yellowLightsParent", "greenLightsParent"}},
    {NodeID::WallDashboard, {"redLight", "greenLight"}},
};

// The sprite set the block code searches for a kind's sprites.
std::string SpriteFolder(NodeID id) {
    // The ranges use the numeric values of NodeID, so renumbering the enum moves kinds to another
    // folder: 24 gives Texture/Building, while 12 falls through to Texture/decorated unless it is
    // one of the containers.
    int n = static_cast<int>(id);
    if ((n >= 1 && n <= 11) || n == 14 || (n >= 23 && n <= 25)) return "Texture/Building";
    if (id == NodeID::TurquoiseContainer || id == NodeID::GreenContainer ||
        id == NodeID::PurpleContainer) {
        // Cuts the ending off the enumerator's name, so TurquoiseContainer gives
        // SingleResource/TurquoiseTruck.
        std::string_view name = EnumName(id);
        name.remove_suffix(std::string_view("Container").size());
        return "SingleResource/" + std::string(name) + "Truck";
    }
    return "Texture/decorated";
}

// An empty result means the folder has no twin, as with the truck folders, and Sprite then skips
// its duplicate test.
std::string OtherBlockFolder(const std::string& folder) {
    if (folder == "Texture/Building") return "Texture/decorated";
    if (folder == "Texture/decorated") return "Texture/Building";
    return {};
}

// A failed check adds a line to the caller's report and the run carries on, so one run can list
// many faults. The built templates stay under the shelf until Done, since later checks read them
// again.
class Checker {
public:
    explicit Checker(AssetReport& report) : report_(report) {
        shelf_ = GameObject::Create("assetCheck");
        // Built inactive: nothing wakes, no body enters the world.
        shelf_->SetActive(false);
    }

    // Checks one block kind. A template with a VehicleControl goes to Vehicle instead, since a
    // vehicle keeps its pictures and bodies on its parts.
    void Block(NodeID id, const std::string& path) {
        GameObject* block = Load(path, true);
        if (!block) return;
        if (block->GetComponent<VehicleControl>()) return Vehicle(block, path);
        auto* sprite = Require<engine::SpriteRenderer>(block, path, "mainSprite", "SpriteRenderer");
        // A missing picture counts as later work only for a kind with no catalogue entry; for the
        // others CatalogueSprites looks up the named files.
        bool catalogued = DataBlock::buildingNormalSpriteName().count(id) ||
                          DataBlock::buildingCrackedSpriteName().count(id);
        if (sprite && !sprite->sprite() && !catalogued)
            report_.notBuiltYet.push_back(path + ": the picture of its \"mainSprite\"");
        if (sprite && sprite->sprite()) ExpectNormalSprite(id, path, *sprite->sprite());
        if (!kFireproof.count(id)) Require(block, path, "burnEffectPos");
        // Kinds listed with parts, real or fake, need the holder with at least one child in it. A
        // missing holder is reported by Require, an empty one here.
        if (DataBlock::partsNameInPool().count(id) || DataBlock::fakePartsNameInPool().count(id))
            if (GameObject* holder = Require(block, path, "breakHolderPos");
                holder && holder->childCount() == 0)
                Missing(path + ": \"breakHolderPos\" holds no debris position");
        if (DataBlock::vinesSizeInBlock().count(id)) Require(block, path, "vinesHolderPos");
        if (auto it = kApplianceParts.find(id); it != kApplianceParts.end()) {
            for (const char* part : it->second) Require(block, path, part);
            if (!block->GetComponent<IClickableBlock>())
                Missing(path + ": its class does not answer a tap");
        }
        if (id == NodeID::AirConditioner)
            Require<engine::Text>(block, path, "temperatureText", "Text");
        if (!block->GetComponent<engine::Rigidbody2D>()) Missing(path + ": no Rigidbody2D");
        if (!block->GetComponent<engine::Collider2D>()) Missing(path + ": no collider");
    }

    // A vehicle's root holds nothing but its parts: each a block with its picture, flames,
    // body and collider, all but the body held by a joint to another part; a light bar has
    // lamps.
    void Vehicle(GameObject* vehicle, const std::string& path) {
        if (vehicle->GetComponent<engine::Rigidbody2D>()) Missing(path + ": a body on the root");
        GameObject* body = Require(vehicle, path, "Body");
        // The body has to sit directly under the root, because the loop below visits direct
        // children only and excuses just this one from needing a joint.
        if (body && body->parent() != vehicle) Missing(path + ": \"Body\" is not a part");
        for (size_t i = 0; i < vehicle->childCount(); ++i) {
            GameObject* part = vehicle->GetChild(i);
            std::string where = path + "/" + part->name();
            if (!part->GetComponent<CarPart>()) Missing(where + ": not a vehicle part");
            auto* sprite = Require<engine::SpriteRenderer>(part, where, "mainSprite",
                                                           "SpriteRenderer");
            if (sprite && !sprite->sprite()) Missing(where + ": \"mainSprite\" has no picture");
            Require(part, where, "burnEffectPos");
            if (!part->GetComponent<engine::Rigidbody2D>()) Missing(where + ": no Rigidbody2D");
            if (!part->GetComponent<engine::Collider2D>()) Missing(where + ": no collider");
            auto* joint = part->GetComponent<engine::Joint2D>();
            engine::Rigidbody2D* held = joint ? joint->connectedBody() : nullptr;
            // A joint counts only if the body it connects to belongs to a direct child of this
            // same vehicle, so a joint with nothing connected, or one tied to an outside object,
            // is reported.
            if (part != body && (!held || held->gameObject()->parent() != vehicle))
                Missing(where + ": no joint to another part");
        }
        for (PoliceLight* light : vehicle->GetComponentsInChildren<PoliceLight>(true))
            if (light->gameObject()->childCount() < 2)
                Missing(path + ": the light bar has fewer than two lamps");
    }

    void Debris(const std::string& path) {
        GameObject* piece = Load(path, true);
        if (!piece) return;
        auto* sprite = piece->GetComponent<engine::SpriteRenderer>();
        if (!sprite || !sprite->sprite()) Missing(path + ": no sprite \"" + path + "\"");
        if (!piece->GetComponent<engine::Rigidbody2D>()) Missing(path + ": no Rigidbody2D");
        if (!piece->GetComponent<engine::Collider2D>()) Missing(path + ": no collider");
        Require<engine::ParticleSystem>(piece, path, "duskTrail", "ParticleSystem");
    }

    // A path is checked on its first call only, and that call decides whether absence is a fault.
    // CheckAssets passes the building effects first, so a path shared with the explosion effects
    // counts as required.
    void Effect(const std::string& path, bool required) {
        if (!checkedEffects_.insert(path).second) return;
        GameObject* effect = Load(path, required);
        if (effect && !effect->GetComponent<engine::ParticleSystem>())
            Missing(path + ": no ParticleSystem on its root");
    }

    // An absent template is noted as later work, but one that exists is still built, and errors
    // logged on the way are judged like any other.
    void Later(const std::string& path) { Load(path, false); }

    // Normal and cracked sprites of the catalogue, each in the set the block code searches.
    void CatalogueSprites() {
        for (const auto& [id, name] : DataBlock::buildingNormalSpriteName()) Sprite(id, name);
        for (const auto& [id, name] : DataBlock::buildingCrackedSpriteName()) {
            const engine::Sprite* cracked = Sprite(id, name);
            // The cracked picture is compared with the catalogue's normal one or, for a kind
            // without one, with the picture in its template. That second way needs Block to have
            // run before and the kind to have a template path, because at() throws on an unknown
            // id.
            auto normal = DataBlock::buildingNormalSpriteName().find(id);
            const engine::Sprite* plain = nullptr;
            if (normal != DataBlock::buildingNormalSpriteName().end())
                plain = Find(SpriteFolder(id) + "/" + normal->second);
            else if (GameObject* b = loaded_[DataBlock::blocksPrefabsPath().at(id)])
                if (auto* r = FindRenderer(b)) plain = r->sprite();
            // A cracked picture of another size would change the block's look when it cracks.
            if (cracked && plain &&
                (cracked->rect().w != plain->rect().w || cracked->rect().h != plain->rect().h))
                Missing(cracked->path() + ": not the size of " + plain->path());
        }
    }

    // Every sound the game can play has a table row, and every row's clip exists.
    void Sounds() {
        const char* table = AudioManager::SOUND_TABLE_PATH;
        std::optional<std::string> text = engine::Resources::Text(table);
        if (!text) {
            Missing(std::string(table) + ": no sound table");
            return;
        }
        // Marks the end of the log, so the loop further down judges only what was logged from here
        // on.
        size_t seen = log_.Entries().size();
        // Collects the sounds that have a row. The last loop counts from 0 up to the number of
        // names, so it relies on the enum having no gaps.
        std::set<audioEnum> listed;
        for (const SoundTable::Row& row : SoundTable::Parse(*text, table)) {
            // Listed even when its clip is missing, so one bad row is not also reported as an
            // absent one.
            listed.insert(row.sound);
            if (!engine::Resources::Exists(row.clip))
                Missing(std::string(table) + ": no clip " + row.clip + " for " +
                        std::string(EnumName(row.sound)));
        }
        for (size_t i = seen; i < log_.Entries().size(); ++i) Judge(log_.Entries()[i], table);
        // The one identifier no caller plays has no clip on purpose.
        for (size_t n = 0; n < EnumNames<audioEnum>::count; ++n)
            if (auto sound = static_cast<audioEnum>(n);
                sound != audioEnum::BombExplode1 && !listed.count(sound))
                Missing(std::string(table) + ": no row for " + std::string(EnumName(sound)));
    }

    // The editor's link line and slot button, with what the linking tool and the slots use.
    void EditorTemplates() {
        const std::string line = LinkingBlockManager::linePrefabs;
        if (GameObject* l = Load(line, true); l && !l->GetComponent<engine::LineRenderer>())
            Missing(line + ": no LineRenderer on its root");
        const std::string slot = SaveMapUI::mapButtonPath;
        if (GameObject* s = Load(slot, true)) {
            if (!s->GetComponent<engine::Button>()) Missing(slot + ": no Button on its root");
            Require<engine::Text>(s, slot, "mapIndexText", "Text");
            Require<engine::Text>(s, slot, "blockInMapText", "Text");
        }
    }

    // The cages and the seat the people templates are built from, with the parts they find
    // by name, and the vines' nut and sprite.
    void PeopleTemplates() {
        for (const char* cage : {"Human/HumanCage", "Human/VehicleCage"})
            if (GameObject* c = Load(cage, true)) {
                Require<engine::Collider2D>(c, cage, "wallOfCage", "Collider2D");
                // The path's ending picks the holder: Human/VehicleCage needs VehicleHolder,
                // Human/HumanCage needs HumanHolder.
                Require(c, cage, std::string_view(cage).ends_with("VehicleCage") ? "VehicleHolder"
                                                                                : "HumanHolder");
            }
        const std::string seat = "Human/HumanInChair";
        if (GameObject* s = Load(seat, true)) {
            Require(s, seat, "Human");
            Require(s, seat, "Low_Body");
        }
        const std::string nut = "Object/NutOfVines";
        // Takes the copy an earlier pass built for this path. If none did, the lookup gives null
        // and these checks are skipped, so this pass has to follow the ones over the path tables.
        if (GameObject* n = loaded_[nut]) {
            Require<engine::SpriteRenderer>(n, nut, "mainSprite", "SpriteRenderer");
            if (GameObject* roots = Require(n, nut, "rootParent"); roots && !roots->childCount())
                Missing(nut + ": \"rootParent\" holds no roots");
        }
        const std::string vines = "Object/Vines";
        if (GameObject* v = loaded_[vines]; v && !v->GetComponent<engine::SpriteRenderer>())
            Missing(vines + ": no SpriteRenderer on its root");
    }

    // Has to be the last call, since loaded_ and shelf_ still point at the objects being
    // destroyed.
    void Done() { GameObject::Destroy(shelf_); }

    // Components the templates name that no code registers yet, once each.
    void UnbuiltComponents() {
        for (const auto& [type, user] : unbuiltComponents_)
            report_.notBuiltYet.push_back("component " + type + " (first named by " + user + ")");
    }

private:
    // Builds the template at a path and returns its root, or null when the template is absent or
    // did not build. An absent one goes to the failing list only if required; callers need not
    // report either case again.
    GameObject* Load(const std::string& path, bool required) {
        if (!engine::Resources::Exists(path)) {
            if (required)
                Missing(path + ": no template");
            else
                report_.notBuiltYet.push_back(path);
            return nullptr;
        }
        // The log grows from one template to the next, so remembering its size first ties the new
        // entries to this template and not to earlier ones.
        size_t seen = log_.Entries().size();
        GameObject* root = engine::Instantiate(path, shelf_);
        ++report_.templates;
        for (size_t i = seen; i < log_.Entries().size(); ++i) Judge(log_.Entries()[i], path);
        if (!root) Missing(path + ": does not build");
        loaded_[path] = root;
        return root;
    }

    // A component type nobody registered yet is later work; any other complaint about the
    // data is a broken template.
    void Judge(const engine::LogEntry& e, const std::string& path) {
        if (e.level != engine::LogLevel::Error) return;
        constexpr std::string_view kUnknown = "unknown component type '";
        if (auto at = e.message.find(kUnknown); at != std::string::npos) {
            // Takes the text between the quotes. For a message starting with unknown component
            // type 'Foo', at is 0, from is 24 and the closing quote is at 27, so the name is the 3
            // characters Foo. emplace keeps the first path for a type, so later templates naming
            // it add nothing.
            size_t from = at + kUnknown.size();
            unbuiltComponents_.emplace(e.message.substr(from, e.message.find('\'', from) - from),
                                       path);
            return;
        }
        Missing(path + ": " + e.message);
    }

    GameObject* Require(GameObject* root, const std::string& path, const char* child) {
        GameObject* found = HelperFuction::FindFirstChildWithName(root, child);
        if (!found) Missing(path + ": no child \"" + std::string(child) + "\"");
        return found;
    }

    template <class T>
    T* Require(GameObject* root, const std::string& path, const char* child, const char* type) {
        // The untyped overload reports an absent child, so only a child without the component is
        // reported here and a fault gives one line. The type text is used for the message alone,
        // and the caller must keep it in step with T.
        GameObject* found = Require(root, path, child);
        T* component = found ? found->GetComponent<T>() : nullptr;
        if (found && !component) Missing(path + ": \"" + std::string(child) + "\" has no " + type);
        return component;
    }

    static engine::SpriteRenderer* FindRenderer(GameObject* block) {
        GameObject* main = HelperFuction::FindFirstChildWithName(block, "mainSprite");
        return main ? main->GetComponent<engine::SpriteRenderer>() : nullptr;
    }

    // A kind with no normal sprite in the catalogue may show any picture. Otherwise the full path
    // must match, so the right name in the wrong folder is still a fault.
    void ExpectNormalSprite(NodeID id, const std::string& path, const engine::Sprite& shown) {
        auto it = DataBlock::buildingNormalSpriteName().find(id);
        if (it == DataBlock::buildingNormalSpriteName().end()) return;
        std::string expected = SpriteFolder(id) + "/" + it->second;
        if (shown.path() != expected)
            Missing(path + ": \"mainSprite\" shows " + shown.path() + ", not " + expected);
    }

    const engine::Sprite* Find(const std::string& path) {
        // Counts a path once, found or not, so looking up a normal sprite again for the size
        // comparison does not raise the total.
        if (spritesSeen_.insert(path).second) ++report_.sprites;
        return engine::Resources::Exists(path) ? engine::Sprites::Get(path) : nullptr;
    }

    const engine::Sprite* Sprite(NodeID id, const std::string& name) {
        std::string folder = SpriteFolder(id);
        const engine::Sprite* sprite = Find(folder + "/" + name);
        if (!sprite) Missing("sprite " + folder + "/" + name);
        // A sprite of the same name in the twin folder is a fault even when the right one exists:
        // a Texture/Building name must not also appear under Texture/decorated.
        std::string other = OtherBlockFolder(folder);
        if (!other.empty() && engine::Resources::Exists(other + "/" + name))
            Missing("sprite " + other + "/" + name + ": " + name + " belongs in " + folder +
                    " only");
        return sprite;
    }

    void Missing(std::string line) { report_.missing.push_back(std::move(line)); }

    AssetReport& report_;
    GameObject* shelf_;
    engine::LogCapture log_;
    std::map<std::string, GameObject*> loaded_;
    std::map<std::string, std::string> unbuiltComponents_;
    std::set<std::string> checkedEffects_;
    std::set<std::string> spritesSeen_;
};

}  // namespace

// The order matters: templates are built before the passes that look in loaded_, unbuilt component
// types are listed after the last load, and the shelf goes at the end.
AssetReport CheckAssets() {
    AssetReport report;
    Checker check(report);
    for (const auto& [id, path] : DataBlock::blocksPrefabsPath()) check.Block(id, path);
    for (const auto& [value, path] : PrefabConfig::PrefabPartsBuildingPath()) check.Debris(path);
    for (const auto& [value, path] : PrefabConfig::PrefabBuildingEffectPath())
        check.Effect(path, true);
    for (const auto& [value, path] : PrefabConfig::PrefabExplodeEffectPath())
        check.Effect(path, false);
    for (const auto& [value, path] : PrefabConfig::PrefabSkillPath()) check.Later(path);
    check.EditorTemplates();
    check.PeopleTemplates();
    check.CatalogueSprites();
    check.Sounds();
    check.UnbuiltComponents();
    check.Done();
    return report;
}

int PrintAssetReport(const AssetReport& report, std::ostream& out) {
    for (const std::string& line : report.missing) out << "missing: " << line << "\n";
    for (const std::string& line : report.notBuiltYet) out << "not built yet: " << line << "\n";
    out << "checked " << report.templates << " templates and " << report.sprites
        << " sprites: " << report.missing.size() << " missing, " << report.notBuiltYet.size()
        << " not built yet\n";
    return report.missing.empty() ? 0 : 1;
}
