/*
 * Keeps the scene tree: who owns whom, what is active, and where each object stands in the world.
 * Ownership sits in the parent's child list or in the engine's root list, and a change of links,
 * active flag or components is passed on to Lifecycle and, inside the interface, to the structure
 * counter. Setters store local values and stamp the object from one shared clock; readers gather
 * the stamps above them and rebuild a cached world pose when it is older. Game writes and physics
 * write-backs use separate stamps, so that a body's own motion does not look like a game move.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <deque>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components go before children so that a joint never outlives the bodies it links.
    components_.clear();
    // Freeing a child runs this same destructor, so the order holds at each depth of the tree.
    children_.clear();
}

// Ownership moves to the parent or the engine before the object is refreshed, and the raw pointer
// stays good because only the owner changes. While the engine is constructing, the object is just
// noted in constructedRoots_ and its refresh is left out here, even when it has a parent.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    Engine& engine = Engine::Get();
    if (parent) {
        // The parent is asked, because the new object has no components yet that could make it an
        // interface element itself.
        parent->NoteStructureChangeHere();
        go->parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        engine.AddRoot(std::move(owned));
    }
    if (engine.constructing())
        engine.constructedRoots_.push_back(go);
    else
        Lifecycle::Refresh(go);
    return go;
}

void GameObject::Destroy(GameObject* object) {
    if (object) Engine::Get().QueueDestroy(object);
}

void GameObject::DeactivateAndDestroy(GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    Destroy(object);
}

void GameObject::Destroy(Component* component) {
    if (component) Engine::Get().QueueDestroy(component);
}

// An inactive object is neither tested nor entered, so its whole subtree stays out of the search.
// Among equal names the shallowest wins, then the earlier sibling.
GameObject* GameObject::Find(std::string_view name) {
    std::deque<GameObject*> queue;
    for (auto& r : Engine::Get().roots())
        if (r->activeInHierarchy_) queue.push_back(r.get());
    while (!queue.empty()) {
        GameObject* g = queue.front();
        queue.pop_front();
        if (g->name_ == name) return g;
        for (auto& c : g->children_)
            if (c->activeInHierarchy_) queue.push_back(c.get());
    }
    return nullptr;
}

void GameObject::SetActive(bool value) {
    // Compares the object's own flag, not its state in the hierarchy: switching on an object below
    // an inactive parent still gets past here.
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    NoteStructureChangeHere();
    Lifecycle::Refresh(this);
}

// The flag goes on the root, so the whole tree is kept. keptAcrossLoads reads it from whatever
// root is on top at that moment, so reparenting can change the answer.
void GameObject::DontDestroyOnLoad() { root()->keepAcrossLoads_ = true; }

bool GameObject::keptAcrossLoads() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->keepAcrossLoads_;
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

// Captures the world pose, moves the ownership, then solves new local values against the new
// parent. With worldPositionStays false the local values stay and the world pose follows the new
// parent.
void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // never make a cycle
    // These must be read before the links change, since they derive from the old chain of parents.
    Mat34 world = LocalToWorld();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();

    std::unique_ptr<GameObject> self;
    Engine& engine = Engine::Get();
    // Noted on both sides of the move: the first call sees the old ancestors, the second the new
    // ones, and either may belong to the interface.
    NoteStructureChangeHere();
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](auto& c) { return c.get() == this; });
        // The local owner keeps the object alive between leaving the old list and entering the new
        // one.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = engine.TakeRoot(this);
    }
    parent_ = newParent;
    NoteStructureChangeHere();
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        engine.AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        Mat34 parentWorld = parent_ ? parent_->LocalToWorld() : Mat34{};
        localPosition_ = parentWorld.Inverse().MultiplyPoint(world.t);
        Quat parentRot = parent_ ? parent_->rotation() : Quat{};
        localRotation_ = (parentRot.Inverse() * worldRot).Normalized();
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3::One();
        // A parent axis scaled to nearly zero cannot be divided out, so the world value is taken
        // as it is. Otherwise a world scale of 6 under a parent scale of 2 becomes a local 3.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    // The new ancestors may not yet know of the bodies or watched objects in this subtree, and the
    // walks that rely on these flags would pass it by.
    if (hasBody_ || bodyBelow_) MarkAncestors(&GameObject::bodyBelow_);
    if (poseWatched_ || watchedBelow_) MarkAncestors(&GameObject::watchedBelow_);
    InvalidateWorld();
    Lifecycle::Refresh(this);
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) {
        auto& roots = Engine::Get().roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == this) return static_cast<int>(i);
        return 0;
    }
    auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

// Does nothing for a root. The index is the final position, counted after the object was taken
// out: in A, B, C, moving A to 2 leaves B, C and inserts at 2, giving B, C, A. Out-of-range values
// are clamped.
void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int current = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    auto self = std::move(s[current]);
    s.erase(s.begin() + current);
    s.insert(s.begin() + index, std::move(self));
    NoteStructureChangeHere();
}

void GameObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

bool GameObject::inInterface() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g->interfaceElement_) return true;
    return false;
}

// An object counts as a child of itself; a null ancestor gives false.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

GameObject* GameObject::FindInChildren(std::string_view name) {
    std::deque<GameObject*> queue{this};
    while (!queue.empty()) {
        GameObject* g = queue.front();
        queue.pop_front();
        if (g->name_ == name) return g;
        for (auto& c : g->children_) queue.push_back(c.get());
    }
    return nullptr;
}

void GameObject::ForEachInTree(const std::function<void(GameObject&)>& fn, bool includeInactive) {
    ForEachUntil(
        [&](GameObject& g) {
            fn(g);
            return false;
        },
        includeInactive);
}

// Stops the whole walk as soon as fn returns true. Children are pushed in reverse so that the
// first one is popped first, and they are read after fn ran on their parent, so those it adds
// there are visited too. Objects waiting on the stack must stay alive until they are popped.
void GameObject::ForEachUntil(const std::function<bool(GameObject&)>& fn, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    if (fn(*this)) return;
    std::vector<GameObject*> stack;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!includeInactive && !g->activeInHierarchy_) continue;
        if (fn(*g)) return;
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it)
            stack.push_back(it->get());
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // Set before the change is noted, so that the component that turns this object into an
    // interface element already counts.
    interfaceElement_ = interfaceElement_ || c->PlacesInterface();
    NoteStructureChangeHere();
    Engine& engine = Engine::Get();
    if (auto* b = c->AsBehaviour()) engine.RegisterBehaviour(b);
    if (!engine.constructing()) Lifecycle::RefreshComponent(c);
}

// ---- transform ----

void GameObject::SetHasBody(bool value) {
    hasBody_ = value;
    if (value) MarkAncestors(&GameObject::bodyBelow_);
    writeEpoch_ = ++poseClock_;  // what reaches the descendants through this object changed
}

void GameObject::SetPoseWatched(bool value) {
    poseWatched_ = value;
    if (value) MarkAncestors(&GameObject::watchedBelow_);
}

// Stops at the first ancestor already marked. That relies on a marked object having all its
// ancestors marked, which is why SetParent marks again after a move.
void GameObject::MarkAncestors(bool GameObject::*flag) {
    for (GameObject* g = parent_; g && !(g->*flag); g = g->parent_) g->*flag = true;
}

void GameObject::InvalidateWorld() {
    writeStamp_ = writeEpoch_ = ++poseClock_;
    // The stamp alone is enough for readers; the walk below serves the watchers.
    if (!poseWatched_ && !watchedBelow_) return;
    // The list is kept from call to call, so that a transform write allocates nothing; the
    // watcher it calls only takes note.
    static std::vector<GameObject*> stack;
    stack.assign(1, this);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->poseWatched_ && poseWritten) poseWritten(*g);
        for (auto& c : g->children_)
            if (c->poseWatched_ || c->watchedBelow_) stack.push_back(c.get());
    }
}

// Brings the gathered stamps up to date, parents first. Say the clock is 5 and the root is
// written: its stamp and writeEpoch_ become 6, a child gathered at 5 looks up again and finds 6,
// and a world computed at 5 is then stale.
void GameObject::RefreshReach() const {
    // Nothing was written since the last gathering. Write-backs matter only below an object that
    // has had one.
    if (reachAt_ >= writeEpoch_ && (!carrierAbove_ || reachAt_ >= carryEpoch_)) return;
    if (parent_) {
        parent_->RefreshReach();
        writeReach_ = std::max(parent_->writeReach_, writeStamp_);
        carryReach_ = parent_->CarryDown();
        carrierAbove_ = parent_->carryStamp_ != 0 || parent_->carrierAbove_;
    } else {
        writeReach_ = writeStamp_;
        carryReach_ = 0;
        carrierAbove_ = false;
    }
    reachAt_ = poseClock_;
}

// For an object with a body, write-backs from above are left out by PoseReach; without one they
// count.
uint64_t GameObject::poseVersion() const {
    RefreshReach();
    return PoseReach();
}

const Mat34& GameObject::LocalToWorld() const {
    RefreshReach();
    if (worldDirty_ || PoseReach() > computedAt_) {
        Mat34 local = Mat34::TRS(localPosition_, localRotation_, localScale_);
        if (parent_) {
            world_ = parent_->LocalToWorld() * local;
            // Rotation is multiplied separately instead of being taken from the matrix, which also
            // holds scale.
            worldRotation_ = parent_->rotation() * localRotation_;
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        worldDirty_ = false;
    }
    // Moved forward even when the cache held, since it has just been checked against the stamps up
    // to now.
    computedAt_ = poseClock_;
    return world_;
}

Quat GameObject::rotation() const {
    // Called for its effect: it refreshes worldRotation_ along with the matrix.
    LocalToWorld();
    return worldRotation_;
}

// Multiplies local scales axis by axis and ignores rotations between them, so 2 under 3 gives 6 on
// that axis.
Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
    return s;
}

void GameObject::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    InvalidateWorld();
}

void GameObject::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    InvalidateWorld();
}

void GameObject::SetLocalScale(Vec3 s) {
    localScale_ = s;
    InvalidateWorld();
}

void GameObject::SetLocalPose(Vec3 position, Quat rotation) {
    localPosition_ = position;
    localRotation_ = rotation.Normalized();
    InvalidateWorld();
}

void GameObject::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->LocalToWorld().Inverse().MultiplyPoint(p) : p;
    InvalidateWorld();
}

void GameObject::SetRotation(Quat q) {
    localRotation_ = (parent_ ? parent_->rotation().Inverse() * q : q).Normalized();
    InvalidateWorld();
}

void GameObject::SetPositionAndRotation(Vec3 p, Quat q) {
    localPosition_ = parent_ ? parent_->LocalToWorld().Inverse().MultiplyPoint(p) : p;
    localRotation_ = (parent_ ? parent_->rotation().Inverse() * q : q).Normalized();
    InvalidateWorld();
}

void GameObject::SetWorldPoseFromBody(Vec2 position, float angleDeg) {
    // Descendants with bodies of their own keep their world pose; everything else follows,
    // by the stamp, before the pinned ones are read. Every awake body comes here every step,
    // so only a subtree holding bodies is walked, and the lists are kept from call to call
    // (nothing called from here comes back here).
    struct Pinned {
        GameObject* object;
        Vec3 position;
        Quat rotation;
    };
    static std::vector<Pinned> pinned;
    static std::vector<GameObject*> stack;
    // The first write-back makes this object a carrier, which its descendants learn from a
    // game-write epoch.
    if (carryStamp_ == 0) writeEpoch_ = poseClock_ + 1;
    carryStamp_ = carryEpoch_ = ++poseClock_;
    pinned.clear();
    if (bodyBelow_) {
        stack.clear();
        for (auto& c : children_) stack.push_back(c.get());
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (g->hasBody_) {
                // Recorded before this object's local pose changes below. Nothing under a pinned
                // object needs a look, as it keeps its place relative to that object.
                pinned.push_back({g, g->position(), g->rotation()});
                continue;
            }
            if (!g->bodyBelow_) continue;
            for (auto& c : g->children_) stack.push_back(c.get());
        }
    }

    // From the parent's cached pose: this object's own is stale after every write-back. Turn
    // about z only, so that a tilt given by game code survives.
    Quat parentRot = parent_ ? parent_->rotation() : Quat{};
    Quat oldRot = parent_ ? parentRot * localRotation_ : localRotation_;
    // Without tilt the angle is set outright. With tilt only the difference is applied, in world
    // space: from 30 to 50 degrees, a turn of 20 about z goes in front of the old rotation.
    Quat worldRot = oldRot.x == 0 && oldRot.y == 0
                        ? Quat::AngleZ(angleDeg)
                        : (Quat::AngleZ(angleDeg - oldRot.EulerAngles().z) * oldRot).Normalized();
    if (!parent_) {
        localPosition_ = {position.x, position.y, localPosition_.z};
        localRotation_ = worldRot;
    } else {
        const Mat34& parentWorld = parent_->LocalToWorld();
        // The body gives only x and y, so the world depth the object has under its parent is kept.
        float z = parentWorld.MultiplyPoint(localPosition_).z;
        localPosition_ = parentWorld.Inverse().MultiplyPoint({position.x, position.y, z});
        localRotation_ = (parentRot.Inverse() * worldRot).Normalized();
    }
    // The write-back stamp tells descendants, not this object, whose own reach counts only what
    // comes from above and its game writes.
    worldDirty_ = true;

    // Turns the recorded world poses back into local ones under the parents that have moved.
    for (const Pinned& p : pinned) {
        GameObject* parent = p.object->parent_;
        p.object->localPosition_ = parent->LocalToWorld().Inverse().MultiplyPoint(p.position);
        p.object->localRotation_ = (parent->rotation().Inverse() * p.rotation).Normalized();
        p.object->worldDirty_ = true;
    }
}

}  // namespace engine
