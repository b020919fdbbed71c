#pragma once

#include <string>

#include "engine/resources/ObjectTemplate.h"

// A named template: its resource path, loaded the first time it is asked for.
class PrefabInfo {
public:
    explicit PrefabInfo(std::string resoucePath) : resoucePath_(std::move(resoucePath)) {}

    const std::string& resoucePath() const { return resoucePath_; }
    // Empty (logged once by the loader) when nothing exists at the path.
    const engine::ObjectTemplate& ObjectPrefab();

private:
    std::string resoucePath_;
    engine::ObjectTemplate _prefab;
};
