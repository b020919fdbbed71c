#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/frame/BaseSingleton.h"

namespace engine {
class Collider2D;
class Image;
class LineRenderer;
class Text;
}  // namespace engine

// The linking tool, on the editor's linking button. While linking mode is on, each tapped
// block becomes what the previously tapped block's fixed joint holds, so a chain of taps
// builds a chain of links; a line is drawn for every joint that holds a block.
class LinkingBlockManager : public BaseSingleton<LinkingBlockManager> {
public:
    const char* TypeName() const override { return "LinkingBlockManager"; }

    int blockLayer = 0;
    // The blocks tapped in this run, in tap order, each once.
    std::vector<engine::Ref<engine::GameObject>> selectingBlocks;
    bool activeLinkingMode = false;
    engine::Color originalColor;
    engine::Ref<engine::Text> BlockCount;
    engine::Ref<engine::GameObject> mapHolder;
    static constexpr const char* linePrefabs = "CreateMap/LinkerLine";
    // Reused; line i belongs to the i-th child of the map container.
    std::vector<engine::Ref<engine::LineRenderer>> lineList;

    void OnButtonLinking();
    void SetLinkingMode(bool on);
    // Tints every jointed block (white when it holds a block, gray when not) and draws its line.
    void LinkBlockByLineRender();
    // Empties the selection and hides every line.
    void ResetLineList();
    // Blocks were erased or moved: lines that are shown follow at once.
    void OnBlocksChanged();
    // The tap's link, as a tap on `block` while linking mode is on makes it.
    void TapBlock(engine::GameObject* block);
    // The point of colliderA closest to the position of colliderB's object.
    static engine::Vec2 FindClosestPoints(const engine::Collider2D& colliderA,
                                          const engine::Collider2D& colliderB);
    int ShownLineCount() const;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    // Fields: "blockLayer" (layer names), "disableOnStart".
    void Read(const engine::Json& fields, engine::TemplateContext& ctx);

protected:
    void InitOnAwakeFuction() override;

private:
    void ShowCount();
    void ClearSelection(bool paintWhite);

    engine::Ref<engine::Image> buttonImage_;
    bool linesShown_ = false;
};
