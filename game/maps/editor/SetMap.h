#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/frame/BaseSingleton.h"
#include "game/world/NodeID.h"

namespace engine {
class InputField;
}

// The map editor's tools: places the kind chosen in the palette where the user taps, and
// erases, moves, rotates and aligns blocks. Each mode has its own flag; when several are on,
// only the first of eraser, move, rotate, align is served, and placement only when none is.
class SetMap : public BaseSingleton<SetMap> {
public:
    const char* TypeName() const override { return "SetMap"; }

    // Layers on which the tools find blocks; set in the scene.
    int blockLayer = 0;
    engine::Ref<engine::GameObject> mapHolder;
    // The block just placed, while the finger that placed it stays down.
    engine::Ref<engine::GameObject> blockHolder;
    NodeID selectingBlockID = NodeID::None;
    engine::Ref<engine::GameObject> blockMoveHolder;
    engine::Ref<engine::GameObject> blockRotateHolder;
    engine::Ref<engine::InputField> RotationInput;
    // Chosen in this order; the same block may be chosen twice.
    std::vector<engine::Ref<engine::GameObject>> blockInAlign;

    // The kinds the editor can place: the first 65 kinds, each from "Blocks/" + its name.
    static const std::map<NodeID, std::string>& PrefabSkillPath();
    static constexpr NodeID kLastPlaceableKind = NodeID::YellowSedan;

    // The setting that numbers placed blocks, kept so names stay unique across visits.
    static constexpr const char* blockIndexStatic = "blockIndexStatic";

    bool inEraserMode() const { return inEraserMode_; }
    bool inMoveBlockMode() const { return inMoveBlockMode_; }
    bool inRotateBlockMode() const { return inRotateBlockMode_; }
    bool inAlignMode() const { return inAlignMode_; }
    bool setBlockAsVerticle() const { return setBlockAsVerticle_; }
    bool setBlockAsFlip() const { return setBlockAsFlip_; }
    // Each setter shows the flag as the "Select" mark of its mode-panel button.
    void SetInEraserMode(bool on);
    void SetInMoveBlockMode(bool on);
    void SetInRotateBlockMode(bool on);
    void SetInAlignMode(bool on);
    void SetBlockAsVerticle(bool on);
    void SetBlockAsFlip(bool on);

    // A whole number turns the chosen block to that many degrees, an empty box back to none.
    void EnterRotateInput(const std::string& value);
    void StartAlign();
    // A block already sits within 0.1 of p.
    bool CheckDistanceToBlocksSeted(engine::Vec2 p) const;
    // The last block placed is within 1 of p: a double tap places one block, not two.
    bool CheckDistanceToLastBlocksSeted(engine::Vec2 p) const;
    // The held block loses its joint and body, and a building block becomes a placeholder.
    void ConvertBlockToCreateMapBlock();

    // The editor camera pans only while no tool needs the drag: no eraser, move or rotate
    // mode, no kind chosen for placing.
    void RefreshCameraBlock();
    // The direct child of the map container under the pointer, or null.
    engine::GameObject* BlockUnderPointer() const;

    void Update() override;
    // Fields: "blockLayer" (layer names), "disableOnStart".
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

protected:
    void InitOnAwakeFuction() override;
    void InitOnStartFuction() override;

private:
    void EraseUnderPointer();
    void MoveBlock();
    void ChooseBlockToRotate();
    void ChooseBlockToAlign();
    void PlaceBlock();
    void CreateBlock(engine::Vec2 p);

    bool inEraserMode_ = false;
    bool inMoveBlockMode_ = false;
    bool inRotateBlockMode_ = false;
    bool inAlignMode_ = false;
    bool setBlockAsVerticle_ = false;
    bool setBlockAsFlip_ = false;
};
