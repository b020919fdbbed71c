#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/ValueAnimator.h"

namespace engine {

class GameObject;
class Object;

// Ways to turn to an absolute rotation.
enum class RotateMode {
    Fast,       // the short way round, never more than 180 degrees per axis
    Beyond360,  // through the angles as given: -360 from 0 is one full turn
};

// Tweens of scene objects and of any value, run by the engine's TweenManager. Each returns
// a handle to set up further (Tween.h). A tween is bound to the object it changes: it keeps
// running while that object is inactive and dies silently when it is destroyed. Angles are
// degrees; durations are seconds, or units per second once SetSpeedBased.
namespace Tweens {

// Position, world or local, whole or one axis.
Tween Move(GameObject* target, Vec3 to, float duration);
Tween MoveX(GameObject* target, float x, float duration);
Tween MoveY(GameObject* target, float y, float duration);
Tween MoveZ(GameObject* target, float z, float duration);
Tween LocalMove(GameObject* target, Vec3 to, float duration);
Tween LocalMoveX(GameObject* target, float x, float duration);
Tween LocalMoveY(GameObject* target, float y, float duration);
Tween LocalMoveZ(GameObject* target, float z, float duration);

// Along waypoints, from wherever the target is when the tween starts. Catmull-Rom curves
// pass through every waypoint; `resolution` pieces per segment measure their length.
Tween MovePath(GameObject* target, std::vector<Vec3> waypoints, float duration,
               PathType type = PathType::Linear, int resolution = 10);
Tween LocalMovePath(GameObject* target, std::vector<Vec3> waypoints, float duration,
                    PathType type = PathType::Linear, int resolution = 10);

// Rotation as Euler angles (z, then x, then y), or the z angle alone.
Tween Rotate(GameObject* target, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(GameObject* target, Vec3 euler, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween RotateZ(GameObject* target, float z, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotateZ(GameObject* target, float z, float duration, RotateMode mode = RotateMode::Fast);

// Local scale.
Tween Scale(GameObject* target, float uniform, float duration);
Tween Scale(GameObject* target, Vec3 to, float duration);
Tween ScaleX(GameObject* target, float x, float duration);
Tween ScaleY(GameObject* target, float y, float duration);
Tween ScaleZ(GameObject* target, float z, float duration);

// Punches swing the local value out by `punch` and back and forth around its rest value,
// `vibrato` swings a second, each swing past the rest going `elasticity` (0..1) as far as
// the one before it, all shrinking to rest at the end.
Tween PunchPosition(GameObject* target, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchRotation(GameObject* target, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(GameObject* target, Vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);

// Shakes swing the local value in random directions up to `strength` per axis, `vibrato`
// swings a second; `randomness` (0..180 degrees) is how far each swing may turn from
// straight back. The target ends where it started, faded out or not. Drawn from Random.
Tween ShakePosition(GameObject* target, Vec3 strength, float duration, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween ShakeRotation(GameObject* target, Vec3 strength, float duration, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

// Any float, Vec2, Vec3 or Color reached through a getter and a setter: colours and opacity
// of renderers, a beam's end point. A null target makes a tween that lives until it ends.
template <class T>
Tween To(Object* target, std::type_identity_t<std::function<T()>> get,
         std::type_identity_t<std::function<void(T)>> set, T to, float duration);
// The alpha of a colour reached through a getter and a setter; the other channels stay.
Tween Fade(Object* target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
           float duration);

// Kills every tween bound to `target`; with `complete`, each first jumps to its end and
// calls its OnComplete. Returns how many.
int KillAll(const Object* target, bool complete = false);

// The shared step of every factory: hands the animator to the engine's tween manager.
Tween Run(Object* target, std::unique_ptr<TweenAnimator> animator, float duration);

template <class T>
Tween To(Object* target, std::type_identity_t<std::function<T()>> get,
         std::type_identity_t<std::function<void(T)>> set, T to, float duration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                      std::is_same_v<T, Color>,
                  "tweens run on float, Vec2, Vec3 and Color");
    return Run(target, std::make_unique<ValueAnimator<T>>(std::move(get), std::move(set), to),
               duration);
}

}  // namespace Tweens
}  // namespace engine
