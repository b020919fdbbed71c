/*
 * Carries a block from its first hit to its debris. Collisions become Damage, which lowers health
 * through ObjectBase and then checks for a crack; Dead marks the block broken once and calls
 * OnBrokenEvent, which raises dust, throws pieces and deactivates the object. Awake and Start
 * gather what this needs: the joint, the debris spots, the piece lists and the cracked sprite.
 * Blocks joined to this one register themselves with it, so their joints can be released together.
 * Dust, pieces and vines come through PoolManager, and without one they are skipped.
 */
#include "game/world/BlockBase.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Instantiate.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/frame/ReadFileHelper.h"
#include "game/shell/GameManager.h"
#include "game/ui/AudioManager.h"
#include "game/world/DataBlock.h"

using engine::GameObject;
using engine::Random;
using engine::Time;
using engine::Vec2;
using engine::Vec3;

ENGINE_REGISTER_COMPONENT(BlockBase, "BlockBase")

namespace {

constexpr float kDustScatter = 0.3f;
constexpr float kDebrisSpinPerSpeed = 8;

const engine::Sprite* FindByName(const ReadFileHelper::SpriteList& sprites,
                                 const std::string& name) {
    for (const engine::Sprite* s : sprites)
        if (s->name() == name) return s;
    return nullptr;
}

// A pooled effect shown at `pos`, kept under the effect holder until it has played.
void ShowEffect(const engine::ObjectTemplate& pattern, Vec2 pos, const PoolManager& pools) {
    GameObject* effect = PoolManager::SpawnPool(pattern);
    if (!effect) return;
    // Placed before it is activated, so a reused effect does not start playing at its previous
    // spot.
    effect->SetPosition(Vec3(pos, 0));
    effect->SetActive(true);
    effect->SetParent(pools.effectHolder());
}

}  // namespace

void BlockBase::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    ObjectBase::Read(fields, ctx);
    r.Read("factorCollisionDamager", factorCollisionDamager);
}

// Times kept from a clock that had run further would hold the limits in force until the new clock
// caught up.
void BlockBase::ResetRateLimits() {
    lastTimeCreateBreakParts = 0;
    createBreakPartsTooFastCount = 0;
    limitBreakPartByOneTill = 0;
    lastTimeCreateVinesEffect = 0;
}

// Skips entries whose block has gone and returns a separate list, so a caller can loop over it
// while the stored one changes.
std::vector<BlockBase*> BlockBase::allBlockAttachToThis() const {
    std::vector<BlockBase*> blocks;
    for (const auto& b : allBlockAttachToThis_)
        if (b) blocks.push_back(b.get());
    return blocks;
}

// The block that owns the joint reports itself to the block at the other end, which cannot see the
// joint from its side. The dust choice looks up ID, so ID must be set before this runs.
void BlockBase::Awake() {
    ObjectBase::Awake();
    GameObject* self = gameObject();
    fj2_ = self->GetComponent<engine::FixedJoint2D>();
    if (fj2_)
        if (engine::Rigidbody2D* connected = fj2_->connectedBody())
            if (auto* holder = connected->gameObject()->GetComponent<BlockBase>())
                holder->BlockAttachDeclare(this);
    // Each child marks the place of one piece, so their number caps the debris. Without the holder
    // the block throws none.
    if (GameObject* holder = HelperFuction::FindFirstChildWithName(self, "breakHolderPos"))
        for (size_t i = 0; i < holder->childCount(); ++i)
            breakPartsPos_.emplace_back(holder->GetChild(i));
    dontCreateJointBreakEffect = !DataBlock::BlocksCreateDirtEffectWhenDead().contains(ID);
    vinesHolderPos_ = HelperFuction::FindFirstChildWithName(self, "vinesHolderPos");
}

void BlockBase::Start() {
    InitData();
    InitBrokenParts();
    InitCrackSprite();
}

// OnDisable gives the vines back, so a block enabled again must be able to take new ones.
void BlockBase::OnEnable() {
    ObjectBase::OnEnable();
    dontCreatePartWhenBreak = false;
    holdVines = false;
}

void BlockBase::OnDisable() {
    if (GameObject* vines = vinesHolder_.get()) {
        PoolManager* pools = PoolManager::instance();
        GameObject* holder = pools ? pools->effectHolder() : nullptr;
        // The vines are moved out first, or they would stay a child of this block after going back
        // to the pool. A holder already queued for destruction is passed over, as it would take
        // them with it.
        if (holder && !holder->destroyQueued()) vines->SetParent(holder);
        PoolManager::Despawn(vines);
        vinesHolder_.reset();
    }
    ObjectBase::OnDisable();
}

// A kind with no fake list uses its real parts for both, so the draw in CreateBreakParts makes no
// difference to it. A kind in neither table leaves both lists as they were.
void BlockBase::InitBrokenParts() {
    const auto& parts = DataBlock::partsNameInPool();
    const auto& fakeParts = DataBlock::fakePartsNameInPool();
    auto first = parts.find(ID);
    if (first != parts.end()) partsPref = first->second;
    if (auto second = fakeParts.find(ID); second != fakeParts.end())
        fakePartsPref = second->second;
    else if (first != parts.end())
        fakePartsPref = first->second;
}

// The sprite is sought among the building, decorated and crack textures in that order, and the
// first match wins. A miss is logged and does not stop the block from working.
void BlockBase::InitCrackSprite() {
    const std::string missing = "not have sprite " + gameObject()->name();
    const auto& names = DataBlock::buildingCrackedSpriteName();
    auto name = names.find(ID);
    if (name == names.end()) {
        engine::Log::Error(missing);
        return;
    }
    const engine::Sprite* found = FindByName(ReadFileHelper::ReadBuildingTexture(), name->second);
    if (!found) found = FindByName(ReadFileHelper::ReadDecoratedTexture(), name->second);
    if (!found) found = FindByName(ReadFileHelper::ReadCracksTextureCollection(), name->second);
    if (found)
        SetCrackedSprite(found);
    else
        engine::Log::Error(missing);
}

// The base runs first, so the crack check sees the health this hit has left.
void BlockBase::Damage(float _dame) {
    ObjectBase::Damage(_dame);
    CheckCrackBlock();
    SoundGetDamage(_dame);
}

// Fire can crack a block like any other damage but plays no hit sound here.
void BlockBase::IDamageByFire(float _dame) {
    ObjectBase::IDamageByFire(_dame);
    CheckCrackBlock();
}

void BlockBase::Dead() {
    ObjectBase::Dead();
    if (isBroken) return;
    // Both flags are set before the event, so a further Dead call from inside it returns above and
    // the debris is thrown once. Setting isCracked also rules out a crack event after death.
    isCracked = isBroken = true;
    OnBrokenEvent();
}

void BlockBase::PlayBlockSound(audioEnum sound) {
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(sound);
}

// With full health 50, a health of 35 cracks the block (350 <= 350) and 36 does not. Zero health
// is left to Dead, and isCracked keeps the event from firing again.
void BlockBase::CheckCrackBlock() {
    // At most 70 % of full health, compared in tenths so that exactly 70 % counts.
    if (health_ > 0 && health_ * 10 <= maxHealth * kCrackedTenths && !isCracked) {
        isCracked = true;
        OnCrackedEvent();
    }
}

void BlockBase::OnCrackedEvent() {
    // A kind whose cracked sprite is missing keeps its normal look rather than vanishing.
    if (const engine::Sprite* cracked = GetCrackedSprite())
        if (auto* sprite = mainSprite()) sprite->SetSprite(cracked);
}

// Damage is impact speed over the factor, so a larger factor means a tougher block: speed 10 with
// factor 5 does 2 damage.
void BlockBase::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Damage(collision.relativeVelocity.Length() / factorCollisionDamager);
}

// Deactivation comes last, because the dust and pieces take the block's position and velocity, and
// because it sets off OnDisable, which returns the vines. Listeners are dropped once called, so a
// later break does not reach them again.
void BlockBase::OnBrokenEvent() {
    onDeadEvent_CallAndResetThisEvent.RaiseAndClear();
    Vec2 scatter{Random::Range(-kDustScatter, kDustScatter),
                 Random::Range(-kDustScatter, kDustScatter)};
    CreateBreakEffect(gameObject()->position().xy() + scatter);
    CreateBreakParts();
    gameObject()->SetActive(false);
}

void BlockBase::CreateBreakEffect(Vec2 pos) {
    if (!GameManager::effectIsOn()) return;
    PoolManager* pools = PoolManager::instance();
    if (!pools) return;
    // One break in five shows the big puff, three in ten the small one, half of them none.
    PrefabsBuildingEffectName type;
    // The upper ends are excluded: the first draw hits 1 time in 5, and the second takes 3 of 8
    // values from the remaining 4/5, which makes 3/10.
    if (Random::Range(0, 5) == 0)
        type = PrefabsBuildingEffectName::DirtFromBuildingBreak1;
    else if (Random::Range(1, 9) <= 3)
        type = PrefabsBuildingEffectName::DirtFromBuildingBreak2;
    else
        return;
    ShowEffect(pools->GetBuildingEffectPrefabs(type), pos, *pools);
}

void BlockBase::CreateBreakParts() {
    if (dontCreatePartWhenBreak || breakPartsPos_.empty()) return;
    PoolManager* pools = PoolManager::instance();
    GameObject* holder = pools ? pools->breakPartHolder() : nullptr;
    engine::Rigidbody2D* body = rb2();
    float blockSpeed = body ? body->velocity().Length() : 0;
    // Asked before this break is recorded at the end, so a break that comes too fast can only
    // limit the ones after it.
    int n = GetMaxBreakPart();
    for (int i = 0; i < n && i < int(breakPartsPos_.size()); ++i) {
        // Four pieces in five come from the second list.
        const auto& list = Random::Range(0, 5) != 0 ? fakePartsPref : partsPref;
        if (list.empty() || !pools) continue;
        GameObject* at = breakPartsPos_[size_t(i)].get();
        if (!at) continue;
        // The list is walked round when there are more spots than patterns: with 3 patterns, the
        // spot at index 4 gets pattern 1.
        const auto& pattern = pools->GetBuildingPrefabs(list[size_t(i) % list.size()]);
        GameObject* piece = engine::Instantiate(pattern, at->position(), at->rotation(), holder);
        if (!piece) continue;
        if (auto* rb = piece->GetComponent<engine::Rigidbody2D>()) {
            rb->SetVelocity(GetRandomSpeedForBreakPart());
            // The spin goes either way and grows with the block's speed: at 5 units a second it is
            // up to 40.
            rb->SetAngularVelocity(Random::Range(-1.0f, 1.0f) * blockSpeed * kDebrisSpinPerSpeed);
        }
    }
    SetCreateBreakPartsTime();
}

// The direction is already random, so a negative speed only turns it round. For a block moving at
// 10, a draw of 0.2 gives 2, which is under 4 and is replaced by a value from -3.2 to 4.8.
Vec2 BlockBase::GetRandomSpeedForBreakPart() {
    constexpr float kMinSpeed = 4;
    Vec2 direction = Random::InsideUnitCircle().Normalized();
    engine::Rigidbody2D* body = rb2();
    float speed = Random::Range(-0.3f, 0.9f) * (body ? body->velocity().Length() : 0);
    // Slow pieces are pushed up to a few units a second, either way; a block at rest gives 0.
    if (speed > -kMinSpeed && speed < 0)
        speed = -kMinSpeed * Random::Range(-0.8f, 1.2f);
    else if (speed > 0 && speed < kMinSpeed)
        speed = kMinSpeed * Random::Range(-0.8f, 1.2f);
    return direction * speed;
}

// Counts a break that follows the previous one within kTooFastBreakSeconds. A slow break does not
// lower the count, so fast ones add up even when they are spread out.
void BlockBase::SetCreateBreakPartsTime() {
    if (Time::time < lastTimeCreateBreakParts + kTooFastBreakSeconds)
        ++createBreakPartsTooFastCount;
    lastTimeCreateBreakParts = Time::time;
}

// Going over the count starts a spell of kLimitedDebrisSeconds and clears the count for the next
// one. During the spell a break throws 0 or 1 piece, as the upper end 2 is excluded; otherwise the
// number of spots is the limit.
int BlockBase::GetMaxBreakPart() {
    if (createBreakPartsTooFastCount > kTooFastBreakCount) {
        createBreakPartsTooFastCount = 0;
        limitBreakPartByOneTill = Time::time + kLimitedDebrisSeconds;
    }
    if (Time::time < limitBreakPartByOneTill) return Random::Range(0, 2);
    return kAllBreakParts;
}

// The flag is set even for kinds that raise no dust. For the others dust is drawn twice, at this
// block and at the joint's anchor on the other body, and each draw may come up empty.
void BlockBase::OnJointBreak2D(engine::Joint2D& joint) {
    isJointBreak = true;
    if (dontCreateJointBreakEffect) return;
    CreateBreakEffect(gameObject()->position().xy());
    if (auto* fixed = dynamic_cast<engine::FixedJoint2D*>(&joint))
        if (engine::Rigidbody2D* connected = fixed->connectedBody())
            CreateBreakEffect(
                connected->gameObject()->TransformPoint(Vec3(fixed->connectedAnchor())).xy());
}

void BlockBase::BlockAttachDeclare(BlockBase* _block) {
    allBlockAttachToThis_.emplace_back(_block);
}

// The joint is switched off, not removed, and no dust is raised here. A block without a joint
// keeps isJointBreak as it was.
void BlockBase::BreakThisFixedJoint() {
    engine::FixedJoint2D* joint = fj2();
    if (!joint) return;
    isJointBreak = true;
    joint->SetEnabled(false);
}

void BlockBase::BreakFixedJointAttachToThis() {
    for (BlockBase* block : allBlockAttachToThis()) block->BreakThisFixedJoint();
}

void BlockBase::ICreateVines() {
    if (holdVines) return;
    // Set before the checks below, so a block that cannot carry vines is not tried again until
    // OnEnable clears it.
    holdVines = true;
    const auto& sizes = DataBlock::vinesSizeInBlock();
    auto info = sizes.find(ID);
    PoolManager* pools = PoolManager::instance();
    if (info == sizes.end() || !vinesHolderPos() || !pools) return;
    GameObject* vines = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::Vines));
    if (!vines) return;
    vinesHolder_ = vines;
    // Parented before its scale and pose are set, since both are relative to the parent and a
    // pooled vine may still carry those of its last block.
    vines->SetParent(vinesHolderPos());
    vines->SetLocalScale({1, 1, 1});
    vines->SetLocalPose(Vec3(info->second.localPos, 0), {});
    vines->SetActive(true);
    if (auto* sprite = vines->GetComponentInChildren<engine::SpriteRenderer>()) {
        sprite->SetSize(info->second.size);
        // Just over the block itself, so that what stands in front of it stays in front.
        if (const engine::SpriteRenderer* block = mainSprite()) {
            sprite->SetSortingLayerId(block->sortingLayerId());
            sprite->SetSortingOrder(block->sortingOrder() + 1);
        }
    }
    IVinesEffect(gameObject()->position().xy());
}

// The burst shows at the block itself, wherever the vine reached it.
void BlockBase::IVinesEffect(Vec2) {
    // With effects off this returns before the time is noted, so the interval runs from the last
    // burst let through.
    if (!GameManager::effectIsOn() || Time::time < lastTimeCreateVinesEffect + kVinesEffectInterval)
        return;
    lastTimeCreateVinesEffect = Time::time;
    if (PoolManager* pools = PoolManager::instance())
        ShowEffect(pools->GetBuildingEffectPrefabs(PrefabsBuildingEffectName::VinesEffect),
                   gameObject()->position().xy(), *pools);
}
