/*
 * Times one large crater stamp into a destructible ground strip against a full rebuild of that
 * strip, and registers the ratio of the two. Each benchmark builds its own GroundScene, and in
 * each iteration it stops the clock to bring the ground into the state the timed call needs.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchRatios.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/DestructibleSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

// The game's ground strip (700 x 42.5 units at 4 pixels a unit, chunks of 64 pixels) under an
// atom bomb's crater, against tracing the whole strip again, as a map load after heavy damage
// does.
namespace {

using namespace engine;

constexpr int kWidth = 2800, kHeight = 170;
constexpr float kSurface = -27.48f;

class GroundScene {
public:
    GroundScene() : engine_(std::make_unique<Engine>()) {
        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight, PackRGBA(110, 80, 50, 255));
        texture_ = std::make_unique<Texture>(kWidth, kHeight, pixels);
        // The pivot is the middle of the top edge, so the object's position is the ground's
        // surface and the strip spans -350 to 350 in x.
        sprite_ = std::make_unique<Sprite>("Bench/Ground", texture_.get(),
                                           PixelRect{0, 0, kWidth, kHeight}, Vec2{0.5f, 1});
        GameObject* root = GameObject::Create("Ground");
        root->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Static);
        GameObject* g = GameObject::Create("mainSprite", root);
        g->SetPosition({0, kSurface, 0});
        // Kept inactive until the sprite and the chunk settings are in, so that it goes live with
        // both set.
        g->SetActive(false);
        g->AddComponent<SpriteRenderer>()->SetSprite(sprite_.get());
        ground_ = g->AddComponent<DestructibleSprite>();
        TemplateContext ctx(g);
        ground_->Read({{"pixelsPerUnit", 4}, {"chunkSize", 64}}, ctx);
        g->SetActive(true);
        brush_.rimColor = {0.15f, 0.1f, 0.06f, 0.8f};
        brush_.rimWidth = 1.2f;
    }

    // Centred 11 units above the surface, so only the lower part of the stamp cuts ground.
    void AtomCrater() { ground_->StampHere({0, kSurface + 11}, {38, 38}, 0, brush_); }
    // A small hole in every chunk, so that the next rebuild retraces them all.
    void DamageEverywhere() {
        // Steps of 16 units match a chunk's 64 pixels at 4 a unit: 44 columns by 3 rows make 132
        // holes, one for each chunk.
        for (float x = -340; x < 350; x += 16)
            for (float y = kSurface - 4; y > kSurface - 42; y -= 16)
                ground_->StampHere({x, y}, {2, 2}, 0, brush_);
    }
    DestructibleSprite& ground() { return *ground_; }
    // A physics step between changes, as the game has, empties Box2D's buffer of moved shapes.
    void Step() { engine_->physics().Step(0.02f); }

private:
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Texture> texture_;
    std::unique_ptr<Sprite> sprite_;
    DestructibleSprite* ground_ = nullptr;
    StampBrush brush_;
};

void BM_AtomCraterStamp(benchmark::State& state) {
    GroundScene scene;
    int before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed: makes the ground whole again, or later stamps would fall into the crater
        // already cut.
        scene.ground().Rebuild();
        scene.Step();
        before = scene.ground().chunkRebuilds();
        state.ResumeTiming();
        scene.AtomCrater();
    }
    // The starting count is taken anew in each iteration, so this is the number of chunks the last
    // stamp rebuilt.
    state.counters["chunks"] = scene.ground().chunkRebuilds() - before;
}
BENCHMARK(BM_AtomCraterStamp)->Unit(benchmark::kMicrosecond);

void BM_WholeGroundRetrace(benchmark::State& state) {
    GroundScene scene;
    int before = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.DamageEverywhere();
        scene.Step();
        before = scene.ground().chunkRebuilds();
        state.ResumeTiming();
        scene.ground().Rebuild();
    }
    state.counters["chunks"] = scene.ground().chunkRebuilds() - before;
}
BENCHMARK(BM_WholeGroundRetrace)->Unit(benchmark::kMicrosecond);

// The names must match the benchmark functions, under which the reporter files its times; with no
// step count given, no time per step is printed.
BENCH_RATIO("atom crater stamp vs whole ground retrace", "BM_AtomCraterStamp",
            "BM_WholeGroundRetrace");

}  // namespace
