/*
 * Maps each skill to the name of its manager and turns managers on and off as the choice changes.
 * ActiveSkill is the entry: it updates the shared skillID, and both helpers look up the manager
 * through ManagerOf, so a skill without one is recorded but switches nothing.
 */
#include "game/skills/SkillManager.h"

#include <array>

#include "game/skills/SkillManagerBehaviour.h"

ENGINE_REGISTER_COMPONENT(SkillManager, "SkillManager")

namespace {

// Indexed by SkillID. Tsunami, KingKong and Gozilla are chosen without a manager.
constexpr std::array<std::string_view, EnumNames<SkillID>::count> kManagerNames = {
    "",
    "RPGManager",
    "DropAtomBombManager",
    "C4Manager",
    "CruiseMissileManager",
    "RocketArtilleryManager",
    "GBU57Manager",
    "DropClusterBombManager",
    "TornadoManager",
    "QuakeManager",
    "VolcanoManager",
    "ThunderManager",
    "",
    "FireManager",
    "BlackHoleManager",
    "MeteoriteManager",
    "TeleportManager",
    "GravityEffectManager",
    "NutOfVinesManager",
    "",
    "",
    "WormManager",
    "ToiletMotherShipManager",
    "A10WarthogManager",
    "C130HerculesManager",
    "TankManager",
    "DroneBombManager",
    "AH64ApacheManager",
    "K300PBastionManager",
};

}  // namespace

std::string_view SkillManager::ManagerName(SkillID id) {
    // A negative id becomes a huge index in the cast, so the one comparison below rejects it too.
    auto i = static_cast<size_t>(id);
    return i < kManagerNames.size() ? kManagerNames[i] : std::string_view{};
}

SkillManagerBehaviour* SkillManager::ManagerOf(SkillID id) {
    std::string_view name = ManagerName(id);
    return name.empty() ? nullptr : SkillManagerBehaviour::Find(name);
}

void SkillManager::ActiveSkill(SkillID _skillID) {
    // Has to run before skillID changes, because it finds the manager to switch off by that value.
    // With rpg chosen, pressing C4 disables RPGManager, stores C4 and enables C4Manager; pressing
    // C4 again disables C4Manager and stores none.
    DisableCurrenSkill();
    if (_skillID != skillID) {
        skillID = _skillID;
        ActiveSkillSelecting();
    } else {
        skillID = SkillID::none;
    }
}

void SkillManager::ActiveSkillSelecting() {
    if (SkillManagerBehaviour* manager = ManagerOf(skillID)) manager->ActiveSkill();
}

void SkillManager::DisableCurrenSkill() {
    if (SkillManagerBehaviour* manager = ManagerOf(skillID)) manager->DisableSkill();
}
