/*
 * Builds links between map blocks from taps and draws them. A tap in linking mode finds a block
 * and goes to TapBlock, which sets the previous block's joint, updates the selection and its
 * count, and redraws. The joints are the only record of the links; lines are derived from them
 * anew on each redraw, so code that moves or erases blocks just has to ask for another one.
 */
#include "game/maps/editor/LinkingBlockManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/HelperFuction.h"
#include "game/maps/editor/EditorBlock.h"

ENGINE_REGISTER_COMPONENT(LinkingBlockManager, "LinkingBlockManager")

using engine::GameObject;

namespace {

// The object whose body the joint holds, unless that object is on its way out.
GameObject* HeldObject(const engine::FixedJoint2D& joint) {
    engine::Rigidbody2D* held = joint.connectedBody();
    if (!held || held->gameObject()->destroyQueued()) return nullptr;
    return held->gameObject();
}

}  // namespace

void LinkingBlockManager::Read(const engine::Json& fields, engine::TemplateContext& ctx) {
    const engine::FieldReader r(fields, ctx);
    BaseSingleton::Read(fields, ctx);
    r.ReadMask("blockLayer", blockLayer);
}

void LinkingBlockManager::InitOnAwakeFuction() {
    buttonImage_ = gameObject()->GetComponent<engine::Image>();
    if (buttonImage_) originalColor = buttonImage_->color();
    GameObject* count = HelperFuction::FindFirstChildWithName(gameObject(), "BlockCount");
    BlockCount = count ? count->GetComponent<engine::Text>() : nullptr;
    if (count) count->SetActive(false);
    mapHolder = GameObject::Find("mapHolder");
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick().AddListener([this] { OnButtonLinking(); });
}

void LinkingBlockManager::Start() {
    BaseSingleton::Start();
    LinkBlockByLineRender();
}

void LinkingBlockManager::OnEnable() {
    // The first activation is the scene's start; Start draws the lines then.
    if (started()) LinkBlockByLineRender();
}

void LinkingBlockManager::OnButtonLinking() { SetLinkingMode(!activeLinkingMode); }

void LinkingBlockManager::SetLinkingMode(bool on) {
    activeLinkingMode = on;
    if (buttonImage_) buttonImage_->SetColor(on ? engine::Color::Black() : originalColor);
    if (BlockCount) BlockCount->gameObject()->SetActive(on);
    if (on) {
        // The links of a map just loaded show as soon as the tool is taken up.
        ShowCount();
        LinkBlockByLineRender();
    } else {
        // The joints keep their links; just the selection and the lines go.
        ResetLineList();
    }
}

void LinkingBlockManager::Update() {
    if (!activeLinkingMode) return;
    engine::Input& input = engine::Engine::Get().input();
    // A release over the interface is not a tap on the map, so pressing the linking button itself
    // links nothing.
    if (input.PointerReleased() && !HelperFuction::isClickOverUI()) {
        engine::Vec2 p = EditorBlock::PointerWorldPoint();
        if (GameObject* block = EditorBlock::UnderPoint(mapHolder.get(), p, blockLayer))
            TapBlock(block);
    }
    if (input.KeyDown(SDL_SCANCODE_SPACE)) ClearSelection(/*paintWhite=*/true);
}

// Tapping A, B, C makes A hold B and B hold C, with a count of 3. Tapping A again makes C hold A
// and moves A to the end of the selection, so the count stays 3. A block without a fixed joint is
// ignored.
void LinkingBlockManager::TapBlock(GameObject* block) {
    auto* joint = block->GetComponent<engine::FixedJoint2D>();
    if (!joint) return;
    GameObject* last = selectingBlocks.empty() ? nullptr : selectingBlocks.back().get();
    // A block cannot hold on to itself.
    if (last == block) return;
    EditorBlock::Paint(block, engine::Color::Black());
    if (selectingBlocks.empty()) {
        // The first block of a chain lets go of what it held; its joint stays free until the next
        // tap gives it a block.
        joint->SetConnectedBody(nullptr);
    } else if (last) {
        auto* holder = last->GetComponent<engine::FixedJoint2D>();
        auto* body = block->GetComponent<engine::Rigidbody2D>();
        auto* tappedShape = block->GetComponentInChildren<engine::Collider2D>();
        auto* holderShape = last->GetComponentInChildren<engine::Collider2D>();
        // The link and its anchor need all of these parts; lacking one, the link is skipped but
        // the block still joins the selection.
        if (holder && body && tappedShape && holderShape) {
            holder->SetConnectedBody(body);
            engine::Vec2 contact = FindClosestPoints(*tappedShape, *holderShape);
            // The contact is a world point on the tapped block, while the anchor is given in the
            // holder's own space, hence the conversion.
            holder->SetAnchor(last->InverseTransformPoint({contact.x, contact.y, 0}).xy());
        }
    }
    // Dropping the block's earlier entry before adding it again keeps each block once; null
    // entries go too.
    std::erase_if(selectingBlocks, [block](const auto& b) { return !b || b.get() == block; });
    selectingBlocks.emplace_back(block);
    ShowCount();
    LinkBlockByLineRender();
}

engine::Vec2 LinkingBlockManager::FindClosestPoints(const engine::Collider2D& colliderA,
                                                    const engine::Collider2D& colliderB) {
    return colliderA.ClosestPoint(colliderB.gameObject()->position().xy());
}

void LinkingBlockManager::LinkBlockByLineRender() {
    if (!mapHolder) return;
    // Grows the pool to one line per child and never shrinks it. A failed instantiation leaves a
    // null entry and ends the growth for this call, so the loops below check both size and null.
    while (lineList.size() < mapHolder->childCount()) {
        GameObject* line = engine::Instantiate(linePrefabs);
        lineList.emplace_back(line ? line->GetComponent<engine::LineRenderer>() : nullptr);
        if (!line) break;
    }
    // All lines are hidden first, since an erased block shifts the children after it and a line
    // may now belong to a different block or to none.
    for (auto& line : lineList)
        if (line) line->gameObject()->SetActive(false);
    for (size_t i = 0; i < mapHolder->childCount() && i < lineList.size(); ++i) {
        GameObject* child = mapHolder->GetChild(i);
        auto* joint = child->GetComponent<engine::FixedJoint2D>();
        if (!joint || child->destroyQueued()) continue;
        GameObject* held = HeldObject(*joint);
        EditorBlock::Paint(child, held ? engine::Color::White() : engine::Color::Gray());
        if (!held || !lineList[i]) continue;
        lineList[i]->gameObject()->SetActive(true);
        lineList[i]->SetPositions({child->position(), held->position()});
    }
    linesShown_ = true;
}

void LinkingBlockManager::ResetLineList() {
    ClearSelection(/*paintWhite=*/false);
    for (auto& line : lineList)
        if (line) line->gameObject()->SetActive(false);
    linesShown_ = false;
}

void LinkingBlockManager::OnBlocksChanged() {
    // Hidden lines stay hidden: without the check, moving a block after leaving linking mode would
    // bring them back.
    if (linesShown_) LinkBlockByLineRender();
}

int LinkingBlockManager::ShownLineCount() const {
    return static_cast<int>(std::count_if(lineList.begin(), lineList.end(), [](const auto& l) {
        return l && l->gameObject()->activeSelf();
    }));
}

void LinkingBlockManager::ClearSelection(bool paintWhite) {
    if (paintWhite)
        for (auto& block : selectingBlocks)
            if (block) EditorBlock::Paint(block.get(), engine::Color::White());
    selectingBlocks.clear();
    ShowCount();
}

void LinkingBlockManager::ShowCount() {
    if (BlockCount) BlockCount->SetText(std::to_string(selectingBlocks.size()));
}
