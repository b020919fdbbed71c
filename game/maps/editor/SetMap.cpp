/*
 * Runs the map editor's tools on the blocks under mapHolder. Each frame Update serves one tool:
 * the first mode that is on, or placing when none is. The mode setters keep the button marks in
 * step with the flags, and choices that last over several frames, such as the dragged block or the
 * blocks to align, are kept in members. Erasing, moving, turning and aligning end by telling the
 * linking tool, so that its lines follow.
 */
#include "game/maps/editor/SetMap.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/InputField.h"
#include "game/frame/EnumNames.h"
#include "game/frame/HelperFuction.h"
#include "game/maps/editor/CameraInCreateMap.h"
#include "game/maps/editor/EditorBlock.h"
#include "game/maps/editor/LinkingBlockManager.h"
#include "game/maps/editor/SettingCreateMap.h"
#include "game/maps/editor/VirtualBlock.h"
#include "game/world/BlockBase.h"
#include "game/world/DataBlock.h"

ENGINE_REGISTER_COMPONENT(SetMap, "SetMap")

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The small distance applies to all blocks, the large one below just to the last child: a point
// 0.5 away from an older block is accepted, 0.5 away from the last one refused.
constexpr float kMinDistanceToAnyBlock = 0.1f;
constexpr float kMinDistanceToLastBlock = 1;

// The templates of the placeable kinds, loaded once per run.
std::map<NodeID, engine::ObjectTemplate>& PrefabsObject() {
    static std::map<NodeID, engine::ObjectTemplate> templates;
    return templates;
}

// Looked up under the mode panel, so that the marks follow even while the panel is hidden.
void ShowSelectMark(const char* buttonName, bool on) {
    SettingCreateMap* panel = SettingCreateMap::instance();
    GameObject* button = panel ? HelperFuction::FindFirstChildWithName(panel->gameObject(), buttonName)
                               : GameObject::Find(buttonName);
    if (GameObject* mark = HelperFuction::FindFirstChildWithName(button, "Select"))
        mark->SetActive(on);
}

// As the runtime prints a float: the fewest digits that read back the same.
std::string FloatText(float value) {
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

// An integer with an optional sign and nothing else.
bool ParseWholeNumber(const std::string& text, int* out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars accepts a minus sign but not a plus, so a leading plus is stepped over here.
    if (begin != end && *begin == '+') ++begin;
    if (begin == end) return false;
    auto [ptr, ec] = std::from_chars(begin, end, *out);
    // Both tests are needed: "12a" parses as 12 but stops early, and a number too large for an int
    // reports an error.
    return ec == std::errc() && ptr == end;
}

void LinesFollow() {
    if (LinkingBlockManager* linking = LinkingBlockManager::instance()) linking->OnBlocksChanged();
}

float DistanceXY(const GameObject* g, Vec2 p) {
    return Vec2::Distance(g->position().xy(), p);
}

}  // namespace

// Derives each path from the kind's name, so a template must be named as EnumName spells its kind.
// The walk runs from BrickWall to kLastPlaceableKind, both included; a kind outside that range
// gets no path and cannot be placed.
const std::map<NodeID, std::string>& SetMap::PrefabSkillPath() {
    static const std::map<NodeID, std::string> paths = [] {
        std::map<NodeID, std::string> m;
        for (int k = static_cast<int>(NodeID::BrickWall); k <= static_cast<int>(kLastPlaceableKind);
             ++k) {
            auto kind = static_cast<NodeID>(k);
            m[kind] = "Blocks/" + std::string(EnumName(kind));
        }
        return m;
    }();
    return paths;
}

void SetMap::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    BaseSingleton::Read(fields, ctx);
    r.ReadMask("blockLayer", blockLayer);
}

void SetMap::InitOnAwakeFuction() {
    mapHolder = HelperFuction::FindFirstChildWithName(gameObject(), "mapHolder");
    auto& templates = PrefabsObject();
    // The templates live in a static map, so opening the editor again in the same run skips the
    // loading.
    if (templates.empty()) {
        for (const auto& [kind, path] : PrefabSkillPath()) {
            if (engine::ObjectTemplate t = engine::Resources::Template(path))
                templates.emplace(kind, std::move(t));
            else
                engine::Log::Error("no template " + path + " for the editor's palette");
        }
    }
}

// The angle box belongs to the interface, which is made after the tools.
void SetMap::InitOnStartFuction() {
    GameObject* box = GameObject::Find("RotationInput");
    RotationInput = box ? box->GetComponent<engine::InputField>() : nullptr;
    if (!RotationInput) return;
    box->SetActive(inRotateBlockMode_);
    RotationInput->onValueChanged().AddListener(
        [this](const std::string& value) { EnterRotateInput(value); });
}

void SetMap::SetInEraserMode(bool on) {
    inEraserMode_ = on;
    ShowSelectMark("EraserModeButton", on);
    RefreshCameraBlock();
}

void SetMap::SetInMoveBlockMode(bool on) {
    inMoveBlockMode_ = on;
    ShowSelectMark("MoveBlockModeButton", on);
    RefreshCameraBlock();
}

void SetMap::SetInRotateBlockMode(bool on) {
    inRotateBlockMode_ = on;
    ShowSelectMark("RotateBlockModeButton", on);
    RefreshCameraBlock();
    if (RotationInput) RotationInput->gameObject()->SetActive(on);
    // Leaving the mode lets go of the chosen block, after which EnterRotateInput ignores what is
    // typed.
    if (!on) {
        if (blockRotateHolder) EditorBlock::Paint(blockRotateHolder.get(), engine::Color::White());
        blockRotateHolder = nullptr;
    }
}

void SetMap::SetInAlignMode(bool on) {
    inAlignMode_ = on;
    ShowSelectMark("AlignButton", on);
    // Taps only collect blocks; the alignment itself happens when the mode is switched off.
    if (!on) StartAlign();
}

void SetMap::SetBlockAsVerticle(bool on) {
    setBlockAsVerticle_ = on;
    ShowSelectMark("SetAsVerticleButton", on);
}

void SetMap::SetBlockAsFlip(bool on) {
    setBlockAsFlip_ = on;
    ShowSelectMark("SetAsFlipButton", on);
}

// Works out the hold from all the conditions at once, so switching one tool off does not free the
// camera while another still needs it. It must run after a change to these flags or to
// selectingBlockID.
void SetMap::RefreshCameraBlock() {
    CameraInCreateMap* camera = CameraInCreateMap::instance();
    if (!camera) return;
    // Erasing along a drag needs the view to hold still under the finger, as moving and
    // rotating do, and as dragging a block just placed does.
    camera->blockCamera = inEraserMode_ || inMoveBlockMode_ || inRotateBlockMode_ ||
                          selectingBlockID != NodeID::None;
}

GameObject* SetMap::BlockUnderPointer() const {
    return EditorBlock::UnderPoint(mapHolder.get(), EditorBlock::PointerWorldPoint(), blockLayer);
}

void SetMap::Update() {
    // The order is the priority, and ServedMode in the state dump repeats it; change both
    // together.
    if (inEraserMode_)
        EraseUnderPointer();
    else if (inMoveBlockMode_)
        MoveBlock();
    else if (inRotateBlockMode_)
        ChooseBlockToRotate();
    else if (inAlignMode_)
        ChooseBlockToAlign();
    else
        PlaceBlock();
}

void SetMap::EraseUnderPointer() {
    engine::Input& input = engine::Engine::Get().input();
    // Held and not pressed: the test passes on each frame of a drag, so blocks are erased one per
    // frame as the finger crosses them.
    if (!input.PointerHeld() || HelperFuction::isClickOverUI()) return;
    GameObject* block = BlockUnderPointer();
    if (!block) return;
    // Out of the world at once: what it held or what held it lets go in this frame.
    GameObject::DeactivateAndDestroy(block);
    // Lines to and from the erased block must not outlive it.
    LinesFollow();
}

void SetMap::MoveBlock() {
    engine::Input& input = engine::Engine::Get().input();
    bool overUi = HelperFuction::isClickOverUI();
    if (input.PointerPressed() && !overUi) {
        // A press on empty ground stores null here, so the drag that follows moves nothing.
        blockMoveHolder = BlockUnderPointer();
        return;
    }
    if (!input.PointerHeld() || overUi) {
        // The block is let go on release. Dragging across the interface just pauses the move,
        // which goes on once the pointer is back over the map.
        if (input.PointerReleased()) blockMoveHolder = nullptr;
        return;
    }
    if (blockMoveHolder) {
        Vec2 p = EditorBlock::PointerWorldPoint();
        blockMoveHolder->SetPosition({p.x, p.y, 0});
        LinesFollow();
    }
}

void SetMap::ChooseBlockToRotate() {
    engine::Input& input = engine::Engine::Get().input();
    if (!input.PointerReleased() || HelperFuction::isClickOverUI()) return;
    GameObject* block = BlockUnderPointer();
    if (!block) return;
    // The former block loses its tint before the new one turns yellow; in this order a second tap
    // on the same block leaves it yellow.
    if (blockRotateHolder) EditorBlock::Paint(blockRotateHolder.get(), engine::Color::White());
    blockRotateHolder = block;
    EditorBlock::Paint(block, engine::Color::Yellow());
    // Filling the box without notice keeps the angle from coming back through EnterRotateInput as
    // if it had been typed.
    if (RotationInput) RotationInput->SetTextWithoutNotify(FloatText(block->eulerAngles().z));
}

void SetMap::ChooseBlockToAlign() {
    engine::Input& input = engine::Engine::Get().input();
    if (!input.PointerReleased() || HelperFuction::isClickOverUI()) return;
    GameObject* block = BlockUnderPointer();
    if (!block) return;
    EditorBlock::Paint(block, engine::Color::Gray());
    blockInAlign.emplace_back(block);
}

void SetMap::PlaceBlock() {
    engine::Input& input = engine::Engine::Get().input();
    if (input.PointerPressed()) {
        if (selectingBlockID == NodeID::None || HelperFuction::isClickOverUI()) return;
        Vec2 p = EditorBlock::PointerWorldPoint();
        if (CheckDistanceToBlocksSeted(p) || CheckDistanceToLastBlocksSeted(p)) return;
        CreateBlock(p);
        return;
    }
    // CreateBlock sets blockHolder on the press, so the rest of the drag carries the new block
    // until the pointer is let go.
    if (!blockHolder) return;
    if (input.PointerHeld()) {
        Vec2 p = EditorBlock::PointerWorldPoint();
        blockHolder->SetPosition({p.x, p.y, 0});
    } else {
        blockHolder = nullptr;
    }
}

void SetMap::CreateBlock(Vec2 p) {
    auto it = PrefabsObject().find(selectingBlockID);
    if (it == PrefabsObject().end() || !mapHolder) {
        engine::Log::Error("the editor cannot place " + std::string(EnumName(selectingBlockID)));
        return;
    }
    engine::Quat rotation = setBlockAsVerticle_ ? engine::Quat::Euler({0, 0, 90})
                                                : engine::Quat::Identity();
    GameObject* block = engine::Instantiate(it->second, Vec3{p.x, p.y, 0}, rotation, mapHolder.get());
    if (!block) return;
    if (setBlockAsFlip_) {
        Vec3 s = block->localScale();
        block->SetLocalScale({-s.x, s.y, s.z});
    }
    engine::SettingsStore& store = engine::SettingsStore::Main();
    // The running number is kept in the settings store and not in this object: after block_7 comes
    // block_8. It is taken only once the block exists, so a failed placement uses up no number.
    int number = store.GetInt(blockIndexStatic) + 1;
    store.SetInt(blockIndexStatic, number);
    block->SetName("block_" + std::to_string(number));
    // Must be set before the conversion, which works on blockHolder; PlaceBlock then drags the
    // same block.
    blockHolder = block;
    ConvertBlockToCreateMapBlock();
}

void SetMap::ConvertBlockToCreateMapBlock() {
    GameObject* block = blockHolder.get();
    if (!block) return;
    if (auto* joint = block->GetComponent<engine::FixedJoint2D>()) GameObject::Destroy(joint);
    if (auto* body = block->GetComponent<engine::Rigidbody2D>()) GameObject::Destroy(body);
    if (auto* building = block->GetComponent<BlockBase>()) {
        // The kind is copied into the VirtualBlock before the BlockBase that holds it is
        // destroyed.
        block->AddComponent<VirtualBlock>()->SetID(building->ID);
        GameObject::Destroy(building);
    }
}

bool SetMap::CheckDistanceToBlocksSeted(Vec2 p) const {
    if (!mapHolder) return false;
    for (size_t i = 0; i < mapHolder->childCount(); ++i)
        if (DistanceXY(mapHolder->GetChild(i), p) < kMinDistanceToAnyBlock) return true;
    return false;
}

bool SetMap::CheckDistanceToLastBlocksSeted(Vec2 p) const {
    // The empty case must leave early, or childCount() - 1 would wrap around to a huge index.
    if (!mapHolder || mapHolder->childCount() == 0) return false;
    return DistanceXY(mapHolder->GetChild(mapHolder->childCount() - 1), p) <
           kMinDistanceToLastBlock;
}

// Runs on changes of the angle box. Typing -45 passes through "-", which is refused and leaves the
// block alone, then "-4" and "-45", which turn it; an emptied box sets the rotation back to none.
void SetMap::EnterRotateInput(const std::string& value) {
    if (!blockRotateHolder) return;
    int degrees = 0;
    if (value.empty())
        blockRotateHolder->SetRotation(engine::Quat::Identity());
    else if (ParseWholeNumber(value, &degrees))
        blockRotateHolder->SetRotation(engine::Quat::Euler({0, 0, static_cast<float>(degrees)}));
    else
        return;
    LinesFollow();
}

void SetMap::StartAlign() {
    if (blockInAlign.size() < 2) return;
    // One block gone or on its way out cancels the whole alignment; past this check the loops use
    // the blocks without testing for null.
    for (const auto& block : blockInAlign)
        if (!block || block->destroyQueued()) {
            blockInAlign.clear();
            return;
        }
    Vec3 a = blockInAlign[0]->position();
    Vec3 b = blockInAlign[1]->position();
    float dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y);
    engine::Log::Info("dx " + FloatText(dx) + " dy " + FloatText(dy));
    // The first two blocks decide. With (0, 0) and (3, 1), dx 3 exceeds dy 1, so it is a row: all
    // take the first block's y, and the second lands on (3, 0). Equal distances count as a column,
    // where all take the first block's x.
    bool row = dx > dy;
    engine::Log::Info(row ? "align follow y" : "align follow X");
    for (const auto& block : blockInAlign) {
        Vec3 p = block->position();
        block->SetPosition(row ? Vec3{p.x, a.y, 0} : Vec3{a.x, p.y, 0});
    }
    for (const auto& block : blockInAlign) EditorBlock::Paint(block.get(), engine::Color::White());
    blockInAlign.clear();
    LinesFollow();
}
