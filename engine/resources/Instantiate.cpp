/*
 * Creates objects in the running engine, either from a template or as a copy of a live object. The
 * public overloads only choose the source and whether a pose is given, then pass to Build or Copy.
 * Both check their input and the engine first, then construct and pose the object inside a
 * ConstructionBatch. They return null when a check fails.
 */
#include "engine/resources/Instantiate.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ObjectCopier.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateBuilder.h"

namespace engine {
namespace {

struct Pose {
    Vec3 position;
    Quat rotation;
};

// The message is only worded when there is something to say: this runs for every block.
template <class Describe>
Engine* RunningEngine(Describe what) {
    Engine* engine = Engine::Current();
    if (!engine) Log::Error("cannot instantiate " + what() + ": no engine is running");
    return engine;
}

GameObject* Build(const ObjectTemplate& t, GameObject* parent, std::optional<Pose> pose) {
    // An empty template returns null with no message from here, even when no engine is running.
    if (!t) return nullptr;
    Engine* engine = RunningEngine([&t] { return "template '" + t.source() + "'"; });
    if (!engine) return nullptr;
    GameObject* root;
    {
        // The inner block ends the batch only after the pose is set. Moving the pose below it
        // would close the batch on an object still where the builder left it.
        ConstructionBatch batch(*engine);
        root = TemplateBuilder::Build(t, parent);
        if (pose) root->SetPositionAndRotation(pose->position, pose->rotation);
    }
    return root;
}

GameObject* Copy(GameObject* live, GameObject* parent, std::optional<Pose> pose) {
    // An object queued for destruction still exists in memory but already counts as gone. The null
    // test must come first.
    if (!live || live->destroyQueued()) {
        Log::Error("cannot copy an object that no longer exists");
        return nullptr;
    }
    Engine* engine = RunningEngine([live] { return "a copy of '" + live->name() + "'"; });
    if (!engine) return nullptr;
    GameObject* root;
    {
        ConstructionBatch batch(*engine);
        root = ObjectCopier::Copy(*live, parent);
        // Without a pose the copy stays where ObjectCopier put it.
        if (pose) root->SetPositionAndRotation(pose->position, pose->rotation);
    }
    return root;
}

}  // namespace

GameObject* Instantiate(std::string_view templatePath, GameObject* parent) {
    return Build(Resources::Template(templatePath), parent, std::nullopt);
}

GameObject* Instantiate(const ObjectTemplate& t, GameObject* parent) {
    return Build(t, parent, std::nullopt);
}

GameObject* Instantiate(std::string_view templatePath, Vec3 position, Quat rotation,
                        GameObject* parent) {
    // Position and rotation travel together in one optional, so a caller's pose replaces both or
    // neither.
    return Build(Resources::Template(templatePath), parent, Pose{position, rotation});
}

GameObject* Instantiate(const ObjectTemplate& t, Vec3 position, Quat rotation, GameObject* parent) {
    return Build(t, parent, Pose{position, rotation});
}

GameObject* Instantiate(GameObject* live, GameObject* parent) {
    return Copy(live, parent, std::nullopt);
}

GameObject* Instantiate(GameObject* live, Vec3 position, Quat rotation, GameObject* parent) {
    return Copy(live, parent, Pose{position, rotation});
}

}  // namespace engine
