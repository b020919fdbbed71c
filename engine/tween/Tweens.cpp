/*
 * Builds tweens for scene objects by pairing a getter and a setter with an animator. The object
 * factories choose GameObject accessors and pass them to Whole, OneAxis, Path or Offsets, which
 * reject a null target and end in Run; Fade takes the caller's accessors and gets there through
 * To. Run hands the animator to the current engine's manager. The lambdas keep the raw target
 * pointer, so the same object must also be given to Run as the bound target: that binding ends the
 * tween when the object is destroyed.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/KeyframeAnimator.h"
#include "engine/tween/PathAnimator.h"
#include "engine/tween/TweenManager.h"

namespace engine::Tweens {
namespace {

using Vec3Get = Vec3 (GameObject::*)() const;
using Vec3Set = void (GameObject::*)(Vec3);
using Rule = ValueAnimator<Vec3>::EndRule;

// A false result makes the helpers return an empty handle, before a lambda that would dereference
// the null pointer is built.
bool Check(const GameObject* target) {
    if (!target) Log::Error("tween: no target object");
    return target != nullptr;
}

// From 350 to 10 degrees, ShortestAngle moves the end to 370, a turn of 20; AsGiven runs back
// through 340. ValueAnimator ignores the rule for a relative tween, where the end is an amount to
// add.
Rule RuleOf(RotateMode mode) {
    return mode == RotateMode::Fast ? Rule::ShortestAngle : Rule::AsGiven;
}

// The getter runs in ValueAnimator::Begin, not here, so the tween leaves from the value the target
// has when it begins.
Tween Whole(GameObject* go, Vec3Get get, Vec3Set set, Vec3 to, float duration,
            Rule rule = Rule::AsGiven) {
    if (!Check(go)) return {};
    return Run(
        go,
        std::make_unique<ValueAnimator<Vec3>>([go, get] { return (go->*get)(); },
                                              [go, set](Vec3 v) { (go->*set)(v); }, to, rule),
        duration);
}

// The member pointer `axis` selects the component, so one helper serves x, y and z of any vector
// property.
Tween OneAxis(GameObject* go, Vec3Get get, Vec3Set set, float Vec3::*axis, float to, float duration,
              Rule rule = Rule::AsGiven) {
    if (!Check(go)) return {};
    using FloatRule = ValueAnimator<float>::EndRule;
    // Each ValueAnimator instantiation has its own EndRule type, so the Vec3 rule has to be
    // translated into the float one.
    return Run(go,
               std::make_unique<ValueAnimator<float>>(
                   [go, get, axis] { return (go->*get)().*axis; },
                   [go, get, set, axis](float value) {
                       // The whole vector is read again on every step and only one component
                       // replaced. Tweens on x and y of the same property can therefore run
                       // together; a vector captured at the start would undo the other's progress.
                       Vec3 v = (go->*get)();
                       v.*axis = value;
                       (go->*set)(v);
                   },
                   to, rule == Rule::ShortestAngle ? FloatRule::ShortestAngle : FloatRule::AsGiven),
               duration);
}

Tween Path(GameObject* go, Vec3Get get, Vec3Set set, std::vector<Vec3> waypoints, float duration,
           PathType type, int resolution) {
    if (!Check(go)) return {};
    return Run(go,
               std::make_unique<PathAnimator>([go, get] { return (go->*get)(); },
                                              [go, set](Vec3 v) { (go->*set)(v); },
                                              std::move(waypoints), type, resolution),
               duration);
}

// Punches and shakes add their offsets to a local value read at the start.
Tween Offsets(GameObject* go, std::function<KeyframeAnimator::Writer()> begin,
              std::function<std::vector<Vec3>()> keys, float duration) {
    // Both arguments are passed on as functions, not results, so the rest value is captured and
    // the keys are built when the tween starts rather than when it is made.
    if (!Check(go)) return {};
    return Run(go, std::make_unique<KeyframeAnimator>(std::move(begin), std::move(keys)), duration);
}

// Every write is the captured start plus the offset, never the current value plus the offset, so
// offsets don't pile up: from x = 5, offsets 2, -1 and 0 write 7, 4 and 5.
KeyframeAnimator::Writer AddToLocalPosition(GameObject* go, bool snapping) {
    Vec3 start = go->localPosition();
    return [go, start, snapping](Vec3 o) {
        // The offset is rounded, not the resulting position: a start of 0.3 with an offset of 1.6
        // gives 2.3.
        if (snapping) o = {std::round(o.x), std::round(o.y), std::round(o.z)};
        go->SetLocalPosition(start + o);
    };
}

// The offset is composed as a rotation, not added to Euler angles. Quaternion products depend on
// order, so the start must stay the left factor.
KeyframeAnimator::Writer TurnLocalRotation(GameObject* go) {
    Quat start = go->localRotation();
    return [go, start](Vec3 o) { go->SetLocalRotation(start * Quat::Euler(o)); };
}

// Offsets are added to the scale, not multiplied: a scale of 2 with an offset of 0.5 becomes 2.5.
KeyframeAnimator::Writer AddToLocalScale(GameObject* go) {
    Vec3 start = go->localScale();
    return [go, start](Vec3 o) { go->SetLocalScale(start + o); };
}

}  // namespace

// Takes ownership of the animator in either case; with no engine it is destroyed here and the
// caller gets an empty handle. A null target is accepted, as To allows it. The manager first
// advances the tween in its next Update, which leaves time to set it up through the handle.
Tween Run(Object* target, std::unique_ptr<TweenAnimator> animator, float duration) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("tween: no engine is running");
        return {};
    }
    return engine->tweens().Add(target, std::move(animator), duration);
}

Tween Move(GameObject* target, Vec3 to, float duration) {
    return Whole(target, &GameObject::position, &GameObject::SetPosition, to, duration);
}
Tween MoveX(GameObject* target, float x, float duration) {
    return OneAxis(target, &GameObject::position, &GameObject::SetPosition, &Vec3::x, x, duration);
}
Tween MoveY(GameObject* target, float y, float duration) {
    return OneAxis(target, &GameObject::position, &GameObject::SetPosition, &Vec3::y, y, duration);
}
Tween MoveZ(GameObject* target, float z, float duration) {
    return OneAxis(target, &GameObject::position, &GameObject::SetPosition, &Vec3::z, z, duration);
}
// The end is in the parent's space, so a parent that moves meanwhile carries the target along.
Tween LocalMove(GameObject* target, Vec3 to, float duration) {
    return Whole(target, &GameObject::localPosition, &GameObject::SetLocalPosition, to, duration);
}
Tween LocalMoveX(GameObject* target, float x, float duration) {
    return OneAxis(target, &GameObject::localPosition, &GameObject::SetLocalPosition, &Vec3::x, x,
                   duration);
}
Tween LocalMoveY(GameObject* target, float y, float duration) {
    return OneAxis(target, &GameObject::localPosition, &GameObject::SetLocalPosition, &Vec3::y, y,
                   duration);
}
Tween LocalMoveZ(GameObject* target, float z, float duration) {
    return OneAxis(target, &GameObject::localPosition, &GameObject::SetLocalPosition, &Vec3::z, z,
                   duration);
}

Tween MovePath(GameObject* target, std::vector<Vec3> waypoints, float duration, PathType type,
               int resolution) {
    return Path(target, &GameObject::position, &GameObject::SetPosition, std::move(waypoints),
                duration, type, resolution);
}
Tween LocalMovePath(GameObject* target, std::vector<Vec3> waypoints, float duration, PathType type,
                    int resolution) {
    return Path(target, &GameObject::localPosition, &GameObject::SetLocalPosition,
                std::move(waypoints), duration, type, resolution);
}

// The short way is chosen for each of the three angles separately, not for the rotation as a
// whole.
Tween Rotate(GameObject* target, Vec3 euler, float duration, RotateMode mode) {
    return Whole(target, &GameObject::eulerAngles, &GameObject::SetEulerAngles, euler, duration,
                 RuleOf(mode));
}
Tween LocalRotate(GameObject* target, Vec3 euler, float duration, RotateMode mode) {
    return Whole(target, &GameObject::localEulerAngles, &GameObject::SetLocalEulerAngles, euler,
                 duration, RuleOf(mode));
}
Tween RotateZ(GameObject* target, float z, float duration, RotateMode mode) {
    return OneAxis(target, &GameObject::eulerAngles, &GameObject::SetEulerAngles, &Vec3::z, z,
                   duration, RuleOf(mode));
}
Tween LocalRotateZ(GameObject* target, float z, float duration, RotateMode mode) {
    return OneAxis(target, &GameObject::localEulerAngles, &GameObject::SetLocalEulerAngles,
                   &Vec3::z, z, duration, RuleOf(mode));
}

Tween Scale(GameObject* target, float uniform, float duration) {
    // The explicit Vec3 selects the other overload; passing the float again would recurse.
    return Scale(target, Vec3{uniform, uniform, uniform}, duration);
}
Tween Scale(GameObject* target, Vec3 to, float duration) {
    return Whole(target, &GameObject::localScale, &GameObject::SetLocalScale, to, duration);
}
Tween ScaleX(GameObject* target, float x, float duration) {
    return OneAxis(target, &GameObject::localScale, &GameObject::SetLocalScale, &Vec3::x, x,
                   duration);
}
Tween ScaleY(GameObject* target, float y, float duration) {
    return OneAxis(target, &GameObject::localScale, &GameObject::SetLocalScale, &Vec3::y, y,
                   duration);
}
Tween ScaleZ(GameObject* target, float z, float duration) {
    return OneAxis(target, &GameObject::localScale, &GameObject::SetLocalScale, &Vec3::z, z,
                   duration);
}

// The swing count is fixed now from the duration given here. The key lambda captures by value
// because it runs after these parameters are gone.
Tween PunchPosition(GameObject* target, Vec3 punch, float duration, int vibrato, float elasticity) {
    int swings = SwingCount(vibrato, duration);
    return Offsets(
        target, [target] { return AddToLocalPosition(target, false); },
        [=] { return PunchKeys(punch, swings, elasticity); }, duration);
}
Tween PunchRotation(GameObject* target, Vec3 punch, float duration, int vibrato, float elasticity) {
    int swings = SwingCount(vibrato, duration);
    return Offsets(
        target, [target] { return TurnLocalRotation(target); },
        [=] { return PunchKeys(punch, swings, elasticity); }, duration);
}
Tween PunchScale(GameObject* target, Vec3 punch, float duration, int vibrato, float elasticity) {
    int swings = SwingCount(vibrato, duration);
    return Offsets(
        target, [target] { return AddToLocalScale(target); },
        [=] { return PunchKeys(punch, swings, elasticity); }, duration);
}

// Snapping acts only in the writer, the keys stay unrounded. An offset below 0.5 on an axis rounds
// to 0 and leaves that axis at its start.
Tween ShakePosition(GameObject* target, Vec3 strength, float duration, int vibrato,
                    float randomness, bool snapping, bool fadeOut) {
    int swings = SwingCount(vibrato, duration);
    return Offsets(
        target, [target, snapping] { return AddToLocalPosition(target, snapping); },
        [=] { return ShakeKeys(strength, swings, randomness, fadeOut); }, duration);
}
Tween ShakeRotation(GameObject* target, Vec3 strength, float duration, int vibrato,
                    float randomness, bool fadeOut) {
    int swings = SwingCount(vibrato, duration);
    return Offsets(
        target, [target] { return TurnLocalRotation(target); },
        [=] { return ShakeKeys(strength, swings, randomness, fadeOut); }, duration);
}

// There is no null check: the target only bounds the tween's life, and the colour is reached
// through the two functions.
Tween Fade(Object* target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
           float duration) {
    return To<float>(
        target, [get] { return get().a; },
        [get, set](float a) {
            // Reading the colour afresh on each step keeps changes made to red, green or blue
            // during the fade.
            Color c = get();
            c.a = a;
            set(c);
        },
        alpha, duration);
}

// Without an engine this quietly returns 0, where Run logs an error. A null target also gives 0,
// since TweenCore::Targets never matches null, so unbound tweens can't be ended this way.
int KillAll(const Object* target, bool complete) {
    Engine* engine = Engine::Current();
    return engine ? engine->tweens().KillAll(target, complete) : 0;
}

}  // namespace engine::Tweens
