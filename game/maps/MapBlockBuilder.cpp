#include "game/maps/MapBlockBuilder.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateBuilder.h"
#include "game/frame/EnumNames.h"
#include "game/maps/MapLoadLimits.h"
#include "game/world/BackWallKind.h"
#include "game/world/DataBlock.h"
#include "game/world/NodeID.h"

using engine::Quat;
using engine::Vec3;

namespace {

// Maps only turn blocks about z, and a file may leave "rot" out (a zero quaternion): both
// stand for a plain rotation, never for a collapsed one.
Quat UnitRotation(Quat q) {
    double norm =
        std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    if (norm < 1e-6) return Quat::Identity();
    auto n = [norm](float v) { return static_cast<float>(v / norm); };
    return {n(q.x), n(q.y), n(q.z), n(q.w)};
}

// The template of each kind named in "iD", looked up once per map rather than once per block.
using KindTemplates = std::unordered_map<std::string, engine::ObjectTemplate>;

// The template path of a block kind or a back wall's look; empty when "iD" names neither.
std::string TemplatePath(const std::string& iD, std::string* problem) {
    if (auto wall = ParseEnum<BackWallKind>(iD)) return BackWallTemplatePath(*wall);
    auto kind = ParseEnum<NodeID>(iD);
    if (!kind || *kind == NodeID::None) {
        *problem = "\"iD\" \"" + iD + "\" names no block kind";
        return {};
    }
    auto path = DataBlock::blocksPrefabsPath().find(*kind);
    if (path == DataBlock::blocksPrefabsPath().end()) {
        *problem = "kind " + iD + " has no template path";
        return {};
    }
    return path->second;
}

// Why the record cannot become a block, or empty when it can.
std::string Problem(const JsonBlock& b, KindTemplates& templates, engine::ObjectTemplate* t) {
    auto known = templates.find(b.iD);
    if (known == templates.end()) {
        std::string problem;
        std::string path = TemplatePath(b.iD, &problem);
        if (path.empty()) return problem;
        engine::ObjectTemplate found = engine::Resources::Template(path);
        if (!found) return "kind " + b.iD + " has no template (" + path + ")";
        known = templates.emplace(b.iD, found).first;
    }
    *t = known->second;
    if (std::fabs(b.scale.x) < MapBlockBuilder::kMinScale ||
        std::fabs(b.scale.y) < MapBlockBuilder::kMinScale)
        return "\"scale\" flattens the block";
    return {};
}

}  // namespace

std::vector<CreatedBlock> MapBlockBuilder::Build(const SaveData& data,
                                                 engine::GameObject* container,
                                                 std::string_view source, Bodies bodies) {
    std::vector<CreatedBlock> created;
    created.reserve(data.jsonBlocks.size());
    engine::Engine& engine = engine::Engine::Get();
    MapLoadLimits limits(source);
    KindTemplates templates;
    for (const JsonBlock& b : data.jsonBlocks) {
        engine::ObjectTemplate t;
        if (std::string problem = Problem(b, templates, &t); !problem.empty()) {
            engine::Log::Error(std::string(source) + ": record " + std::to_string(b.recordIndex) +
                               " (\"" + b.objName + "\") " + problem + "; skipped");
            continue;
        }
        if (!limits.Admit(b)) continue;
        // The block wakes once it has its name, scale and body mode, not before.
        engine::ConstructionBatch batch(engine);
        engine::GameObject* block =
            engine::Instantiate(t, Vec3{b.pos.x, b.pos.y, 0}, UnitRotation(b.rot), container);
        if (!block) continue;
        block->SetLocalScale(b.scale);
        block->SetName(b.objName);
        if (bodies == Bodies::Kinematic)
            if (auto* body = block->GetComponent<engine::Rigidbody2D>())
                body->SetBodyType(engine::BodyType::Kinematic);
        created.push_back({block, &b});
    }
    limits.Report();
    return created;
}
