/*
 * Runs CheckAssets() over two asset roots: the built one, where nothing may be missing, and a
 * scratch one holding a few spoiled files, where named faults must be reported. The fault test
 * reads good templates from the built root, changes them in memory and writes them to the scratch
 * root, and then Check() points the engine there. The asset root and its caches are shared by the
 * whole process, so the fixture puts the built root back when it is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/AssetCheck.h"
#include "engine/render/Sprites.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "tests/engine/data/ScratchDir.h"
#include "tests/game/TemplateWorld.h"

namespace fs = std::filesystem;

namespace {

// Compares whole lines, so a message with extra or different wording does not count.
bool Lists(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

using TemplateCheckTest = TemplateWorld;

TEST_F(TemplateCheckTest, BuiltAssetsHaveEverythingTheGameAsksFor) {
    AssetReport report = CheckAssets();
    // Each missing thing becomes a failure of its own, so one run shows the full list.
    for (const std::string& line : report.missing) ADD_FAILURE() << line;
    // Templates may grow beyond 204, whereas the sprite count must be exactly 81.
    EXPECT_GE(report.templates, 87 + 109 + 8);
    EXPECT_EQ(report.sprites, 56 + 25);
}

// A copy of a few built assets with one fault each, which the check must name.
class TemplateCheckFaultTest : public TemplateWorld {
protected:
    TemplateCheckFaultTest() : built_(engine::AssetRoot::Get()) {}
    // Runs before the members and the base class are destroyed, so the engine has left the scratch
    // directory by then and later tests find the built assets.
    ~TemplateCheckFaultTest() override { Use(built_); }

    // Reads the file itself and not the engine's cache, and from built_ whichever root is in use.
    // A missing file makes parse throw.
    nlohmann::json Template(const std::string& path) const {
        std::ifstream in(built_ / (path + ".json"));
        return nlohmann::json::parse(in);
    }
    void Put(const std::string& path, const nlohmann::json& t) const {
        scratch_.Write(path + ".json", t.dump());
    }
    void WriteText(const std::string& file, const std::string& text) const {
        scratch_.Write(file, text);
    }
    void CopySprite(const std::string& from, const std::string& to) const {
        // copy_file makes no directories. It also throws if the target exists, so each target can
        // be written once per test.
        fs::create_directories((scratch_.path() / to).parent_path());
        fs::copy_file(built_ / (from + ".png"), scratch_.path() / (to + ".png"));
    }
    AssetReport Check() {
        // Everything the check should find has to be written before this.
        Use(scratch_.path());
        return CheckAssets();
    }

private:
    // Both caches are emptied along with the switch, or assets loaded from the previous root could
    // hide that the new one lacks them.
    static void Use(const fs::path& root) {
        engine::Sprites::Reset();
        engine::Resources::ClearCache();
        engine::AssetRoot::Set(root.string());
    }
    fs::path built_;
    ScratchDir scratch_;
};

TEST_F(TemplateCheckFaultTest, NamesEachMissingThing) {
    // t is taken by value, so the caller's template stays whole. A name that no child has leaves
    // the copy unchanged, and the expected message would then not appear.
    auto drop = [](nlohmann::json t, const std::string& child) {
        auto& children = t["children"];
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [&](const auto& c) { return c["name"] == child; }),
                       children.end());
        return t;
    };
    Put("Blocks/BrickWall", drop(Template("Blocks/BrickWall"), "burnEffectPos"));
    nlohmann::json stone = Template("Blocks/StoneWall");
    // The holder stays and loses just its contents, which must be told apart from a holder that is
    // absent.
    for (auto& c : stone["children"])
        if (c["name"] == "breakHolderPos") c.erase("children");
    Put("Blocks/StoneWall", stone);
    Put("Blocks/Glass", drop(Template("Blocks/Glass"), "vinesHolderPos"));
    Put("Blocks/ComputerTree", drop(Template("Blocks/ComputerTree"), "engineBar"));
    nlohmann::json door = Template("Blocks/WoodenDoor");
    // Relies on the Rigidbody2D being the door's second component.
    door["components"][1]["bodyType"] = "floating";
    Put("Blocks/WoodenDoor", door);
    Put("BuildingObject/BrokenParts/BrickPart1",
        drop(Template("BuildingObject/BrokenParts/BrickPart1"), "duskTrail"));
    CopySprite("Texture/Building/BrickWall", "Texture/Building/BrickWall");
    // One picture under another's name gives a cracked picture of the wrong size. This works as
    // long as the two pictures differ in size.
    CopySprite("Texture/Building/WoodenPoles", "Texture/Building/crackedBrickWall");
    // One misplaced file yields two lines: the picture is missing from Texture/Building and
    // unwanted in Texture/decorated.
    CopySprite("Texture/Building/StoneWall", "Texture/decorated/StoneWall");
    // ClickButton has a well-formed row with a clip that is not there. Click has a real clip name
    // but text for minimumGap, and such a row counts as no row.
    WriteText("Audio/SoundTable.json", R"({"sounds": [
        {"sound": "ClickButton", "clip": "AudioClip/NoSuchClick", "volume": 3,
         "minimumGap": 0.05, "loop": false, "group": "button"},
        {"sound": "Click", "clip": "AudioClip/Click", "volume": 3, "minimumGap": "soon",
         "loop": false, "group": "effect"}]})");

    AssetReport report = Check();
    const char* expected[] = {
        "Blocks/BrickWall: no child \"burnEffectPos\"",
        "Blocks/StoneWall: \"breakHolderPos\" holds no debris position",
        "Blocks/Glass: no child \"vinesHolderPos\"",
        "Blocks/ComputerTree: no child \"engineBar\"",
        "Blocks/WoodenDoor: template 'Blocks/WoodenDoor', object 'assetCheck/WoodenDoor', "
        "component 'Rigidbody2D': field 'bodyType' should be one of dynamic, kinematic, static, "
        "not \"floating\"",
        "Blocks/WoodenPoles: no template",
        "BuildingObject/BrokenParts/BrickPart1: no child \"duskTrail\"",
        "BuildingObject/BrokenParts/BrickPart2: no template",
        "Effects/FireBurnBuilding: no template",
        "sprite Texture/Building/StoneWall",
        "sprite Texture/decorated/StoneWall: StoneWall belongs in Texture/Building only",
        "Texture/Building/crackedBrickWall: not the size of Texture/Building/BrickWall",
        "Audio/SoundTable: no clip AudioClip/NoSuchClick for ClickButton",
        "Audio/SoundTable: no row for Click",
        "Audio/SoundTable: no row for OilExplode",
    };
    // Extra lines are allowed, since the scratch root lacks far more than is listed here.
    for (const char* line : expected) EXPECT_TRUE(Lists(report.missing, line)) << line;
    // BrickWall lost a child but its file exists, so it must not also be reported as having no
    // template.
    EXPECT_FALSE(Lists(report.missing, "Blocks/BrickWall: no template"));
    EXPECT_FALSE(Lists(report.missing, "sprite Texture/Building/BrickWall"));
    // The scratch table has no BombExplode1 row either, yet its absence must not be reported.
    EXPECT_FALSE(Lists(report.missing, "Audio/SoundTable: no row for BombExplode1"));
    EXPECT_TRUE(Lists(report.notBuiltYet, "Object/RpgBullet"));
    EXPECT_FALSE(Lists(report.missing, "Object/RpgBullet")) << "later work fails nothing";
    std::ostringstream printed;
    // A report with missing things returns 1.
    EXPECT_EQ(PrintAssetReport(report, printed), 1);
    EXPECT_NE(printed.str().find("missing: Blocks/WoodenPoles: no template\n"), std::string::npos);
    EXPECT_NE(printed.str().find("not built yet: Object/RpgBullet\n"), std::string::npos);
}

}  // namespace
