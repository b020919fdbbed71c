/*
 * Works the map editor's tools with scripted presses, taps and drags, then checks the blocks,
 * tints, links, camera and saved slots that result. Modes, blocks and selections last from one
 * script to the next within a test, so a later script starts from what the earlier ones left. A
 * block placed by a tap is a placeholder without a joint, so tests that need real links take their
 * walls from LoadedWalls, which saves and reloads the map. Results are read both from the reported
 * editor values and from the scene's own objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/maps/SaveData.h"
#include "game/maps/editor/SaveMapUI.h"
#include "game/maps/editor/SetMap.h"
#include "game/maps/editor/VirtualBlock.h"
#include "game/world/ObjectBase.h"
#include "tests/game/EditorSceneFixture.h"

namespace {

using engine::GameObject;

class EditorToolsTest : public EditorSceneFixture {
protected:
    GameObject* Holder() { return SetMap::instance()->mapHolder.get(); }
    // Blocks come in the order they were placed, so index 0 is block_1 until something is erased,
    // which moves the later ones down. Past the end it gives null, which ExpectAt reports as a
    // failure.
    GameObject* Block(size_t i) {
        GameObject* holder = Holder();
        return holder && i < holder->childCount() ? holder->GetChild(i) : nullptr;
    }
    size_t BlockCount() { return Holder()->childCount(); }
    // Taps go through the screen's pixels, so they land within a pixel of the point.
    static void ExpectAt(GameObject* block, float x, float y) {
        ASSERT_NE(block, nullptr);
        EXPECT_NEAR(block->position().x, x, 0.05f) << block->name();
        EXPECT_NEAR(block->position().y, y, 0.05f) << block->name();
        EXPECT_EQ(block->position().z, 0) << block->name();
    }
    // The tools show their choice by colour on the child sprite: yellow for the block being
    // rotated, gray for one chosen to align or link, white for one not chosen.
    static engine::Color Tint(GameObject* block) {
        GameObject* sprite = block->FindInChildren("mainSprite");
        return sprite->GetComponent<engine::SpriteRenderer>()->color();
    }
    static std::string Text(const std::string& name) {
        return GameObject::Find(name)->GetComponent<engine::Text>()->text();
    }
    // Looks at the mark's own flag, so the answer does not depend on whether the panel around it
    // is shown.
    static bool Marked(const std::string& button) {
        return GameObject::Find(button)->FindInChildren("Select")->activeSelf();
    }
    // Places brick walls at the points, then saves them to slot 0 and loads them back, so
    // they are blocks with joints and kinematic bodies, as the linking tool needs.
    void LoadedWalls(const std::vector<std::pair<float, float>>& points) {
        std::string script = R"({"button": "BrickWallButton"})";
        for (auto [x, y] : points)
            script += "\n{\"tap\": [" + std::to_string(x) + ", " + std::to_string(y) + "]}";
        // The second press of the wall button puts the kind away; otherwise later taps would go on
        // placing walls. No slot is picked, so both the save and the load use the one selected at
        // the start, slot 0.
        script += R"(
{"button": "BrickWallButton"}
{"button": "OpenSaveMapButton"}
{"button": "SaveSelectingMapButton"}
{"button": "SaveMapButton"}
{"button": "LoadSelectingMapButton"}
{"button": "LoadMapButton"}
{"button": "CloseSavePanelButton"})";
        Run(script);
    }
};

TEST_F(EditorToolsTest, TheSceneHoldsEveryElementTheToolsAndPanelsFindByName) {
    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    for (const char* name :
         {"SettingPanel", "ShowSettingButton", "EraserModeButton", "MoveBlockModeButton",
          "RotateBlockModeButton", "AlignButton", "SetAsVerticleButton", "SetAsFlipButton",
          "MoveToCenterButton", "RotationInput", "buttonParent", "OpenSaveMapButton",
          "saveMapPanel", "CloseSavePanelButton", "ListMap", "selectingMapMark", "currenMapText",
          "SaveSelectingMapButton", "LoadSelectingMapButton", "PlayMapButton", "AcceptSavePanel",
          "SaveText", "SaveMapButton", "CloseSaveMapButton", "AcceptLoadPanel", "LoadText",
          "LoadMapButton", "CloseLoadMapButton", "LinkingButton", "BlockCount"})
        EXPECT_NE(canvas->FindInChildren(name), nullptr) << name;
    for (const char* mode : {"EraserModeButton", "MoveBlockModeButton", "RotateBlockModeButton",
                             "AlignButton", "SetAsVerticleButton", "SetAsFlipButton"})
        EXPECT_NE(canvas->FindInChildren(mode)->FindInChildren("Select"), nullptr) << mode;

    // Every kind the editor can place has its palette button, and every button its icon.
    GameObject* palette = canvas->FindInChildren("buttonParent");
    ASSERT_EQ(palette->childCount(), SetMap::PrefabSkillPath().size());
    for (size_t i = 0; i < palette->childCount(); ++i) {
        GameObject* button = palette->GetChild(i);
        auto* kind = button->GetComponent<VirtualBlock>();
        ASSERT_NE(kind, nullptr) << button->name();
        // Kind numbers follow the palette's order and start at 1, so the button at index 0 holds
        // kind 1. A new kind has to go in at the same place in both.
        EXPECT_EQ(static_cast<size_t>(kind->GetID()), i + 1) << button->name();
        EXPECT_FALSE(button->FindInChildren("Icon")->GetComponent<engine::Image>()->sprite().empty());
        // Palette buttons spell their mark with a small s, while the mode buttons above have it
        // with a capital.
        EXPECT_NE(button->FindInChildren("select"), nullptr);
    }
}

// Buttons are pressed in the order listed; served is the mode reported after the last press.
struct ModeCase {
    std::vector<const char*> buttons;
    const char* served;
};

class EditorModeTest : public EditorToolsTest, public ::testing::WithParamInterface<ModeCase> {};

// Several flags can be on at once, and every pressed button keeps its mark. The order served is
// eraser, move, rotate, align, and place when none of these is on.
TEST_P(EditorModeTest, EachButtonFlipsItsOwnFlagAndTheFirstModeInOrderIsServed) {
    std::string script;
    for (const char* b : GetParam().buttons) script += std::string("{\"button\": \"") + b + "\"}\n";
    auto editor = Editor(script);
    EXPECT_EQ(editor["mode"], GetParam().served);
    for (const char* b : GetParam().buttons) EXPECT_TRUE(Marked(b)) << b;
}

// Vertical and flip only shape new blocks and are not modes: together they leave "place", and flip
// beside align leaves "align".
INSTANTIATE_TEST_SUITE_P(
    Modes, EditorModeTest,
    ::testing::Values(ModeCase{{}, "place"}, ModeCase{{"EraserModeButton"}, "eraser"},
                      ModeCase{{"AlignButton", "EraserModeButton"}, "eraser"},
                      ModeCase{{"RotateBlockModeButton", "MoveBlockModeButton"}, "move"},
                      ModeCase{{"AlignButton", "RotateBlockModeButton"}, "rotate"},
                      ModeCase{{"AlignButton", "SetAsFlipButton"}, "align"},
                      ModeCase{{"SetAsVerticleButton", "SetAsFlipButton"}, "place"}));

TEST_F(EditorToolsTest, PressingAModeButtonAgainTurnsItOffAndHidesItsMark) {
    auto editor = Editor(R"({"button": "MoveBlockModeButton"}
{"button": "MoveBlockModeButton"})");
    EXPECT_EQ(editor["modes"]["move"], false);
    EXPECT_FALSE(Marked("MoveBlockModeButton"));
}

TEST_F(EditorToolsTest, TheModePanelHidesAndShowsAndCentreBringsThePannedViewBack) {
    // The point grabbed at x 20 stays under the pointer, which ends at 10, so the camera has to
    // move 10 to the right.
    auto panned = Run(R"({"drag": [[20, 0], [10, 0]], "seconds": 0.3}
{"button": "ShowSettingButton"})");
    EXPECT_NEAR(panned["camera"]["x"].get<double>(), 10, 1e-2);
    // The panel is hidden by now, so it is reached from its parent.
    GameObject* panel = GameObject::Find("ModePanel")->FindInChildren("SettingPanel");
    EXPECT_FALSE(panel->activeSelf());
    // Set in code because the button is on the hidden panel.
    SetMap::instance()->SetInEraserMode(true);
    EXPECT_TRUE(panel->FindInChildren("EraserModeButton")->FindInChildren("Select")->activeSelf())
        << "the marks follow while the panel is hidden";
    auto centred = Run(R"({"button": "ShowSettingButton"}
{"button": "MoveToCenterButton"})");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(centred["camera"]["x"], 0);
}

TEST_F(EditorToolsTest, WithEraserAndMoveOnADragErasesAlongItsPathAndMovesNothing) {
    // The drag runs along y -25 from x -22 to -8 and so crosses the walls at -20 and -10. The
    // third wall, at (10, 10), is off the path and must be left where it was.
    Run(R"({"button": "BrickWallButton"}
{"tap": [-20, -25.48]}
{"tap": [-10, -25.48]}
{"tap": [10, 10]}
{"button": "BrickWallButton"}
{"button": "EraserModeButton"}
{"button": "MoveBlockModeButton"}
{"drag": [[-22, -25], [-8, -25]], "seconds": 0.5})");
    ASSERT_EQ(BlockCount(), 1u);
    ExpectAt(Block(0), 10, 10);
}

TEST_F(EditorToolsTest, PlacementGuardsRefuseATapOnTheLastBlockOrOnAnyBlocksOrigin) {
    // The tap at 0.9 falls on the wall just placed at 0 and is refused. By the tap at (0.05, 0.05)
    // the last block is the one at 5, so it is the first wall's origin that refuses it. The tap at
    // 6.2 is 1.2 from the last block and clear of it, which makes three walls out of five taps.
    Run(R"({"button": "BrickWallButton"}
{"tap": [0, 0]}
{"tap": [0.9, 0]}
{"tap": [5, 0]}
{"tap": [0.05, 0.05]}
{"tap": [6.2, 0]})");
    ASSERT_EQ(BlockCount(), 3u);
    ExpectAt(Block(1), 5, 0);
    ExpectAt(Block(2), 6.2f, 0);
    EXPECT_EQ(Block(2)->name(), "block_3") << "names count placed blocks only";
}

TEST_F(EditorToolsTest, APlacedBlockIsAStillPlaceholderThatSavesWithItsKindAndNoLink) {
    // The thirty frames would show a fall if the placeholder had a body.
    Run(R"({"button": "GlassButton"}
{"tap": [0, 0]}
{"frames": 30})");
    GameObject* block = Block(0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetComponent<engine::FixedJoint2D>(), nullptr);
    EXPECT_EQ(block->GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(block->GetComponent<ObjectBase>(), nullptr);
    ASSERT_NE(block->GetComponent<VirtualBlock>(), nullptr);
    EXPECT_EQ(block->GetComponent<VirtualBlock>()->GetID(), NodeID::Glass);
    ExpectAt(block, 0, 0);
    Run(R"({"button": "OpenSaveMapButton"}
{"button": "SaveSelectingMapButton"}
{"button": "SaveMapButton"})");
    // Matches the saved text literally, so a change in key order or number format fails here as
    // well as a wrong value.
    EXPECT_NE(SlotText(0).find(R"("iD":"Glass","pos":{"x":0.0,"y":0.0})"), std::string::npos);
    EXPECT_NE(SlotText(0).find(R"("connectedRbName":"","connectedAnchor":{"x":0.0,"y":0.0})"),
              std::string::npos);
}

TEST_F(EditorToolsTest, VerticalAndFlipTurnANewBlockAQuarterAndMirrorIt) {
    Run(R"({"button": "SetAsVerticleButton"}
{"button": "SetAsFlipButton"}
{"button": "BrickWallButton"}
{"tap": [0, 0]})");
    ASSERT_EQ(BlockCount(), 1u);
    EXPECT_NEAR(Block(0)->eulerAngles().z, 90, 1e-4f);
    EXPECT_EQ(Block(0)->localScale().x, -1);
}

TEST_F(EditorToolsTest, TheChosenKindPressedAgainIsPutAwayAndATapPlacesNothing) {
    auto editor = Editor(R"({"button": "BrickWallButton"}
{"button": "BrickWallButton"}
{"tap": [0, 0]})");
    EXPECT_EQ(editor["selectedKind"], "None");
    EXPECT_EQ(BlockCount(), 0u);
}

TEST_F(EditorToolsTest, AKindChosenTurnsADragIntoMovingTheNewBlockNotTheView) {
    // The press places the wall at (0, 0) and the rest of the drag carries it to (6, 3), while the
    // camera stays put.
    auto placing = Run(R"({"button": "BrickWallButton"}
{"drag": [[0, 0], [6, 3]], "seconds": 0.3})");
    EXPECT_EQ(placing["camera"]["x"], 0);
    ASSERT_EQ(BlockCount(), 1u);
    EXPECT_NEAR(Block(0)->position().x, 6, 1e-3f);
    EXPECT_NEAR(Block(0)->position().y, 3, 1e-3f);
    // Pressing the chosen kind again puts it away, and a drag over empty space then pans the view.
    auto panning = Run(R"({"button": "BrickWallButton"}
{"drag": [[20, 0], [10, 0]], "seconds": 0.3})");
    EXPECT_NEAR(panning["camera"]["x"].get<double>(), 10, 1e-2) << "the grabbed point follows";
}

// The text is typed after a valid 20, so an expected 20 means that it was refused.
struct AngleCase {
    const char* typed;
    float degrees;
};

class EditorAngleTest : public EditorToolsTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(EditorAngleTest, TheAngleBoxTurnsTheChosenBlockOnlyByAWholeNumber) {
    // The wall is chosen by a tap one unit above its origin: anywhere on its shape will do.
    Run(R"({"button": "BrickWallButton"}
{"tap": [0, 0]}
{"button": "BrickWallButton"}
{"button": "RotateBlockModeButton"}
{"tap": [0, 1]})");
    auto* box = GameObject::Find("RotationInput")->GetComponent<engine::InputField>();
    ASSERT_TRUE(box->isActiveAndEnabled());
    EXPECT_EQ(box->text(), "0");
    EXPECT_EQ(Tint(Block(0)), engine::Color::Yellow());
    // Starting from 20 rather than 0 tells a refused text from one read as zero: "4.5" and "abc"
    // leave 20, while the empty text turns the block back to 0.
    box->SetText("20");
    box->SetText(GetParam().typed);
    // Angles are reported within a full turn, so -30 reads as 330.
    EXPECT_NEAR(Block(0)->eulerAngles().z, GetParam().degrees, 1e-3f) << GetParam().typed;

    // Leaving the mode lets go of the block: the box goes away and the tint returns to white.
    Run(R"({"button": "RotateBlockModeButton"})");
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_EQ(Tint(Block(0)), engine::Color::White());
}

INSTANTIATE_TEST_SUITE_P(Typed, EditorAngleTest,
                         ::testing::Values(AngleCase{"45", 45}, AngleCase{"", 0},
                                           AngleCase{"4.5", 20}, AngleCase{"-30", 330},
                                           AngleCase{"+90", 90}, AngleCase{"abc", 20}));

TEST_F(EditorToolsTest, AlignPutsAColumnOnTheFirstBlocksXAndARowOnItsY) {
    // The second and third walls are further above the first than beside it (3 against 1, 10
    // against 7), so they take its x. The fifth is 6 beside the fourth and only 1.5 above it, so
    // it takes its y. Turning align off and on between the groups ends the first one; otherwise
    // the wall at (20, 12) would join the column.
    Run(R"({"button": "BrickWallButton"}
{"tap": [0, 0]}
{"tap": [1, 3]}
{"tap": [7, 10]}
{"tap": [20, 12]}
{"tap": [26, 13.5]}
{"button": "BrickWallButton"}
{"button": "AlignButton"}
{"tap": [0, 0]}
{"tap": [1, 3]}
{"tap": [7, 10]}
{"button": "AlignButton"}
{"button": "AlignButton"}
{"tap": [20, 12]}
{"tap": [26, 13.5]}
{"button": "AlignButton"})");
    ExpectAt(Block(1), Block(0)->position().x, 3);
    ExpectAt(Block(2), Block(0)->position().x, 10);
    ExpectAt(Block(4), 26, Block(3)->position().y);
    // Compared exactly, since the checks above would let a wall pass that is up to 0.05 out of
    // line.
    EXPECT_EQ(Block(1)->position().x, Block(0)->position().x);
    EXPECT_EQ(Block(4)->position().y, Block(3)->position().y);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Tint(Block(i)), engine::Color::White()) << i;
}

TEST_F(EditorToolsTest, AlignTurnedOffWithOneBlockChosenKeepsItGrayAndChosen) {
    // Unlike the finished groups of the test before, a lone block has nothing to line up with, so
    // it stays in the selection when the mode goes off.
    auto editor = Editor(R"({"button": "BrickWallButton"}
{"tap": [0, 0]}
{"button": "BrickWallButton"}
{"button": "AlignButton"}
{"tap": [0, 0]}
{"button": "AlignButton"})");
    EXPECT_EQ(editor["alignBlocks"], 1);
    EXPECT_EQ(Tint(Block(0)), engine::Color::Gray());
}

TEST_F(EditorToolsTest, LinkingTapsChainHoldsAndSpaceEndsTheChain) {
    // The walls stand 10 apart. Seen from the first, the second wall's centre is 10 to the right
    // and its left edge 0.32 nearer, which puts the first joint's anchor at 9.68.
    LoadedWalls({{-10, -25.48f}, {0, -25.48f}, {10, -25.48f}});
    auto* a = Block(0)->GetComponent<engine::FixedJoint2D>();
    auto* b = Block(1)->GetComponent<engine::FixedJoint2D>();
    ASSERT_TRUE(a && b);

    auto off = Editor(R"({"tap": [-10, -25]}
{"tap": [0, -25]})");
    EXPECT_EQ(off["links"], 0) << "taps do nothing while linking is off";

    // Each tap after the first makes the block tapped before it hold the new one, so three taps
    // give two links and the last wall holds nothing.
    auto chain = Editor(R"({"button": "LinkingButton"}
{"tap": [-10, -25]}
{"tap": [0, -25]}
{"tap": [10, -25]})");
    EXPECT_EQ(chain["linked"], nlohmann::ordered_json::parse(R"([["block_1","block_2"],["block_2","block_3"]])"));
    EXPECT_EQ(chain["lines"], 2);
    EXPECT_EQ(Text("BlockCount"), "3");
    EXPECT_EQ(Tint(Block(2)), engine::Color::Gray()) << "it holds nothing";
    EXPECT_EQ(Tint(Block(0)), engine::Color::White());
    // The anchor is where the held wall's shape is nearest: its left edge.
    EXPECT_NEAR(a->anchor().x, 10 - 0.32f, 0.02f);

    // The third wall is already last, so tapping it adds no link. The first wall then moves to the
    // end and is held by the third, which closes the ring while the selection stays at 3.
    auto again = Editor(R"({"tap": [10, -25]}
{"tap": [-10, -25]})");
    EXPECT_EQ(again["linkSelection"], 3) << "a block chosen again moves to the end";
    EXPECT_EQ(again["linked"], nlohmann::ordered_json::parse(
                                   R"([["block_1","block_2"],["block_2","block_3"],["block_3","block_1"]])"));

    // Space ends the chain, so the next tap starts a new one with a selection of 1. Freeing the
    // second wall's joint takes away one of the three lines and leaves those from block_1 and
    // block_3.
    auto freed = Editor(R"({"key": "Space"}
{"tap": [0, -25]})");
    EXPECT_EQ(freed["linkSelection"], 1);
    EXPECT_EQ(b->connectedBody(), nullptr) << "a chain's first tap frees the joint";
    EXPECT_EQ(freed["lines"], 2);
    EXPECT_EQ(Tint(Block(1)), engine::Color::Gray());

    auto ended = Editor(R"({"button": "LinkingButton"})");
    EXPECT_EQ(ended["lines"], 0);
    EXPECT_EQ(ended["linkSelection"], 0);
}

TEST_F(EditorToolsTest, LinkingIgnoresPlaceholdersWhichHaveNoJoint) {
    // These walls are tapped in and never reloaded, so they have no joint to link with, and the
    // taps do not even select them.
    auto editor = Editor(R"({"button": "BrickWallButton"}
{"tap": [0, 0]}
{"tap": [5, 0]}
{"button": "BrickWallButton"}
{"button": "LinkingButton"}
{"tap": [0, 1]}
{"tap": [5, 1]})");
    EXPECT_EQ(editor["linkSelection"], 0);
    EXPECT_EQ(editor["links"], 0);
}

TEST_F(EditorToolsTest, ErasingALinkedBlockTakesItsLinesWithIt) {
    LoadedWalls({{-10, -25.48f}, {0, -25.48f}, {10, -25.48f}});
    auto linked = Editor(R"({"button": "LinkingButton"}
{"tap": [-10, -25]}
{"tap": [0, -25]}
{"tap": [10, -25]})");
    ASSERT_EQ(linked["lines"], 2);
    // Linking is still on, yet the tap erases. The middle wall is held by the first and holds the
    // third, so both links go with it and two walls remain.
    auto erased = Editor(R"({"button": "EraserModeButton"}
{"tap": [0, -25]})");
    EXPECT_EQ(erased["blocks"], 2);
    EXPECT_EQ(erased["links"], 0);
    EXPECT_EQ(erased["lines"], 0);
    // The first wall outlives the one it held, so its joint must have been let go.
    EXPECT_EQ(Block(0)->GetComponent<engine::FixedJoint2D>()->connectedBody(), nullptr);
}

TEST_F(EditorToolsTest, FiftySlotsEachWithItsCountAndTheQuestionsNameBothSlots) {
    SaveMapUI* slots = SaveMapUI::instance();
    ASSERT_EQ(slots->mapButtons.size(), 50u);
    // Takes the number shown on the slot, which is one more than its index in mapButtons.
    auto label = [slots](int shown, const char* child) {
        GameObject* slot = slots->mapButtons[shown - 1]->gameObject();
        return slot->FindInChildren(child)->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(slots->mapButtons[49]->gameObject()->name(), "MapSlot50");
    EXPECT_EQ(label(50, "mapIndexText"), "50");
    // The argument is an index from 0 to 49, so 50 is one too many and the selection stays at 0.
    slots->OnButtonSelectMap(50);
    EXPECT_EQ(slots->selectingMapIndex, 0) << "no slot past the last";

    // The question names the map being edited first and the chosen slot second, both as shown
    // numbers: slot 0 reads as 1 and slot 4 as 5.
    Run(R"({"button": "BrickWallButton"}
{"tap": [0, 0]}
{"tap": [5, 0]}
{"button": "OpenSaveMapButton"}
{"button": "MapSlot5"}
{"button": "SaveSelectingMapButton"})");
    EXPECT_EQ(Text("SaveText"), "Save Map 1->5 ?");
    Run(R"({"button": "SaveMapButton"})");
    EXPECT_FALSE(slots->AcceptSavePanel->activeSelf());
    // The neighbours 4 and 6 are checked too, so a count written to the wrong slot shows up.
    for (int shown : {4, 5, 6})
        EXPECT_EQ(label(shown, "blockInMapText"), shown == 5 ? "2 Blocks" : "0 Blocks") << shown;
    EXPECT_EQ(slots->loadingMapIndex, 0) << "saving elsewhere leaves the map being edited";

    // A slot never saved loads as an empty map: the two walls go and the slot becomes the current
    // one.
    auto empty = Editor(R"({"button": "MapSlot9"}
{"button": "LoadSelectingMapButton"})");
    EXPECT_EQ(Text("LoadText"), "Load Map 9 ?");
    Run(R"({"button": "LoadMapButton"})");
    EXPECT_EQ(Text("currenMapText"), "Map 9");
    EXPECT_EQ(BlockCount(), 0u);
}

TEST_F(EditorToolsTest, ASlotFileThatIsNoMapIsKeptAsideNotOverwritten) {
    // Two kinds of unreadable text: JSON cut off in the middle, and no JSON at all. The buttons
    // count from 1, so MapSlot4 is the file with index 3 and MapSlot5 the one with index 4.
    Data().Write(MapSlotFile::FileName(3), "{\"jsonBlocks\": [tru");
    Data().Write(MapSlotFile::FileName(4), "not a map");
    Run(R"({"button": "BrickWallButton"}
{"tap": [0, 0]}
{"button": "OpenSaveMapButton"}
{"button": "MapSlot4"}
{"button": "LoadSelectingMapButton"}
{"button": "LoadMapButton"})");
    EXPECT_EQ(BlockCount(), 1u) << "the editor keeps what it shows";
    // Loading alone is enough to put the unreadable file aside, with its text unchanged.
    EXPECT_EQ(ScratchDir::Read(SlotPath(3) + ".bad"), "{\"jsonBlocks\": [tru");

    // Saving meets the other file without loading it first. The old text must end up in the .bad
    // copy, and the slot itself must then hold a map that parses.
    Run(R"({"button": "MapSlot5"}
{"button": "SaveSelectingMapButton"}
{"button": "SaveMapButton"})");
    EXPECT_EQ(ScratchDir::Read(SlotPath(4) + ".bad"), "not a map");
    EXPECT_TRUE(SaveData::Parse(SlotText(4), "slot 4"));
}

}  // namespace
