// Frame render time of 3000 rotated sprites and 2000 particles through our renderer, against
// the same quads submitted as one raw SDL_RenderGeometry call on the same renderer.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchRatios.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr int kSprites = 3000;
constexpr int kParticleSystems = 20;
// 20 * 100 = 2000 particles, which with the 3000 sprites makes 5000 quads.
constexpr int kParticlesEach = 100;

// One atlas page: block-like regions plus a soft puff for the particles.
std::unique_ptr<Texture> MakeAtlas() {
    auto page = std::make_unique<Texture>(512, 512);
    auto& px = page->EditPixels();
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            float dx = (x % 64 - 31.5f) / 32, dy = (y % 64 - 31.5f) / 32;
            // The last 64 rows fade outwards from each cell's middle: beside the centre the alpha
            // is 254, while in a corner dx and dy are about 0.98, so 1 - 1.94 is negative and the
            // alpha is clamped to 0. Rows before 448 are opaque.
            uint8_t a = y >= 448 ? uint8_t(std::max(0.0f, 1 - (dx * dx + dy * dy)) * 255) : 255;
            px[size_t(y) * 512 + x] = PackRGBA(uint8_t(x / 2), uint8_t(y / 2), 128, a);
        }
    return page;
}

// The game's view (camera size 30) full of rotated blocks over a few particle clouds, all
// on one atlas page so that the whole frame is one run, as the raw baseline is.
struct Scene {
    Engine engine;
    // Made before the sprites, which are built on a pointer to it, and released after them, as
    // members are destroyed in reverse order.
    std::unique_ptr<Texture> atlas = MakeAtlas();
    std::vector<std::unique_ptr<Sprite>> blocks;
    std::unique_ptr<Sprite> puff;
    std::unique_ptr<Renderer> renderer;

    Scene() {
        // Reseeded for each Scene so that both benchmarks draw the same positions and angles.
        Random::Seed(7);
        for (int i = 0; i < 7; ++i)
            blocks.push_back(std::make_unique<Sprite>("Bench/Block", atlas.get(),
                                                      PixelRect{i * 64, 0, 64, 400}));
        puff = std::make_unique<Sprite>("Bench/Puff", atlas.get(), PixelRect{0, 448, 64, 64});
        renderer = Renderer::CreateOffscreen(1820, 1080);
        GameObject* cam = GameObject::Create("cam");
        cam->SetPosition({0, 0, -10});
        // Taking 30 as half the view's height, 1820 by 1080 pixels show 30 * 1820 / 1080, about
        // 50.6 units, to each side, so the ranges below keep every centre in view.
        cam->AddComponent<Camera>()->SetOrthographicSize(30);
        for (int i = 0; i < kSprites; ++i) {
            GameObject* g = GameObject::Create("block");
            g->SetPosition({Random::Range(-50.0f, 50.0f), Random::Range(-28.0f, 28.0f), 0});
            g->SetEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
            auto* r = g->AddComponent<SpriteRenderer>();
            r->SetSprite(blocks[size_t(i) % blocks.size()].get());
            r->SetSortingOrder(i % 5);
        }
        for (int i = 0; i < kParticleSystems; ++i) {
            GameObject* g = GameObject::Create("fx");
            // Inactive while it is set up, so that the settings are in place when the system
            // wakes; its particles then come from the one Emit call.
            g->SetActive(false);
            g->SetPosition({Random::Range(-45.0f, 45.0f), Random::Range(-25.0f, 25.0f), 0});
            auto* ps = g->AddComponent<ParticleSystem>();
            ps->main().playOnAwake = false;
            ps->main().startLifetime = 1000;
            ps->main().startSize = MinMax(1, 3);
            ps->main().simulationSpace = SimulationSpace::World;
            ps->shape().type = ParticleShapeType::Circle;
            ps->shape().radius = 4;
            ps->look().sprite = puff.get();
            // Apart from the blocks' orders 0 to 4; the shared atlas still lets everything batch
            // into one run.
            ps->SetSortingOrder(10);
            g->SetActive(true);
            ps->Emit(kParticlesEach);
        }
    }

    // False (with the reason on the state) when the scene cannot be measured fairly.
    bool Ready(benchmark::State& state) {
        if (!renderer) {
            state.SkipWithError("no renderer");
            return false;
        }
        // This first frame fills the draw list that is checked here and that BM_RawGeometry
        // copies.
        renderer->RenderFrame();
        renderer->Finish();
        // Several runs would set several draw calls against the single raw one.
        if (renderer->drawList().runs().size() != 1) {
            state.SkipWithError("the scene should batch into one run");
            return false;
        }
        return true;
    }
};

void BM_RenderFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.Ready(state)) return;
    for (auto _ : state) {
        scene.renderer->RenderFrame();
        // Finish is inside the loop here and in the raw benchmark, so both are charged for it.
        scene.renderer->Finish();
    }
    // A quad is two triangles, so six indices.
    state.counters["quads"] = double(scene.renderer->drawList().indices().size() / 6);
}

void BM_RawGeometry(benchmark::State& state) {
    Scene scene;
    if (!scene.Ready(state)) return;
    // Copies, so the raw loop submits this one frame without building it again.
    std::vector<SDL_Vertex> vertices = scene.renderer->drawList().vertices();
    std::vector<int> indices = scene.renderer->drawList().indices();
    SDL_Renderer* sdl = scene.renderer->sdl();
    SDL_Texture* gpu = scene.renderer->Upload(*scene.atlas);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, gpu, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
        scene.renderer->Finish();
    }
}

}  // namespace

BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawGeometry)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCH_RATIO("render_frame", "BM_RenderFrame", "BM_RawGeometry");
