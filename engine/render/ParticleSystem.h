#pragma once

#include <vector>

#include "engine/render/Curves.h"
#include "engine/render/ParticleShape.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

enum class SimulationSpace { Local, World };
enum class ParticleRenderMode { Billboard, Stretched };

struct ParticleBurst {
    float time = 0;
    MinMax count{30};
    int cycles = 1;  // 0 repeats for ever
    float interval = 0.01f;
    float probability = 1;
};

// A CPU particle effect: emits from its shape by rate and bursts, simulates a fixed pool each
// frame (with or without a renderer) and draws its particles as textured quads.
class ParticleSystem : public Renderable, public FrameStepped {
public:
    struct Main {
        float duration = 5;
        bool looping = true;
        MinMax startDelay;
        MinMax startLifetime{5};
        MinMax startSpeed{5};
        MinMax startSize{1};
        MinMax startRotation;  // degrees
        MinMaxColor startColor;
        MinMax gravityModifier;
        float drag = 0;  // fraction of speed lost per second
        SimulationSpace simulationSpace = SimulationSpace::Local;
        bool playOnAwake = true;
    };
    struct Emission {
        bool enabled = true;
        MinMax rateOverTime{10};
        std::vector<ParticleBurst> bursts;
    };
    struct Lifetime {
        Gradient color;        // multiplies the start colour
        Curve size;            // multiplies the start size
        Vec3 velocity;         // added to every particle's own velocity
        MinMax rotationSpeed;  // degrees per second
    };
    struct Look {
        const Sprite* sprite = nullptr;
        std::vector<const Sprite*> sprites;  // one drawn at random per particle, if given
        BlendMode blend = BlendMode::Alpha;
        ParticleRenderMode mode = ParticleRenderMode::Billboard;
        float lengthScale = 1;    // stretched: length in sizes
        float velocityScale = 0;  // stretched: extra length per unit of speed
    };
    struct Particle {
        Vec3 position, velocity;  // in the simulation space
        float age, lifetime;
        float size, rotation, rotationSpeed;
        float gravity;  // gravity modifier
        Color color;
        uint16_t spriteIndex;
    };

    ParticleSystem();
    // Each new system draws from its own stream, the next in a sequence that every run
    // starts again.
    const char* TypeName() const override { return "ParticleSystem"; }

    Main& main() { return main_; }
    Emission& emission() { return emission_; }
    ParticleShape& shape() { return shape_; }
    Lifetime& overLifetime() { return lifetime_; }
    Look& look() { return look_; }
    int maxParticles() const { return maxParticles_; }
    // Resizes the pool; particles past the new size are dropped.
    void SetMaxParticles(int n);
    bool emissionEnabled() const { return emission_.enabled; }
    void SetEmissionEnabled(bool on) { emission_.enabled = on; }

    // Starts emitting from time zero (after the start delay); does nothing while playing.
    void Play(bool withChildren = true);
    // Stops emitting; the particles live out their lifetimes.
    void Stop(bool withChildren = true);
    // Removes every particle at once.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Has particles, or will still emit some.
    bool IsAlive(bool withChildren = true) const;
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    // Seconds into the current cycle; negative during the start delay.
    float time() const { return time_; }
    int particleCount() const { return count_; }
    const Particle& particle(int i) const { return pool_[i]; }
    // A particle's position in world units.
    Vec3 WorldPosition(const Particle& p) const;

    void StepFrame(float dt) override;
    void Draw(DrawList& list) override;
    void OnEnable() override;
    void OnDisable() override;
    // Fields are listed in ParticleSystem.cpp above Read.
    void Read(const Json& fields, TemplateContext& ctx);

private:
    std::vector<ParticleSystem*> Family(bool withChildren) const;
    void AdvanceEmission(float dt);
    void EmitOverTime(float seconds);
    void FireBursts(float until);
    void Spawn();
    float HierarchyScale() const;

    Main main_;
    Emission emission_;
    ParticleShape shape_;
    Lifetime lifetime_;
    Look look_;
    EffectRandom rng_;

    std::vector<Particle> pool_;
    int maxParticles_ = 1000;
    int count_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float rateCarry_ = 0;
    std::vector<int> burstsFired_;
};

}  // namespace engine
