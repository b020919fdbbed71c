// Frame render time of 3000 rotated sprites and 2000 particles through our renderer, against
// the same quads submitted as one raw SDL_RenderGeometry call on the same renderer. The two
// alternate every iteration, so both see the same machine state; the "ratio" counter is ours
// over raw.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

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
constexpr int kParticlesEach = 100;

// One atlas page: block-like regions plus a soft puff for the particles.
std::unique_ptr<Texture> MakeAtlas() {
    auto page = std::make_unique<Texture>(512, 512);
    auto& px = page->EditPixels();
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            float dx = (x % 64 - 31.5f) / 32, dy = (y % 64 - 31.5f) / 32;
            uint8_t a = y >= 448 ? uint8_t(std::max(0.0f, 1 - (dx * dx + dy * dy)) * 255) : 255;
            px[size_t(y) * 512 + x] = PackRGBA(uint8_t(x / 2), uint8_t(y / 2), 128, a);
        }
    return page;
}

void BM_RenderFrame(benchmark::State& state) {
    Engine engine;
    Random::Seed(7);
    std::unique_ptr<Texture> atlas = MakeAtlas();
    std::vector<std::unique_ptr<Sprite>> blocks;
    for (int i = 0; i < 7; ++i)
        blocks.push_back(
            std::make_unique<Sprite>("Bench/Block", atlas.get(), PixelRect{i * 64, 0, 64, 400}));
    Sprite puff("Bench/Puff", atlas.get(), PixelRect{0, 448, 64, 64});

    auto renderer = Renderer::CreateOffscreen(1820, 1080);
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    GameObject* cam = GameObject::Create("cam");
    cam->SetPosition({0, 0, -10});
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
        g->SetActive(false);
        g->SetPosition({Random::Range(-45.0f, 45.0f), Random::Range(-25.0f, 25.0f), 0});
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->main().playOnAwake = false;
        ps->main().startLifetime = 1000;
        ps->main().startSize = MinMax(1, 3);
        ps->main().simulationSpace = SimulationSpace::World;
        ps->shape().type = ParticleShapeType::Circle;
        ps->shape().radius = 4;
        ps->look().sprite = &puff;
        ps->SetSortingOrder(10);
        g->SetActive(true);
        ps->Emit(kParticlesEach);
    }

    renderer->RenderFrame();
    renderer->Finish();
    const DrawList& list = renderer->drawList();
    if (list.runs().size() != 1) {
        state.SkipWithError("the scene should batch into one run");
        return;
    }
    std::vector<SDL_Vertex> vertices = list.vertices();
    std::vector<int> indices = list.indices();
    SDL_Renderer* sdl = renderer->sdl();
    SDL_Texture* gpu = renderer->Upload(*atlas);

    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, raw{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        renderer->RenderFrame();
        renderer->Finish();
        auto t1 = Clock::now();
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_RenderGeometry(sdl, gpu, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
        renderer->Finish();
        auto t2 = Clock::now();
        ours += t1 - t0;
        raw += t2 - t1;
    }
    state.counters["quads"] = double(indices.size() / 6);
    state.counters["ratio"] = double(ours.count()) / double(raw.count());
    state.counters["ours_ms"] =
        std::chrono::duration<double, std::milli>(ours).count() / double(state.iterations());
    state.counters["raw_ms"] =
        std::chrono::duration<double, std::milli>(raw).count() / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_RenderFrame)->Name("render_frame")->Unit(benchmark::kMillisecond)->MinTime(2.0);
