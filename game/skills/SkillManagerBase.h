#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/frame/HelperFuction.h"
#include "game/skills/SkillManagerBehaviour.h"
#include "game/ui/CameraMove.h"

// Base of every skill manager. Each manager class gets its own instance and its own tap
// state, so two skills never read each other's presses.
template <class T>
class SkillManagerBase : public SkillManagerBehaviour {
public:
    static T* instance() { return instance_.get(); }

    // The interface's tap marker, "attackCircle".
    static inline engine::Ref<engine::GameObject> attackCircle;
    // Click mode: the last press and the last accepted release, game seconds and screen pixels.
    static inline engine::PerRun<float> timeClickDown{0};
    static inline engine::PerRun<float> timeClickUp{0};
    static inline engine::PerRun<engine::Vec2> posClickDown;
    static inline engine::PerRun<engine::Vec2> posClickUp;

    void Awake() override {
        // The scene holds one manager per skill; a copy would answer every tap twice.
        if (instance_) {
            engine::GameObject::Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        Register(TypeName(), this);
        InitInAwake();
    }

    void Start() override {
        if (!isInstance()) return;
        InitInStart();
        if (disableOnStart) gameObject()->SetActive(false);
    }

    void Update() override {
        if (isInstance()) SkillManagerBehaviour::Update();
    }

    void OnDestroy() override {
        if (isInstance() && attackCircle) engine::Tweens::KillAll(attackCircle.get());
    }

    void HanderSkillClick() override {
        const engine::Input& input = engine::Engine::Get().input();
        engine::Vec2 pointer = input.PointerPosition();
        if (input.PointerPressed()) {
            timeClickDown = engine::Time::time;
            posClickDown = pointer;
        } else if (input.PointerReleased() && input.TouchCount() <= 1 &&
                   !HelperFuction::isClickOverUI()) {
            timeClickUp = engine::Time::time;
            posClickUp = pointer;
            // Short or still: a tap. Long and moving: the camera's pan.
            bool still = engine::Vec2::Distance(posClickDown, posClickUp) <
                         CameraMove::THRESHOLD_TO_BEGIN_DRAG_CAMERA;
            bool quick = timeClickUp < timeClickDown + CameraMove::TIME_TO_DRAG_CAMERA;
            if (still || quick) {
                ReleaseSkill();
                DrawCircleTarget();
            }
        }
    }

    // The tap marker: shown at the pointer, shrinking away; a tap while it shrinks shows none.
    static void DrawCircleTarget() {
        engine::GameObject* circle = attackCircle.get();
        if (!circle || circle->activeSelf()) return;
        engine::Vec2 pointer = engine::Engine::Get().input().PointerPosition();
        circle->SetPosition({pointer.x, pointer.y, circle->position().z});
        circle->SetLocalScale({1, 1, 1});
        circle->SetActive(true);
        engine::Tweens::Scale(circle, 0.0f, kTapMarkerSeconds)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([ref = attackCircle] {
                if (engine::GameObject* c = ref.get()) c->SetActive(false);
            });
    }

protected:
    void InitInStart() override {
        if (!attackCircle) attackCircle = FindInterfaceElement("attackCircle");
    }

private:
    // False for a second copy, which is on its way out.
    bool isInstance() const { return instance_.get() == static_cast<const T*>(this); }

    static constexpr float kTapMarkerSeconds = 0.25f;
    static inline engine::Ref<T> instance_;
};
