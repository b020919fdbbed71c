#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/PerRun.h"
#include "game/frame/CallbackList.h"
#include "game/frame/PrefabsBuildingName.h"
#include "game/world/ICanGrowVines.h"
#include "game/world/ObjectBase.h"

namespace engine {
class FixedJoint2D;
class Joint2D;
class Sprite;
struct Collision2D;
}  // namespace engine
enum class audioEnum;

// A building block: loses health from hard contacts, shows its cracked sprite at 70 % health
// and at 0 throws dust and debris and disappears. Blocks of a map hang on fixed joints; a
// block knows the joint that holds it and the blocks that hang on it, so skills can cut it
// loose. It can also carry vines.
class BlockBase : public ObjectBase, public ICanGrowVines {
public:
    static constexpr float kCrackedTenths = 7;
    // Breaks closer together than this count as too fast...
    static constexpr float kTooFastBreakSeconds = 0.01f;
    // ...and more than this many of them limit debris to one piece a break...
    static constexpr int kTooFastBreakCount = 10;
    // ...for this long.
    static constexpr float kLimitedDebrisSeconds = 0.5f;
    static constexpr int kAllBreakParts = 100;
    static constexpr float kVinesEffectInterval = 0.1f;

    const char* TypeName() const override { return "BlockBase"; }
    // Fields: those of ObjectBase and "factorCollisionDamager".
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

    std::vector<PrefabsBuildingName> partsPref;
    std::vector<PrefabsBuildingName> fakePartsPref;
    bool isCracked = false;
    bool isBroken = false;
    bool isJointBreak = false;
    bool dontCreateJointBreakEffect = true;
    // Set by skills that crush a block without leaving debris; cleared on activation.
    bool dontCreatePartWhenBreak = false;
    bool holdVines = false;
    // Contact damage is the contact's speed divided by this.
    float factorCollisionDamager = 2;
    // Called once when the block breaks, then emptied.
    CallbackList onDeadEvent_CallAndResetThisEvent;

    // The debris rate limiter, shared by every block.
    static inline engine::PerRun<float> lastTimeCreateBreakParts{0};
    static inline engine::PerRun<int> createBreakPartsTooFastCount{0};
    static inline engine::PerRun<float> limitBreakPartByOneTill{0};
    static inline engine::PerRun<float> lastTimeCreateVinesEffect{0};
    // For a fresh game clock, as each test starts with one.
    static void ResetRateLimits();

    engine::FixedJoint2D* fj2() const { return fj2_.get(); }
    // Blocks whose own joint holds on to this block's body.
    std::vector<BlockBase*> allBlockAttachToThis() const;
    const std::vector<engine::Ref<engine::GameObject>>& breakPartsPos() const {
        return breakPartsPos_;
    }
    engine::GameObject* vinesHolderPos() const { return vinesHolderPos_.get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnJointBreak2D(engine::Joint2D& joint) override;

    void InitIndex() override {}
    void Damage(float _dame) override;
    void Dead() override;
    void IDamageByFire(float _dame) override;

    virtual bool IsCantBrokenSteel() { return false; }
    // Nothing to load here: the sprite library keeps the sheets and the pool manager the
    // templates; kinds with data of their own load it.
    virtual void InitData() {}
    virtual void InitBrokenParts();
    virtual void InitCrackSprite();
    virtual void SoundGetDamage(float) {}
    // Every sound a block makes goes through here, at once.
    virtual void PlayBlockSound(audioEnum sound);
    virtual const engine::Sprite* GetCrackedSprite() { return crackedSprite_; }
    virtual void SetCrackedSprite(const engine::Sprite* sprite) { crackedSprite_ = sprite; }
    virtual void CheckCrackBlock();
    virtual void OnCrackedEvent();
    virtual void OnBrokenEvent();
    virtual void CreateBreakEffect(engine::Vec2 pos);
    virtual void CreateBreakParts();
    virtual engine::Vec2 GetRandomSpeedForBreakPart();
    void ICreateVines() override;

    void BlockAttachDeclare(BlockBase* _block);
    void BreakThisFixedJoint();
    void BreakFixedJointAttachToThis();
    int GetMaxBreakPart();
    void SetCreateBreakPartsTime();
    engine::GameObject* IGetVinesTransform() final { return vinesHolder_.get(); }
    bool IIsHolderVines() final { return holdVines; }
    void IVinesEffect(engine::Vec2 _pos) final;

private:
    engine::Ref<engine::FixedJoint2D> fj2_;
    std::vector<engine::Ref<BlockBase>> allBlockAttachToThis_;
    std::vector<engine::Ref<engine::GameObject>> breakPartsPos_;
    engine::Ref<engine::GameObject> vinesHolderPos_;
    engine::Ref<engine::GameObject> vinesHolder_;
    const engine::Sprite* crackedSprite_ = nullptr;  // sprites live for the process
};
