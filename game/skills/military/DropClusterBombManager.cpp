/*
 * Drops a cluster bomb above the pointer through the shared BombDrop helper and plays no sound
 * itself.
 */
#include "game/skills/military/DropClusterBombManager.h"

#include "game/skills/military/BombDrop.h"

ENGINE_REGISTER_COMPONENT(DropClusterBombManager, "DropClusterBombManager")

void DropClusterBombManager::ReleaseSkill() {
    DropClusterBomb();
}

void DropClusterBombManager::DropClusterBomb() {
    BombDrop::AbovePointer(PrefabsSkillName::ClusterBomb);
}
