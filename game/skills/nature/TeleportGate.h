#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/PerRun.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/routine/Routine.h"

namespace engine {
class Collider2D;
class GameObject;
class LineRenderer;
}  // namespace engine

// A one-way pair of ports. The root sits on the entry port and carries the trigger that
// catches things; once the pair is open, whatever enters comes out at the same offset from the
// exit port, still moving as it was. Things that know how to travel (people, projectiles)
// move themselves; anything else is simply put there, and a block loses its welds on the way.
class TeleportGate : public engine::Behaviour {
public:
    const char* TypeName() const override { return "TeleportGate"; }
    // Fields: "swirlSpeed" (degrees per second the port effects turn; the exit turns back).
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    static constexpr float kPortStartScale = 0.4f;
    static constexpr float kGrowSeconds = 2;
    // The pair catches nothing until its ports have grown this long.
    static constexpr float kCatchDelay = 0.4f;
    static constexpr float kCloseSeconds = 0.5f;

    // Things moved through any gate in this run.
    static inline engine::PerRun<int> passedCount{0};

    float swirlSpeed = 200;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void SetStart();
    void SetPortIn(engine::Vec2 _pos);
    void SetPortOut(engine::Vec2 pos);
    void OpenGate();
    // Shrinks the entry port away, then runs `completeAction`.
    void ClosePortIn(std::function<void()> completeAction);
    void CleanPortIn();

    bool isOpen() const;
    engine::GameObject* portIn() const { return portIn_.get(); }
    engine::GameObject* portOut() const { return portOut_.get(); }

private:
    engine::Routine OpenGateAuto();
    void StretchContact();

    engine::Ref<engine::GameObject> portIn_, portInEffect_, portOut_, portOutEffect_, Contact_;
    engine::Ref<engine::Collider2D> openGateCollider_;
};
