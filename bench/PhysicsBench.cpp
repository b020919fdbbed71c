/*
 * Builds the same layout of boxes in a bare Box2D world and in an Engine, then times how long each
 * takes to advance 500 steps of 0.02 s. A Layout supplies the box positions to both scene classes;
 * each builds everything in its constructor and advances in Step, which is all RunScene needs to
 * time either one. Registration happens while globals are initialised, and the ratios at the end
 * pair each engine run with its raw twin.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "BenchRatios.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

// Two scenes stepped for 10 s of game time, once in Box2D alone and once through the engine's
// objects (bodies, colliders, joints, transform sync, contact dispatch). The engine's shapes
// are the drawn boxes inset by Box2D's skin, so the raw scene builds the very same shapes.
namespace {

using namespace engine;

constexpr int kSteps = 500;
constexpr float kDt = 0.02f;
// The side of a box. With Box2D's default skin of 0.01 and slop of 0.005, the raw half side comes
// to 0.25 - 0.01 - 0.0005 = 0.2395.
constexpr float kBox = 0.5f;
// The engine insets each side by the skin plus a tenth of a slop.
constexpr float kRawHalf = kBox * 0.5f - b2_polygonRadius - 0.1f * b2_linearSlop;
constexpr float kFriction = 0.4f;
constexpr float kGroundWidth = 200;

struct Layout {
    int columns, rows;
    float spacing;
    bool welded;
    Vec2 At(int c, int r) const {
        // A pile: alternate rows shifted so the boxes tumble instead of stacking neatly.
        float shift = welded ? 0 : (r % 2) * 0.2f;
        // Row 0 is centred half a box up, so in the welded grid it sits on the ground's top at y =
        // 0. In the pile, column 0 of row 1 lands at x = 0.2 and y = 0.25 + 0.55 + 1 = 1.8.
        return {c * spacing + shift, kBox * 0.5f + r * spacing + (welded ? 0 : 1)};
    }
};

// 2000 boxes edge to edge, held by 2000 welds downwards and 39 * 50 = 1950 sideways.
constexpr Layout kJointedGrid{40, 50, kBox, true};
constexpr Layout kFallingPile{40, 50, 0.55f, false};

class RawScene {
public:
    explicit RawScene(const Layout& layout) : world_(b2Vec2(0, -9.81f)) {
        b2BodyDef groundDef;
        groundDef.position = {0, -0.5f};
        b2Body* ground = world_.CreateBody(&groundDef);
        b2PolygonShape groundShape;
        groundShape.SetAsBox(kGroundWidth * 0.5f - b2_polygonRadius, 0.5f - b2_polygonRadius);
        ground->CreateFixture(&groundShape, 0)->SetFriction(kFriction);
        // A static body without a shape, for the bottom row's welds. Welding to the ground itself
        // would switch off contacts between the two, as a joint's collideConnected is false by
        // default.
        b2Body* anchor = world_.CreateBody(&groundDef);

        b2PolygonShape box;
        box.SetAsBox(kRawHalf, kRawHalf);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = kFriction;
        fixture.density = 1 / (4 * kRawHalf * kRawHalf);  // mass 1, the engine's default
        std::vector<b2Body*> grid(layout.columns * layout.rows);
        for (int c = 0; c < layout.columns; ++c)
            for (int r = 0; r < layout.rows; ++r) {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                Vec2 p = layout.At(c, r);
                def.position = {p.x, p.y};
                b2Body* body = world_.CreateBody(&def);
                body->CreateFixture(&fixture);
                // Stored column by column, so the box below is one slot back and the one to the
                // left a whole column back: with 50 rows, column 2 row 3 is slot 103 and its
                // neighbours are 102 and 53, both filled already.
                grid[c * layout.rows + r] = body;
                if (!layout.welded) continue;
                Weld(r > 0 ? grid[c * layout.rows + r - 1] : anchor, body);
                if (c > 0) Weld(grid[(c - 1) * layout.rows + r], body);
            }
    }
    void Step() { world_.Step(kDt, 8, 3); }

private:
    void Weld(b2Body* other, b2Body* own) {
        b2WeldJointDef def;
        def.bodyA = other;
        def.bodyB = own;
        // The new box's centre as seen from the other body, so the weld holds the two where they
        // were placed: (0, 0.5) when the other is the box below. The reference angle can stay 0
        // because nothing is rotated yet.
        def.localAnchorA = other->GetLocalPoint(own->GetPosition());
        def.localAnchorB = {0, 0};
        world_.CreateJoint(&def);
    }
    b2World world_;
};

class GroundHits : public Behaviour {
public:
    void OnCollisionEnter2D(const Collision2D&) override { ++hits; }
    int hits = 0;
};

class EngineScene {
public:
    explicit EngineScene(const Layout& layout) : engine_(std::make_unique<Engine>()) {
        // Built the way a map is instantiated: every field set before the objects wake.
        engine_->BeginConstruction();
        GameObject* ground = GameObject::Create("ground");
        ground->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider2D>()->SetSize({kGroundWidth, 1});
        ground->AddComponent<GroundHits>();
        std::vector<Rigidbody2D*> grid(layout.columns * layout.rows);
        for (int c = 0; c < layout.columns; ++c)
            for (int r = 0; r < layout.rows; ++r) {
                GameObject* g = GameObject::Create("block");
                Vec2 p = layout.At(c, r);
                g->SetPosition({p.x, p.y, 0});
                auto* body = g->AddComponent<Rigidbody2D>();
                auto* box = g->AddComponent<BoxCollider2D>();
                box->SetSize({kBox, kBox});
                box->SetFriction(kFriction);
                grid[c * layout.rows + r] = body;
                if (!layout.welded) continue;
                Weld(g, r > 0 ? grid[c * layout.rows + r - 1] : nullptr);
                if (c > 0) Weld(g, grid[(c - 1) * layout.rows + r]);
            }
        engine_->EndConstruction(nullptr);
    }
    void Step() { engine_->Frame(kDt); }

private:
    static void Weld(GameObject* g, Rigidbody2D* other) {
        auto* joint = g->AddComponent<FixedJoint2D>();
        // For the bottom row the connected body is left at its default, where the raw scene uses
        // its anchor.
        if (other) joint->SetConnectedBody(other);
        // Breakable, as map blocks are, so the break check does its work; never reached here.
        joint->SetBreakForce(1e9f);
        joint->SetBreakTorque(1e9f);
    }
    std::unique_ptr<Engine> engine_;
};

template <class Scene>
void RunScene(benchmark::State& state, const Layout& layout) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(layout);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) scene->Step();
        state.PauseTiming();
        // Destroyed while the clock is stopped; left to the end of the loop body, the teardown
        // would be timed.
        scene.reset();
        state.ResumeTiming();
    }
}

void Register(const char* name, void (*fn)(benchmark::State&, const Layout&),
              const Layout& layout) {
    benchmark::RegisterBenchmark(name, fn, layout)
        ->Iterations(1)
        ->Repetitions(5)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

const bool registered = [] {
    Register("raw/jointed_grid", RunScene<RawScene>, kJointedGrid);
    Register("engine/jointed_grid", RunScene<EngineScene>, kJointedGrid);
    Register("raw/falling_pile", RunScene<RawScene>, kFallingPile);
    Register("engine/falling_pile", RunScene<EngineScene>, kFallingPile);
    return true;
}();

}  // namespace

// The names repeat the strings given to Register, so a rename has to change both.
BENCH_RATIO("jointed_grid", "engine/jointed_grid", "raw/jointed_grid", kSteps);
BENCH_RATIO("falling_pile", "engine/falling_pile", "raw/falling_pile", kSteps);
