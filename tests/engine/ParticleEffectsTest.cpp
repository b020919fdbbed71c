/*
 * Runs the particle effects from the project's own assets folder against simple generated
 * textures. SetUp fills a temporary asset folder with these textures and a copy of the effect
 * files; the tests then instantiate effects by name and step the engine in frames of kFrame. One
 * test checks that effects load without complaint, emit, and end or loop as listed; the other
 * renders them side by side and counts pixels that differ from the background.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RenderTestAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Instantiate.h"
#include "tests/FrameStep.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

fs::path EffectsFolder() {
    // Climbs from this source file through engine and tests to the project root. If __FILE__ is a
    // relative path, the result depends on the working directory.
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets/Effects";
}

GameObject* InstantiateEffect(const std::string& name, Vec3 position, bool active) {
    GameObject* fx = Instantiate("Effects/" + name, position, Quat::Identity());
    if (fx) fx->SetActive(active);
    return fx;
}

// The effects as shipped, and stand-ins for the generated particle textures: white shapes that the
// effects tint.
uint32_t White(float alpha) {
    return PackRGBA(255, 255, 255, uint8_t(Clamp01(alpha) * 255));
}

void WriteParticleTextures(const TempAssets& assets) {
    auto radial = [](int x, int y, int size, float power) {
        float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
        // Gives 1 at the centre and 0 from the inscribed circle outwards; a higher power pulls the
        // glow inwards. The clamp matters in the corners, where 1 - distance is negative and a
        // fractional power of it would be NaN.
        return std::pow(Clamp01(1 - std::sqrt(dx * dx + dy * dy)), power);
    };
    assets.Png("Particles/Puff", 64, 64,
               [&](int x, int y) { return White(radial(x, y, 64, 1.5f)); });
    assets.Png("Particles/Glow", 64, 64, [&](int x, int y) { return White(radial(x, y, 64, 3)); });
    assets.Png("Particles/Smoke", 128, 128, [&](int x, int y) {
        float a = 0;
        const float lumps[][3] = {
            {0.45f, 0.5f, 0.3f}, {0.6f, 0.4f, 0.25f}, {0.4f, 0.65f, 0.22f}, {0.62f, 0.62f, 0.2f}};
        // Four soft lumps, given as centre x, centre y and radius, add up and may exceed 1, hence
        // the clamp below.
        for (auto& l : lumps) {
            float dx = x / 128.0f - l[0], dy = y / 128.0f - l[1];
            a += std::exp(-(dx * dx + dy * dy) / (l[2] * l[2] * 0.5f));
        }
        float grain = 0.85f + 0.15f * std::sin(x * 0.7f) * std::sin(y * 0.9f);
        return PackRGBA(uint8_t(200 + 55 * grain), uint8_t(200 + 55 * grain),
                        uint8_t(200 + 55 * grain), uint8_t(Clamp01(a * 0.6f) * grain * 255));
    });
    assets.Png("Particles/Flame", 64, 128, [](int x, int y) {
        float v = 1 - (y + 0.5f) / 128;  // 0 at the bottom row
        // Half the flame's width at height v: widest near v = 0.27 and zero from about v = 0.87
        // up, where v * 1.15 reaches 1.
        float half = 0.42f * std::sin(kPi * std::pow(Clamp01(v * 1.15f), 0.6f));
        float dx = std::fabs((x + 0.5f) / 64 - 0.5f);
        return White(Clamp01((half - dx) / 0.12f) * Clamp01(1.3f - v));
    });
    assets.Png("Particles/Spark", 64, 16, [](int x, int y) {
        float dy = (y + 0.5f) / 16 - 0.5f;
        // Brightens from left to right and is full from column 52 on, close to the pivot at 0.8 *
        // 64 = 51.
        return White(std::exp(-dy * dy * 60) * Clamp01((x + 0.5f) / 52));
    });
    assets.Png("Particles/Droplet", 32, 32,
               [&](int x, int y) { return White(radial(x, y, 32, 0.3f) > 0.2f ? 1 : 0); });
    assets.Png("Particles/Debris", 32, 32, [](int x, int y) {
        float dx = x - 15.5f, dy = y - 15.5f;
        // An outline with three bulges, its radius running between 8 and 14 pixels.
        float r = 11 + 3 * std::sin(std::atan2(dy, dx) * 3 + 1);
        float shade = 0.7f + 0.3f * (dx - dy) / 32;
        return std::sqrt(dx * dx + dy * dy) < r
                   ? PackRGBA(uint8_t(255 * shade), uint8_t(255 * shade), uint8_t(255 * shade), 255)
                   : 0u;
    });
    assets.Text(
        "Particles/_index.json",
        R"({"sprites": [{"name": "Flame", "pivot": [0.5, 0.2]}, {"name": "Spark", "pivot": [0.8, 0.5]}]})");
    fs::create_directories(assets.root() / "Effects");
    for (const auto& entry : fs::directory_iterator(EffectsFolder()))
        fs::copy_file(entry.path(), assets.root() / "Effects" / entry.path().filename());
    assets.Solid("Test/Brick", 64, 400, PackRGBA(150, 70, 50, 255));
    assets.Solid("Test/Ground", 100, 100, PackRGBA(70, 60, 45, 255));
}

class ParticleEffectsTest : public ::testing::Test {
protected:
    void SetUp() override { WriteParticleTextures(assets); }
    void Run(float seconds) {
        // Rounds to the nearest frame count, so a quotient just below a whole number does not lose
        // a frame.
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
    }
    // Declared ahead of the engine and so destroyed after it: the folder outlasts whatever the
    // engine still holds.
    TempAssets assets;
    Engine engine;
};

struct EffectCase {
    const char* name;
    bool looping;
};
const EffectCase kEffects[] = {{"Dust", false},   {"Smoke", true},  {"Fire", true},
                               {"Sparks", false}, {"Blood", false}, {"Explosion", false}};

TEST_F(ParticleEffectsTest, EveryEffectLoadsEmitsAndEndsAsItShould) {
    for (const EffectCase& e : kEffects) {
        SCOPED_TRACE(e.name);
        LogCapture log;
        GameObject* fx = InstantiateEffect(e.name, {0, 0, 0}, true);
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
        auto* ps = fx->GetComponent<ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        ASSERT_NE(ps->look().sprite, nullptr);
        Run(0.3f);
        EXPECT_GT(ps->particleCount(), 0);
        // Makes 6.3 s in all: one-shot effects must be over by now, looping ones still alive.
        Run(6);
        EXPECT_EQ(ps->IsAlive(), e.looping);
        // Particles already out may live on after Stop, so 5 s pass before the check.
        ps->Stop();
        Run(5);
        EXPECT_FALSE(ps->IsAlive());
        GameObject::Destroy(fx);
    }
}

// Renders every effect side by side over a few blocks; with BORVALE_LOOK_DIR set, the frame is
// kept there as effects.png for a person to look at.
TEST_F(ParticleEffectsTest, EffectsShowOnAFrame) {
    auto renderer = Renderer::CreateOffscreen(1820, 1080);
    ASSERT_TRUE(renderer);
    GameObject* cam = GameObject::Create("cam");
    cam->SetPosition({0, 0, -10});
    Camera* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(6);
    camera->SetBackgroundColor(Color(0.48f, 0.66f, 0.82f));
    GameObject* ground = GameObject::Create("ground");
    ground->SetPosition({0, -5, 1});
    ground->SetLocalScale({22, 2, 1});
    auto* groundSprite = ground->AddComponent<SpriteRenderer>();
    groundSprite->SetSprite(Sprites::Get("Test/Ground"));
    groundSprite->SetSortingOrder(-10);

    // Start times chosen so that the frame at 2 s catches each effect in its best moment.
    struct Shot {
        const char* name;
        float x, start;
    };
    // At 2 s Sparks is about 0.12 s old and Explosion 0.25 s, while Smoke and Fire have had the
    // full two seconds to build up.
    const Shot shots[] = {{"Dust", -8, 1.55f},     {"Smoke", -4.8f, 0},   {"Fire", -1.6f, 0},
                          {"Sparks", 1.6f, 1.88f}, {"Blood", 4.8f, 1.8f}, {"Explosion", 8, 1.75f}};
    std::vector<GameObject*> effects;
    for (const Shot& s : shots) {
        GameObject* block = GameObject::Create("block");
        block->SetPosition({s.x, -2, 0.5f});
        auto* brick = block->AddComponent<SpriteRenderer>();
        brick->SetSprite(Sprites::Get("Test/Brick"));
        brick->SetSortingOrder(-1);
        effects.push_back(InstantiateEffect(s.name, {s.x, -2, 0}, false));
        ASSERT_NE(effects.back(), nullptr);
    }
    for (float t = 0; t < 2; t += kFrame) {
        // Switched on before Frame, so an effect's first tick falls in the same frame.
        for (size_t i = 0; i < effects.size(); ++i)
            if (!effects[i]->activeSelf() && t >= shots[i].start) effects[i]->SetActive(true);
        engine.Frame(kFrame);
    }

    renderer->RenderFrame();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(px, w, h));
    if (const char* dir = std::getenv("BORVALE_LOOK_DIR")) {
        EXPECT_TRUE(renderer->Capture((fs::path(dir) / "effects.png").string()));
    }

    // Each effect changes a good part of the picture around it, beyond its block.
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        Vec3 centre = camera->WorldToScreenPoint({s.x, -2, 0});
        int changed = 0;
        for (int y = -150; y < 150; y += 2)
            for (int x = -140; x < 140; x += 2) {
                // Screen points count up from the bottom and pixel rows down from the top: a
                // centre.y of 300 is row 780 of 1080.
                int sx = int(centre.x) + x, sy = h - int(centre.y) + y;
                // The middle columns hold the block, which differs from the background even
                // without an effect, so they are left out.
                if (std::abs(x) < 40 || sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                uint32_t p = px[size_t(sy) * w + sx];
                // 122, 168 and 209 are the camera's background colour times 255, so 0.48 gives
                // 122. Change both together.
                int dr = int(p & 255) - 122, dg = int(p >> 8 & 255) - 168,
                    db = int(p >> 16 & 255) - 209;
                if (std::abs(dr) + std::abs(dg) + std::abs(db) > 40) ++changed;
            }
        // About 1 % of the samples, which are at most 101 columns by 150 rows, or 15150.
        EXPECT_GT(changed, 150);
    }
}

}  // namespace
