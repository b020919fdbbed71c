/*
 * Simulates a particle effect on the CPU and draws it as textured quads. Play arms the clock;
 * StepFrame then ages and moves the live particles, and AdvanceEmission walks the clock through
 * delay and cycles, calling FireBursts and EmitOverTime, which create particles through Emit and
 * Spawn. Live particles are the first count_ entries of pool_, and Draw reads that same range. The
 * random stream rng_ is shared by playback, emission and spawning, so changing the order of draws
 * changes the look of an effect. Read fills the settings from a template.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PerRun.h"
#include "engine/render/CurveFields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"

namespace engine {
namespace {

constexpr float kGravity = -9.81f;
// A frame far longer than any cycle must not spin the emission loop.
constexpr int kMaxCyclesPerStep = 64;
// Each run numbers its systems from the start, so a reload draws the effects a first start does.
PerRun<uint32_t> gNextSeed{1};

}  // namespace

ENGINE_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem")

ParticleSystem::ParticleSystem() : rng_(gNextSeed++ * 2654435761u) {}

// Shrinks the pool at once but leaves growth to Spawn. With 300 live particles and n = 200, the
// entries from index 200 on are dropped; a negative n counts as 0. Clamping count_ keeps the live
// range inside the pool.
void ParticleSystem::SetMaxParticles(int n) {
    maxParticles_ = std::max(n, 0);
    if (pool_.size() > size_t(maxParticles_)) pool_.resize(size_t(maxParticles_));
    count_ = std::min(count_, maxParticles_);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    return gameObject()->GetComponentsInChildren<ParticleSystem>();
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        // A finished one-shot still counts as playing while its last particles live, so Play has
        // no effect on it until they are gone or Stop is called.
        if (ps->playing_) continue;
        ps->playing_ = ps->emitting_ = true;
        // The delay is stored as negative time: a delay of 2 starts the clock at -2, and
        // AdvanceEmission counts it up to zero before anything is emitted.
        ps->time_ = -std::max(0.0f, ps->main_.startDelay.Sample(ps->rng_));
        ps->rateCarry_ = 0;
        ps->burstsFired_.assign(ps->emission_.bursts.size(), 0);
    }
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->playing_ = ps->emitting_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->count_ = 0;
}

// A system waiting out its start delay counts as alive, since it is already emitting by its flags.
// With emission disabled, live particles alone decide.
bool ParticleSystem::IsAlive(bool withChildren) const {
    for (const ParticleSystem* ps : Family(withChildren))
        if (ps->count_ > 0 || (ps->isEmitting() && ps->emission_.enabled)) return true;
    return false;
}

// Ignores both the playing state and the emission switch. Particles beyond the maximum are
// silently dropped by Spawn, and a count of zero or less does nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

// Averages the lengths of the transform's x and y axes, so a scale of 2 by 4 gives 3. Depth scale
// is ignored, and a mirrored axis still counts as positive.
float ParticleSystem::HierarchyScale() const {
    const Mat34& m = gameObject()->LocalToWorld();
    return (m.c0.Length() + m.c1.Length()) * 0.5f;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main_.simulationSpace == SimulationSpace::World) return p.position;
    return gameObject()->LocalToWorld().MultiplyPoint(p.position);
}

void ParticleSystem::Spawn() {
    if (count_ >= maxParticles_) return;
    const Mat34& emitter = gameObject()->LocalToWorld();
    Vec3 pos, dir;
    Mat34 frame;
    shape_.Sample(rng_, emitter, pos, dir, frame);
    float speed = main_.startSpeed.Sample(rng_);
    float size = main_.startSize.Sample(rng_);

    // The pool grows as particles are first needed: most systems never fill it.
    if (size_t(count_) == pool_.size()) pool_.emplace_back();
    // Entries past count_ hold the remains of dead particles, so any field added to Particle must
    // be set below or it keeps an old value.
    Particle& p = pool_[count_++];
    if (main_.simulationSpace == SimulationSpace::World) {
        // The hierarchy's scale grows the shape, the speeds and the sizes together.
        float scale = HierarchyScale();
        p.position = frame.MultiplyPoint(pos);
        // Normalizing after the transform removes whatever scale the frame put into the direction,
        // so the hierarchy's scale enters the speed once, through the factor.
        p.velocity = frame.MultiplyVector(dir).Normalized() * (speed * scale);
        p.size = size * scale;
    } else {
        // The sampled frame may belong to a sprite renderer, so the point goes through world space
        // and back into the emitter's own space.
        Mat34 toLocal = emitter.Inverse() * frame;
        p.position = toLocal.MultiplyPoint(pos);
        p.velocity = toLocal.MultiplyVector(dir).Normalized() * speed;
        p.size = size;
    }
    p.age = 0;
    // The floor of a millisecond keeps the division by lifetime in Draw away from zero.
    p.lifetime = std::max(main_.startLifetime.Sample(rng_), 1e-3f);
    p.rotation = main_.startRotation.Sample(rng_);
    p.rotationSpeed = lifetime_.rotationSpeed.Sample(rng_);
    p.gravity = main_.gravityModifier.Sample(rng_);
    p.color = main_.startColor.Sample(rng_);
    p.spriteIndex = look_.sprites.empty() ? 0 : uint16_t(rng_.Next() % look_.sprites.size());
}

// Carries the fraction of a particle over to the next call. At a rate of 10, a step of 0.25 s
// gives 2.5: two are emitted and 0.5 is kept, so the next such step emits three.
void ParticleSystem::EmitOverTime(float seconds) {
    if (!emission_.enabled) return;
    rateCarry_ += std::max(0.0f, emission_.rateOverTime.Sample(rng_)) * seconds;
    int n = int(rateCarry_);
    rateCarry_ -= float(n);
    Emit(n);
}

// Fires the bursts due before `until` in the current cycle. A burst with time 1, interval 0.5 and
// 3 cycles is due at 1, 1.5 and 2; burstsFired_ remembers how many have gone, so later calls go on
// from there. It must have one entry per burst, which AdvanceEmission sees to.
void ParticleSystem::FireBursts(float until) {
    if (!emission_.enabled) return;
    for (size_t i = 0; i < emission_.bursts.size(); ++i) {
        const ParticleBurst& b = emission_.bursts[i];
        int& fired = burstsFired_[i];
        while ((b.cycles <= 0 || fired < b.cycles) && b.time + fired * b.interval < until &&
               b.time + fired * b.interval <= main_.duration) {
            // Counted before the probability roll, so a failed roll uses up its turn instead of
            // being tried again next frame.
            ++fired;
            if (b.probability >= 1 || rng_.Value() < b.probability)
                Emit(int(std::lround(b.count.Sample(rng_))));
            // Without a positive interval the due time would not move on, and a burst that repeats
            // for ever would never leave this loop. Such a burst fires at most once per call.
            if (b.interval <= 0) break;
        }
    }
}

void ParticleSystem::AdvanceEmission(float dt) {
    // The burst list can be edited through emission() during play, so the counters are matched to
    // it before use.
    if (burstsFired_.size() != emission_.bursts.size())
        burstsFired_.resize(emission_.bursts.size(), 0);
    // Splits the step at cycle ends. With a duration of 5, a clock at 4.9 and a step of 0.3, the
    // first pass emits for 0.1 s, the clock wraps, and the second pass emits for the remaining 0.2
    // s.
    float left = dt;
    for (int cycle = 0; cycle < kMaxCyclesPerStep && left > 0 && isEmitting(); ++cycle) {
        if (time_ < 0) {
            float wait = std::min(left, -time_);
            time_ += wait;
            left -= wait;
            if (time_ < 0) return;
        }
        float end = std::min(time_ + left, main_.duration);
        // The cycle's last instant belongs to it, so a burst at the very end still fires.
        FireBursts(end >= main_.duration ? end + 1e-6f : end);
        EmitOverTime(end - time_);
        left -= end - time_;
        time_ = end;
        if (time_ < main_.duration) return;
        if (main_.looping) {
            time_ = 0;
            // Bursts are due again in the new cycle.
            std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
        } else {
            // playing_ stays set here; StepFrame clears it when no particles are left.
            emitting_ = false;
        }
    }
}

// Existing particles move before new ones are emitted, so a new particle is first drawn at its
// start point with age zero.
void ParticleSystem::StepFrame(float dt) {
    bool world = main_.simulationSpace == SimulationSpace::World;
    Vec3 gravity{0, kGravity, 0};
    // Particles in local space need gravity in that space too, or a rotated emitter would make
    // them fall sideways.
    if (!world) gravity = gameObject()->LocalToWorld().Inverse().MultiplyVector(gravity);
    // The floor stops a long step from reversing the motion: drag 2 over 0.6 s would give -0.2,
    // and becomes 0.
    float keep = std::max(0.0f, 1 - main_.drag * dt);
    for (int i = 0; i < count_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap, and the index stays put so that this one is
            // stepped as well. Particle order is therefore not kept.
            p = pool_[--count_];
            continue;
        }
        p.velocity = (p.velocity + gravity * (p.gravity * dt)) * keep;
        // The velocity over lifetime is added to the movement alone, so it neither builds up nor
        // is slowed by drag.
        p.position += (p.velocity + lifetime_.velocity) * dt;
        p.rotation += p.rotationSpeed * dt;
        ++i;
    }
    AdvanceEmission(dt);
    // A finished one-shot stops playing once its last particle is gone.
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::Draw(DrawList& list) {
    if (count_ == 0) return;
    bool local = main_.simulationSpace == SimulationSpace::Local;
    const Mat34& m = gameObject()->LocalToWorld();
    // World-space particles took the hierarchy's scale into their size when spawned; local ones
    // get the current scale here.
    float scale = local ? HierarchyScale() : 1;
    const View& view = list.view();
    const Texture* current = nullptr;
    bool begun = false;
    // The whole system sorts at its object's depth; particles are drawn in pool order.
    SortKey key = KeyAt(m.t.z);

    for (int i = 0; i < count_; ++i) {
        const Particle& p = pool_[i];
        const Sprite* sprite = look_.sprites.empty() ? look_.sprite : look_.sprites[p.spriteIndex];
        float t = p.age / p.lifetime;
        Color color = p.color * lifetime_.color.Evaluate(t);
        if (color.a <= 0) continue;
        float size = p.size * lifetime_.size.Evaluate(t) * scale;
        Vec2 centre = (local ? m.MultiplyPoint(p.position) : p.position).xy();
        if (!view.Overlaps(centre - Vec2{size, size}, centre + Vec2{size, size})) continue;

        // The sprite keeps its proportions: the larger side is `size`.
        Vec2 extent{size, size}, pivot{0.5f, 0.5f};
        if (sprite) {
            Vec2 s = sprite->size();
            float longest = std::max(s.x, s.y);
            // A sprite of 2 by 1 units drawn at size 3 becomes 3 by 1.5.
            extent = {size * s.x / longest, size * s.y / longest};
            pivot = sprite->pivot();
        }
        Vec2 axisX, axisY;
        if (look_.mode == ParticleRenderMode::Stretched) {
            Vec2 v = (local ? m.MultiplyVector(p.velocity) : p.velocity).xy();
            float speed = v.Length();
            // A particle almost at rest has no usable direction, so it lies along x rather than
            // dividing by a speed near zero.
            axisX = speed > 1e-5f ? v / speed : Vec2{1, 0};
            // With size 1, length scale 2, speed 4 and velocity scale 0.1, the quad is 2 + 0.4 =
            // 2.4 long.
            extent.x = extent.x * look_.lengthScale + speed * look_.velocityScale;
        } else {
            float a = p.rotation * kDeg2Rad;
            axisX = {std::cos(a), std::sin(a)};
        }
        axisY = {-axisX.y, axisX.x};
        // Puts the sprite's pivot on the particle's position: a width of 2 with pivot x 0.5 spans
        // -1 to 1, and rotation turns about that point.
        Vec2 lo{-pivot.x * extent.x, -pivot.y * extent.y};
        Vec2 hi{lo.x + extent.x, lo.y + extent.y};
        auto at = [&](float x, float y) { return centre + axisX * x + axisY * y; };
        Vec2 corners[4] = {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};

        const Texture* texture = sprite ? sprite->texture() : nullptr;
        // Neighbouring particles with the same texture share an item. The flag is needed because a
        // null texture equals the initial `current`, and the first quad would otherwise have no
        // item.
        if (!begun || texture != current) {
            list.BeginItem(key, texture, look_.blend, this);
            current = texture;
            begun = true;
        }
        // Texture v runs downwards while y runs up, so the lower corners take the larger v.
        Vec2 uv0{0, 1}, uv1{1, 0};
        if (sprite && texture) {
            const PixelRect& r = sprite->rect();
            uv0 = {float(r.x) / texture->width(), float(r.y + r.h) / texture->height()};
            uv1 = {float(r.x + r.w) / texture->width(), float(r.y) / texture->height()};
        }
        Vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
        list.AddQuad(corners, uvs, ToSdlColor(color));
    }
}

void ParticleSystem::OnEnable() {
    Renderable::OnEnable();
    RenderWorld::Add(static_cast<FrameStepped*>(this));
    // Children are left out here; a child system follows its own play-on-awake setting when it is
    // enabled.
    if (main_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Renderable::OnDisable();
    RenderWorld::Remove(static_cast<FrameStepped*>(this));
    // Deactivating removes the particles; activating again starts afresh.
    count_ = 0;
    // If playing_ stayed set, the Play call in the next OnEnable would be skipped.
    playing_ = emitting_ = false;
}

// Fields:
//   "duration", "looping", "startDelay", "startLifetime", "startSpeed", "startSize",
//   "startRotation" (number or [min, max]), "startColor" (colour or [colour, colour]),
//   "gravityModifier", "drag", "simulationSpace" (local, world), "playOnAwake",
//   "maxParticles";
//   "emission": {"enabled", "rateOverTime", "bursts": [{"time", "count", "cycles",
//                "interval", "probability"}]};
//   "shape": {"type" (point, circle, cone, box, edge, sprite), "radius", "radiusThickness",
//             "angle", "arc", "box" [x, y, z], "position", "rotation", "randomDirection",
//             "sprite" (path), "spriteRenderer" (object path inside the template)};
//   "colorOverLifetime" (gradient), "sizeOverLifetime" (curve), "velocityOverLifetime"
//   [x, y, z], "rotationOverLifetime" (degrees per second);
//   "renderer": {"sprite", "sprites" [paths], "blend" (alpha, additive), "renderMode"
//                (billboard, stretched), "lengthScale", "velocityScale", "sortingLayer",
//                "sortingOrder"}.
void ParticleSystem::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader f(fields, ctx);
    f.Read("duration", main_.duration);
    // AdvanceEmission needs a positive duration, since a cycle of zero length would use up none of
    // the step.
    main_.duration = std::max(main_.duration, 0.05f);
    f.Read("looping", main_.looping);
    f.Read("startDelay", main_.startDelay);
    f.Read("startLifetime", main_.startLifetime);
    f.Read("startSpeed", main_.startSpeed);
    f.Read("startSize", main_.startSize);
    f.Read("startRotation", main_.startRotation);
    f.Read("startColor", main_.startColor);
    f.Read("gravityModifier", main_.gravityModifier);
    f.Read("drag", main_.drag);
    f.ReadEnum("simulationSpace",
               {{"local", SimulationSpace::Local}, {"world", SimulationSpace::World}},
               main_.simulationSpace);
    f.Read("playOnAwake", main_.playOnAwake);
    int max = maxParticles();
    f.Read("maxParticles", max);
    // A bad template must not ask for an absurd pool.
    SetMaxParticles(std::clamp(max, 0, 100000));

    const FieldReader e = f.Child("emission");
    e.Read("enabled", emission_.enabled);
    e.Read("rateOverTime", emission_.rateOverTime);
    if (const Json* bursts = e.Find("bursts")) {
        emission_.bursts.clear();
        if (!bursts->is_array()) e.Bad("bursts", "a list");
        // A value that is not a list is reported above and then treated as an empty one, leaving
        // no bursts.
        for (const Json& one : bursts->is_array() ? *bursts : Json::array()) {
            const FieldReader b =
                e.Nested(one, "bursts[" + std::to_string(emission_.bursts.size()) + "]");
            ParticleBurst burst;
            b.Read("time", burst.time);
            b.Read("count", burst.count);
            b.Read("cycles", burst.cycles);
            b.Read("interval", burst.interval);
            b.Read("probability", burst.probability);
            emission_.bursts.push_back(burst);
        }
    }

    const FieldReader s = f.Child("shape");
    s.ReadEnum("type",
               {{"point", ParticleShapeType::Point},
                {"circle", ParticleShapeType::Circle},
                {"cone", ParticleShapeType::Cone},
                {"box", ParticleShapeType::Box},
                {"edge", ParticleShapeType::Edge},
                {"sprite", ParticleShapeType::Sprite}},
               shape_.type);
    s.Read("radius", shape_.radius);
    s.Read("radiusThickness", shape_.radiusThickness);
    s.Read("angle", shape_.angle);
    s.Read("arc", shape_.arc);
    s.Read("box", shape_.boxSize);
    s.Read("position", shape_.position);
    s.Read("rotation", shape_.rotation);
    s.Read("randomDirection", shape_.randomDirection);
    std::string spritePath;
    s.Read("sprite", spritePath);
    if (!spritePath.empty()) shape_.sprite = Sprites::Get(spritePath);
    s.ReadPath("spriteRenderer", [this, s](GameObject& g) {
        shape_.spriteRenderer = g.GetComponent<SpriteRenderer>();
        if (!shape_.spriteRenderer)
            s.Report("spriteRenderer", "names an object without a SpriteRenderer");
    });

    f.Read("colorOverLifetime", lifetime_.color);
    f.Read("sizeOverLifetime", lifetime_.size);
    f.Read("velocityOverLifetime", lifetime_.velocity);
    f.Read("rotationOverLifetime", lifetime_.rotationSpeed);

    const FieldReader r = f.Child("renderer");
    std::string path;
    r.Read("sprite", path);
    if (!path.empty()) look_.sprite = Sprites::Get(path);
    std::vector<std::string> sprites;
    // Sprites that cannot be found are left out, so the list holds no null entries for Spawn to
    // pick.
    if (r.Read("sprites", sprites)) {
        look_.sprites.clear();
        for (const std::string& one : sprites)
            if (const Sprite* sprite = Sprites::Get(one)) look_.sprites.push_back(sprite);
    }
    r.ReadEnum("blend", {{"alpha", BlendMode::Alpha}, {"additive", BlendMode::Additive}},
               look_.blend);
    r.ReadEnum("renderMode",
               {{"billboard", ParticleRenderMode::Billboard},
                {"stretched", ParticleRenderMode::Stretched}},
               look_.mode);
    r.Read("lengthScale", look_.lengthScale);
    r.Read("velocityScale", look_.velocityScale);
    ReadSorting(r);
}

}  // namespace engine
