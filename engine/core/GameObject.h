#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

// A scene object: name, tag, layer, active flag, transform, ordered children and the
// components it owns. Created through Create or by instantiating a template; owned by its
// parent, or by the engine when it is a root.
class GameObject : public Object {
public:
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Deferred to the end of the frame; children go too.
    static void Destroy(GameObject* object);
    // Out of the world at once (deactivated: bodies leave the physics, renderers hide,
    // behaviours get OnDisable), freed at the end of the frame. For whatever must not touch
    // what replaces it within the frame: a cleared map, refreshed debris.
    static void DeactivateAndDestroy(GameObject* object);
    static void Destroy(Component* component);
    // Finds an object active in hierarchy by name, roots first, breadth-first.
    static GameObject* Find(std::string_view name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool destroyQueued() const { return destroyQueued_; }
    void DontDestroyOnLoad();
    bool keptAcrossLoads() const;

    // Hierarchy
    GameObject* parent() const { return parent_; }
    GameObject* root();
    // Keeps the world placement by default, as pooled and reparented objects expect.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t i) const { return children_[i].get(); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const GameObject* ancestor) const;
    // Breadth-first over the subtree, this object first, inactive objects included.
    GameObject* FindInChildren(std::string_view name);
    // Depth-first pre-order over the subtree, this object first.
    void ForEachInTree(const std::function<void(GameObject&)>& fn, bool includeInactive = true);

    // Transform: local values are stored; world values derive from the chain parent·T·R·S.
    // World rotation is the product of local rotations, scale ignored.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    void SetLocalPose(Vec3 position, Quat rotation);

    Vec3 position() const { return LocalToWorld().t; }
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    void SetPositionAndRotation(Vec3 p, Quat q);
    Vec3 lossyScale() const;
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return LocalToWorld().Inverse().MultiplyPoint(p); }
    Vec3 TransformVector(Vec3 v) const { return LocalToWorld().MultiplyVector(v); }
    Vec3 InverseTransformVector(Vec3 v) const {
        return LocalToWorld().Inverse().MultiplyVector(v);
    }
    Vec3 TransformDirection(Vec3 v) const { return rotation() * v; }
    const Mat34& LocalToWorld() const;

    // Changes whenever this object's world pose changes because of a write to it or to an
    // ancestor. Physics compares it to decide whether a body must be moved to its object.
    uint64_t poseVersion() const;
    // Physics write-back: sets the world pose from a body without dragging descendants that
    // carry a body of their own, and without changing this object's version. Descendants are
    // not visited: they find out that their world moved when it is next read.
    void SetWorldPoseFromBody(Vec2 position, float angleDeg);
    void SetHasBody(bool value);
    bool hasBody() const { return hasBody_; }
    // Physics watches the objects that carry its components: every game write that changes a
    // watched object's world pose (directly or through an ancestor) calls `poseWritten`, so
    // that it moves only the bodies that were moved instead of scanning all of them.
    void SetPoseWatched(bool value);
    bool poseWatched() const { return poseWatched_; }
    static inline void (*poseWritten)(GameObject&) = nullptr;

    // Bumped whenever an object of the interface is made, destroyed, reparented, reordered,
    // switched on or off, or gains or loses a component: the interface's layout compares it to
    // tell whether its tree may have changed. World objects switch on and off every frame (an
    // appliance's animation), so their changes do not count.
    static uint64_t structureVersion() { return structureVersion_; }
    static void NoteStructureChange() { ++structureVersion_; }
    void NoteStructureChangeHere() const {
        if (inInterface()) ++structureVersion_;
    }
    // This object or one above it is an interface element.
    bool inInterface() const;

    // A note left by whatever built the object for whatever copies it (the template builder
    // keeps the record the object came from); the core only carries it.
    const std::shared_ptr<const void>& buildNote() const { return buildNote_; }
    void SetBuildNote(std::shared_ptr<const void> note) { buildNote_ = std::move(note); }

    // Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    void AttachComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        ForEachUntil([&](GameObject& g) { return (found = g.GetComponent<T>()) != nullptr; },
                     includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachInTree(
            [&](GameObject& g) {
                for (auto& c : g.components_)
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            },
            includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Lifecycle;
    friend class Engine;
    explicit GameObject(std::string name);

    void ForEachUntil(const std::function<bool(GameObject&)>& fn, bool includeInactive);
    void InvalidateWorld();
    void RefreshReach() const;
    // The newest write that moved this object's world.
    uint64_t PoseReach() const { return std::max(writeReach_, hasBody_ ? 0 : carryReach_); }
    // The newest write-back that reaches this object's children without a body of their own.
    uint64_t CarryDown() const { return std::max(carryStamp_, hasBody_ ? 0 : carryReach_); }
    void MarkAncestors(bool GameObject::*flag);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool destroyDelivered_ = false;  // OnDestroy has run; freed at the end of this pass
    bool keepAcrossLoads_ = false;
    bool hasBody_ = false;
    bool poseWatched_ = false;
    // Set on every ancestor of a body or a watched object, and never cleared: the walks that
    // look for those skip the subtrees without any.
    bool bodyBelow_ = false;
    bool watchedBelow_ = false;
    bool interfaceElement_ = false;  // carries a component that places the interface

    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    // The world pose is cached and checked when read instead of being marked stale all down
    // the tree on every write. A write stamps the object it lands on from one clock: a game
    // write (`writeStamp_`) moves the whole subtree; a body's write-back (`carryStamp_`) moves
    // the descendants down to the next object with a body of its own. What reaches an object
    // from above is gathered into the `*Reach_` fields; its world is stale when that is newer
    // than `computedAt_`, or when `worldDirty_` says so. The gathered fields hold until the
    // next game write anywhere, or, below an object that was ever written back, until the
    // next write-back: the objects of a town that carry no body never look up their chain
    // while its blocks are written back.
    mutable Mat34 world_{};
    mutable Quat worldRotation_{};
    mutable bool worldDirty_ = true;
    mutable bool carrierAbove_ = false;
    uint64_t writeStamp_ = 0;
    uint64_t carryStamp_ = 0;
    mutable uint64_t writeReach_ = 0;  // the newest game write here or above
    mutable uint64_t carryReach_ = 0;  // the newest write-back that reaches here from above
    mutable uint64_t reachAt_ = 0;
    mutable uint64_t computedAt_ = 0;
    static inline uint64_t poseClock_ = 1;
    static inline uint64_t writeEpoch_ = 1;
    static inline uint64_t carryEpoch_ = 1;
    static inline uint64_t structureVersion_ = 0;
    std::shared_ptr<const void> buildNote_;
};

}  // namespace engine
