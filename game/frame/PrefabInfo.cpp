/*
 * Loads the template on demand; an empty result is requested again next time.
 */
#include "game/frame/PrefabInfo.h"

#include "engine/resources/Resources.h"

const engine::ObjectTemplate& PrefabInfo::ObjectPrefab() {
    if (!_prefab) _prefab = engine::Resources::Template(resoucePath_);
    return _prefab;
}
