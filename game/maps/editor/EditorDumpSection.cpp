// The editor's part of the state dump: its modes, the chosen kind, the blocks and their links,
// the lines shown and the slots.
#include "game/maps/editor/EditorDumpSection.h"

#include "game/frame/StateDump.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/frame/EnumNames.h"
#include "game/maps/editor/LinkingBlockManager.h"
#include "game/maps/editor/SaveMapUI.h"
#include "game/maps/editor/SetMap.h"

namespace {

using nlohmann::ordered_json;

// The tool a tap serves: the first mode that is on, in the order the tools are served.
const char* ServedMode(const SetMap& tools) {
    // The order must match the chain in SetMap::Update: with eraser and move both on, that serves
    // erasing, so this answers "eraser".
    if (tools.inEraserMode()) return "eraser";
    if (tools.inMoveBlockMode()) return "move";
    if (tools.inRotateBlockMode()) return "rotate";
    if (tools.inAlignMode()) return "align";
    return "place";
}

// Collects a [holder, held] pair of names for each joint that holds a body, read from the joints
// and not from the drawn lines. The list starts as an array, so a map without links gives [] and
// not null.
ordered_json Links(const engine::GameObject* container) {
    ordered_json links = ordered_json::array();
    for (size_t i = 0; container && i < container->childCount(); ++i) {
        engine::GameObject* block = container->GetChild(i);
        auto* joint = block->GetComponent<engine::FixedJoint2D>();
        engine::Rigidbody2D* held = joint ? joint->connectedBody() : nullptr;
        // A block on its way out can still be a child here; a link counts only while both of its
        // ends stay.
        if (held && !block->destroyQueued() && !held->gameObject()->destroyQueued())
            links.push_back({block->name(), held->gameObject()->name()});
    }
    return links;
}

ordered_json Editor() {
    SetMap* tools = SetMap::instance();
    // With no SetMap instance there is nothing to report, and the section is a JSON null.
    if (!tools) return nullptr;
    const engine::GameObject* container = tools->mapHolder.get();
    size_t blocks = 0;
    for (size_t i = 0; container && i < container->childCount(); ++i)
        if (!container->GetChild(i)->destroyQueued()) ++blocks;
    LinkingBlockManager* linking = LinkingBlockManager::instance();
    ordered_json links = Links(container);
    ordered_json d;
    d["mode"] = ServedMode(*tools);
    d["modes"] = {{"eraser", tools->inEraserMode()},
                  {"move", tools->inMoveBlockMode()},
                  {"rotate", tools->inRotateBlockMode()},
                  {"align", tools->inAlignMode()},
                  {"vertical", tools->setBlockAsVerticle()},
                  {"flip", tools->setBlockAsFlip()},
                  {"linking", linking && linking->activeLinkingMode}};
    d["selectedKind"] = EnumName(tools->selectingBlockID);
    d["blocks"] = blocks;
    // Counted before the list is moved into "linked"; after the move its size would no longer be
    // the number of links.
    d["links"] = links.size();
    d["linked"] = std::move(links);
    // Counts visible lines, so it can differ from "links": leaving linking mode hides the lines
    // while the joints stay.
    d["lines"] = linking ? linking->ShownLineCount() : 0;
    d["linkSelection"] = linking ? linking->selectingBlocks.size() : 0;
    d["rotateBlock"] = tools->blockRotateHolder ? tools->blockRotateHolder->name() : "";
    d["alignBlocks"] = tools->blockInAlign.size();
    if (SaveMapUI* slots = SaveMapUI::instance()) {
        // Both numbers count from zero, while the panel's texts add one: slot 0 is "Map 1" there.
        d["slot"] = slots->loadingMapIndex;
        d["selectedSlot"] = slots->selectingMapIndex;
    }
    return d;
}

}  // namespace

void AddEditorDumpSection() {
    StateDump::AddSection("editor", Editor);
}
