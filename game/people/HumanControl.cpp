/*
 * Moves a ragdoll by constant forces and a chain of routines. OnEnable starts MoveProcess, which
 * starts Move once a foot has contact; Move starts CheckWallAuto, whose ray hits call Flip. Flip
 * mirrors the body and starts StopMoveAuto, which empties the walk handle so that MoveProcess can
 * begin a new walk. The stored handles double as "is running" flags, so stopping a routine must
 * also empty its handle. The skin lists are static and shared between humans, and InitSkin has to
 * fill them before Start for a skin to be chosen.
 */
#include "game/people/HumanControl.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/FieldReader.h"
#include "game/frame/HelperFuction.h"
#include "game/frame/PoolManager.h"
#include "game/frame/TagAndLayerHolder.h"
#include "game/people/HumanCage.h"
#include "game/people/HumanPart.h"
#include "game/shell/GameManager.h"

using engine::GameObject;
using engine::Time;
using engine::Vec2;

ENGINE_REGISTER_COMPONENT(HumanControl, "HumanControl")

namespace {

constexpr const char* kSkinFolders[] = {"Texture/Human/EBot", "Texture/Human/People"};

// The sprite names of a skin and the list each one goes to.
constexpr std::pair<std::string_view, BodyType> kSkinSprites[] = {
    {"Head", BodyType::head},       {"UpBody", BodyType::upBody}, {"MidBody", BodyType::midBody},
    {"LowBody", BodyType::lowBody}, {"UpLeg", BodyType::upLeg},   {"LowLeg", BodyType::midLeg},
    {"Foot", BodyType::foot},       {"Arm", BodyType::upArm},     {"Hand", BodyType::lowArm}};

// The limbs that take a skin sprite besides the root, by the name they are found by.
constexpr std::pair<std::string_view, BodyType> kSkinnedLimbs[] = {
    {"Up_Body", BodyType::upBody},   {"Mid_Body", BodyType::midBody},
    {"Low_Body", BodyType::lowBody}, {"Up_Leg1", BodyType::upLeg},
    {"Up_Leg2", BodyType::upLeg},    {"Mid_leg1", BodyType::midLeg},
    {"Mid_leg2", BodyType::midLeg},  {"Foot1", BodyType::foot},
    {"Foot2", BodyType::foot},       {"Up_Arm1", BodyType::upArm},
    {"Up_Arm2", BodyType::upArm},    {"Low_Arm1", BodyType::lowArm},
    {"Low_Arm2", BodyType::lowArm}};

// Every sprite of a folder and of its sub-folders (one per skin), in path order.
std::vector<const engine::Sprite*> SpritesUnder(const std::string& folder) {
    // The folder's own sprites come first, then each sub-folder's by recursion. A folder that
    // can't be opened sets ec and gives no entries instead of throwing.
    std::vector<const engine::Sprite*> out = engine::Sprites::All(folder);
    std::vector<std::string> subfolders;
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::AssetRoot::Path(folder), ec))
        if (entry.is_directory()) subfolders.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order; without the sort the skin indices could differ
    // between machines.
    std::sort(subfolders.begin(), subfolders.end());
    for (const std::string& sub : subfolders)
        for (const engine::Sprite* s : SpritesUnder(folder + "/" + sub)) out.push_back(s);
    // A library that already looks into sub-folders would list them twice.
    std::set<std::string> seen;
    std::erase_if(out, [&](const engine::Sprite* s) { return !seen.insert(s->path()).second; });
    return out;
}

// Gives null when the limb or its force component is missing. SetForce and SetTorque skip null, so
// callers need no checks of their own.
engine::ConstantForce2D* ForceOf(GameObject* root, std::string_view limb) {
    GameObject* g = HelperFuction::FindFirstChildWithName(root, limb);
    return g ? g->GetComponent<engine::ConstantForce2D>() : nullptr;
}

void SetForce(engine::ConstantForce2D* f, Vec2 force) {
    if (f) f->SetForce(force);
}

void SetTorque(engine::ConstantForce2D* f, float torque) {
    if (f) f->SetTorque(torque);
}

}  // namespace

void HumanControl::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    r.Read("footForce1", footForce1);
    r.Read("footForce2", footForce2);
    r.Read("upLegForce1", upLegForce1);
    r.Read("upLegForce2", upLegForce2);
    r.Read("midLegForce1", midLegForce1);
    r.Read("midLegForce2", midLegForce2);
    r.Read("flipInStart", flipInStart);
    r.Read("dontWalk", dontWalk);
}

bool HumanControl::skinLoaded() {
    return skinLoaded_ && skinLibrary_ == engine::Sprites::Generation();
}

void HumanControl::InitSkin() {
    if (skinLoaded()) return;
    skinLoaded_ = true;
    skinLibrary_ = engine::Sprites::Generation();
    skin_.clear();
    // Creates an empty list for each body type, so readers of the table find every key even when
    // no sprite matched.
    for (size_t i = 0; i < EnumCount<BodyType>(); ++i) skin_[static_cast<BodyType>(i)];
    for (const char* folder : kSkinFolders) AddSkinToDictionary(SpritesUnder(folder));
}

// Appends by exact sprite name, so index k means the same skin in every list only while each skin
// supplies each name once. If the second of three skins had no "Hand", the third one's hand would
// sit at index 1 while its head sat at index 2.
void HumanControl::AddSkinToDictionary(const std::vector<const engine::Sprite*>& _spriteArr) {
    for (const engine::Sprite* sprite : _spriteArr)
        for (const auto& [name, type] : kSkinSprites)
            if (sprite && sprite->name() == name) skin_[type].push_back(sprite->path());
}

void HumanControl::ClearSkin() {
    skin_.clear();
    skinLoaded_ = false;
}

void HumanControl::Awake() {
    GatherParts();
    CheckCage();
    // With no foot contact yet this is true, so the first contact counts as a landing in
    // FixedUpdate.
    inAir = totalFootCollision == 0;
}

void HumanControl::GatherParts() {
    GameObject* self = gameObject();
    parts.clear();
    for (HumanPart* part : self->GetComponentsInChildren<HumanPart>(true)) {
        part->humanControl = this;
        parts.emplace_back(part);
    }
    partsRb2.clear();
    for (auto* body : self->GetComponentsInChildren<engine::Rigidbody2D>(true))
        partsRb2.emplace_back(body);

    head = self->GetComponent<engine::ConstantForce2D>();
    // The lift is saved here because ZeroAllForces wipes it from the component and a landing has
    // to restore it.
    if (head) headForce = head->force();
    upLeg1 = ForceOf(self, "Up_Leg1");
    upLeg2 = ForceOf(self, "Up_Leg2");
    midLeg1 = ForceOf(self, "Mid_leg1");
    midLeg2 = ForceOf(self, "Mid_leg2");
    Foot1 = ForceOf(self, "Foot1");
    Foot2 = ForceOf(self, "Foot2");

    // partsHj and originalPartsHjPos are parallel: entry j of both belongs to the same limb, and
    // Flip relies on that. Fill and clear them together.
    partsHj.clear();
    originalPartsHjPos.clear();
    for (auto* joint : self->GetComponentsInChildren<engine::HingeJoint2D>(true)) {
        partsHj.emplace_back(joint);
        originalPartsHjPos.push_back(joint->gameObject()->localPosition());
    }
}

void HumanControl::OnEnable() {
    if (dontWalk || isDead) return;
    SetFootForces(footForce1, footForce1);
    checkMoveCorou = StartRoutine(MoveProcess());
}

void HumanControl::OnDisable() {
    // Deactivation stops every sequence; forget them so that the next activation walks again.
    walkCoroutine = checkWallCorou = stopMoveCorou = checkMoveCorou = {};
}

void HumanControl::Start() {
    RandomSkill();
    // lastTimeFlip starts at kNever, so the interval can't block this turn. It does start the
    // interval, and walls are ignored for the next 1.75 seconds.
    if (flipInStart) Flip();
}

void HumanControl::FixedUpdate() {
    if (isDead) return;
    // Acts on the change of contact, not on every step, so the torques of a running stride aren't
    // overwritten. Losing the last contact drops the head's lift as well, and the body falls;
    // landing gives back the lift and the standing foot force.
    if (totalFootCollision == 0 && !inAir) {
        ZeroAllForces();
    } else if (totalFootCollision > 0 && inAir) {
        SetForce(head.get(), headForce);
        SetFootForces(footForce1, footForce1);
    }
    inAir = totalFootCollision == 0;
}

void HumanControl::RandomSkill() {
    if (!skinLoaded()) return;
    const std::vector<std::string>& heads = skin_[BodyType::head];
    if (heads.empty()) return;
    // One index serves the whole body so that the limbs match. With 5 heads, 4 arm sprites and k =
    // 4, the head changes and both upper arms keep the template's sprite.
    const size_t k = static_cast<size_t>(engine::Random::Range(0, int(heads.size())));
    auto dress = [&](GameObject* limb, BodyType type) {
        GameObject* sprite =
            limb ? HelperFuction::FindFirstChildWithName(limb, "mainSprite") : nullptr;
        auto* renderer = sprite ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr;
        const std::vector<std::string>& list = skin_[type];
        // A skin missing from a shorter list leaves that limb as the template draws it.
        if (renderer && k < list.size())
            if (const engine::Sprite* s = engine::Sprites::Get(list[k])) renderer->SetSprite(s);
    };
    dress(gameObject(), BodyType::head);
    for (const auto& [name, type] : kSkinnedLimbs)
        dress(HelperFuction::FindFirstChildWithName(gameObject(), name), type);
}

void HumanControl::Flip() {
    if (isDead) return;
    const float now = Time::time;
    // After a turn at 10 s, a wall hit at 11 s is ignored because 11 < 11.75. Damage at 10 s
    // blocks turning until 13 s.
    if (now < lastTimeFlip + kFlipInterval || now < lastTimeGetDame + kNoFlipAfterDamage) return;
    lastTimeFlip = now;
    isMoveToRight = !isMoveToRight;
    // The joint limits are mirrored along with the scale below; with only one of the two done, the
    // limbs would bend the wrong way for the new facing.
    for (auto& part : parts)
        if (part) part->FlipHingeJoint();
    if (!dontWalk) StartRoutine(StopMoveAuto(0));
    // Back to the template's pose: each limb at its place under its parent, unturned. Each
    // joint goes with its own limb, so every limb is reset, whatever the tree order.
    gameObject()->SetLocalRotation(engine::Quat::Identity());
    for (size_t j = 0; j < partsHj.size(); ++j) {
        engine::HingeJoint2D* joint = partsHj[j].get();
        if (!joint) continue;
        // The hinge is off while its limb is put in place, so the jump isn't made against a live
        // constraint.
        joint->SetEnabled(false);
        joint->gameObject()->SetLocalPosition(originalPartsHjPos[j]);
        joint->gameObject()->SetLocalRotation(engine::Quat::Identity());
        joint->SetEnabled(true);
    }
    // This clears linear forces only; the leg torques are zeroed by StopMoveAuto, started above
    // for a walker.
    for (auto* f : {upLeg1.get(), upLeg2.get(), midLeg1.get(), midLeg2.get()}) SetForce(f, {});
    engine::Vec3 scale = gameObject()->localScale();
    // Negated rather than set to a fixed value, so the turn works from either facing and keeps the
    // size. The children follow through their parent's scale.
    scale.x = -scale.x;
    gameObject()->SetLocalScale(scale);
}

void HumanControl::SetPartsLayer(const char* layerName) {
    const int layer = engine::Layers::NameToLayer(layerName);
    // An unknown layer name gives a negative number, and the limbs then keep their present layers.
    if (layer < 0) return;
    for (auto& part : parts)
        if (part) part->gameObject()->SetLayer(layer);
}

void HumanControl::InCage() {
    if (isInCage) return;
    isInCage = true;
    SetPartsLayer(TagAndLayerHolder::humanInCage);
}

void HumanControl::OutCage() {
    // Each hit on a limb calls this, but the guard lets the callbacks run once per stay in a cage.
    if (!isInCage) return;
    isInCage = false;
    SetPartsLayer(TagAndLayerHolder::humanLayerMask);
    // Raised last, so that callbacks see a human already marked free and on its normal layer; one
    // that calls OutCage again returns at once.
    outCageAction.Raise();
}

void HumanControl::CheckCage() {
    // A cage that has already opened holds nobody new.
    GameObject* above = gameObject()->parent();
    HumanCage* cage = above ? above->GetComponentInParent<HumanCage>() : nullptr;
    if (cage && cage->holds())
        InCage();
    else
        OutCage();
}

void HumanControl::Teleport(Vec2 _pos) {
    // After a teleport at 2 s, further calls are ignored until 2.05 s, so several limbs touching a
    // gate together cause one move.
    if (isDead || Time::time < lastTimeTeleport + kTeleportInterval) return;
    lastTimeTeleport = Time::time;
    gameObject()->SetPosition({_pos.x, _pos.y, 0});
}

void HumanControl::CreateBloodEffect(Vec2 _pos) {
    // The wait is drawn anew for each hit. If the last effect was at 10 s, a hit at 11 s bleeds
    // only when the draw is 1 or less, and one at 14 s or later isn't held back.
    const float wait = engine::Random::Range(0.0f, kMaxBloodInterval);
    if (Time::time < lastTimeCreateBloodEffect + wait) return;
    // Stamped before the checks below, so a hit whose effect is switched off or can't be spawned
    // still uses up the interval.
    lastTimeCreateBloodEffect = Time::time;
    PoolManager* pools = PoolManager::instance();
    if (!pools || !GameManager::effectIsOn()) return;
    GameObject* blood =
        PoolManager::SpawnPool(pools->GetExplodeEffect(PrefabsExplodeEffectName::HumanBloodEffect));
    if (!blood) return;
    blood->SetPosition({_pos.x, _pos.y, 0});
    blood->SetParent(pools->effectHolder());
    // Activated last, so the effect doesn't appear at the place of its previous use.
    blood->SetActive(true);
}

void HumanControl::Stop(engine::RoutineHandle& handle) {
    if (handle) StopRoutine(handle);
    handle = {};
}

void HumanControl::StopWalkAndWallCheck() {
    Stop(walkCoroutine);
    Stop(checkWallCorou);
}

void HumanControl::StopMoveForeve() {
    // MoveProcess goes first, since it is the routine that would start another walk.
    Stop(checkMoveCorou);
    StopWalkAndWallCheck();
    Stop(stopMoveCorou);
    ZeroAllForces();
}

void HumanControl::Dead() {
    if (isDead) return;
    // Set for good: it keeps OnEnable from starting a walk again and FixedUpdate from giving the
    // head its lift back when the body touches ground.
    isDead = true;
    StopMoveForeve();
}

// The amount is unused here; the stored time only holds back Flip for kNoFlipAfterDamage seconds.
void HumanControl::Damage(float) {
    lastTimeGetDame = Time::time;
}

void HumanControl::DamageByFire() {
    lastTimeGetDameByFire = Time::time;
}

// Leaves the human standing rather than limp: both feet get footForce1 and the head's lift isn't
// touched. ZeroAllForces is the one that lets the body drop.
void HumanControl::StopConstantForceMove() {
    SetLegTorques(0, 0, 0, 0);
    SetFootForces(footForce1, footForce1);
}

void HumanControl::SetFootForces(float foot1, float foot2) {
    SetForce(Foot1.get(), {0, foot1});
    SetForce(Foot2.get(), {0, foot2});
}

// The arguments go leg by leg, thigh then shin, not thigh pair then shin pair.
void HumanControl::SetLegTorques(float up1, float mid1, float up2, float mid2) {
    SetTorque(upLeg1.get(), up1);
    SetTorque(midLeg1.get(), mid1);
    SetTorque(upLeg2.get(), up2);
    SetTorque(midLeg2.get(), mid2);
}

void HumanControl::ZeroAllForces() {
    for (auto* f : {head.get(), upLeg1.get(), upLeg2.get(), midLeg1.get(), midLeg2.get(),
                    Foot1.get(), Foot2.get()}) {
        SetForce(f, {});
        SetTorque(f, 0);
    }
}

engine::Routine HumanControl::MoveProcess() {
    for (;;) {
        co_await engine::WaitSeconds(engine::Random::Range(0.4f, 0.65f));
        // Polls for the chance to walk. After a turn the next look comes within about 0.65 s and
        // Move waits up to 1.25 s more, so a human with foot contact stands for up to about 1.9 s.
        if (totalFootCollision > 0 && !walkCoroutine) {
            walkCoroutine = StartRoutine(Move());
            Stop(stopMoveCorou);
        }
    }
}

engine::Routine HumanControl::Move() {
    co_await engine::WaitSeconds(engine::Random::Range(0.75f, 1.25f));
    if (!checkWallCorou) checkWallCorou = StartRoutine(CheckWallAuto());
    for (;;) {
        float d = isMoveToRight ? 1.0f : -1.0f;
        // With the default numbers and a human facing left, d is -1: leg 1 gets torques -4 and 2,
        // leg 2 gets 2 and -1. Foot 1 lifts with 11 while foot 2 presses with 1.3 * -5 = -6.5. The
        // second half swaps the legs.
        SetLegTorques(upLegForce1 * d, midLegForce1 * d, upLegForce2 * d, midLegForce2 * d);
        SetFootForces(footForce2, kPlantedFootFactor * footForce1);
        co_await engine::WaitSeconds(kHalfStride);
        // Read again because the direction can change during the wait.
        d = isMoveToRight ? 1.0f : -1.0f;
        SetLegTorques(upLegForce2 * d, midLegForce2 * d, upLegForce1 * d, midLegForce1 * d);
        SetFootForces(kPlantedFootFactor * footForce1, footForce2);
        co_await engine::WaitSeconds(kHalfStride);
    }
}

engine::Routine HumanControl::CheckWallAuto() {
    const int wallMask = engine::Layers::GetMask({TagAndLayerHolder::building1LayerMask,
                                                  TagAndLayerHolder::building2LayerMask,
                                                  TagAndLayerHolder::limitColliderLayerMask});
    const int cageMask = engine::Layers::GetMask({TagAndLayerHolder::humanCage});
    for (;;) {
        co_await engine::WaitSeconds(engine::Random::Range(0.02f, 0.04f));
        const Vec2 dir = isMoveToRight ? Vec2{1, 0} : Vec2{-1, 0};
        // The cage state is read on each pass, so a freed human switches from the short ray on the
        // cage layer to the long one on buildings and limits without a restart.
        wallHit = engine::Physics2D::Raycast(gameObject()->position().xy(), dir,
                                             isInCage ? kCageWallRay : kWallRay,
                                             isInCage ? cageMask : wallMask);
        // A wall that stays within reach is hit on pass after pass; Flip's own interval turns
        // these into one turn.
        if (wallHit.collider) Flip();
    }
}

engine::Routine HumanControl::StopMoveAuto(float _delayTime) {
    if (_delayTime > 0) co_await engine::WaitSeconds(_delayTime);
    // Move has to stop before the forces are reset, or its next half-stride would write the
    // torques again. MoveProcess keeps running and starts the next walk.
    StopWalkAndWallCheck();
    StopConstantForceMove();
    co_await engine::NextFrame();
}
