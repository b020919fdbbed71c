/*
 * Runs the template generator inside the test process on a scratch copy of its JSON tables. One
 * test runs it twice on good tables and expects the second run to write nothing. The other spoils
 * the tables in one way per case and expects exit code 1, an exact error line and no normal
 * output. ScratchTables does the copying, editing and running, with tables and output side by side
 * in one scratch directory. Each case depends on Reset() before its edit, because edits stay on
 * disk.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/resources/AssetRoot.h"
#include "tests/engine/data/ScratchDir.h"
#include "tests/game/TemplateWorld.h"
#include "tools/templategen/Generate.h"

namespace fs = std::filesystem;
using OrderedJson = nlohmann::ordered_json;

namespace {

// A copy of the committed tables (as copied into the built assets) to spoil, and the
// generator run over it.
class ScratchTables {
public:
    // Tables are in place from construction, so a test may call Run() straight away.
    ScratchTables() { Reset(); }
    // Overwriting is what undoes an earlier edit. Output from earlier runs is left alone.
    void Reset() const {
        fs::create_directories(dir_.path() / "tables");
        for (const char* file : {"Materials.json", "Blocks.json", "Debris.json", "Effects.json",
                                 "PeopleEffects.json", "Vehicles.json"})
            fs::copy_file(fs::path(engine::AssetRoot::Get()) / "Recipes/Templates" / file,
                          dir_.path() / "tables" / file, fs::copy_options::overwrite_existing);
    }
    // The ordered JSON type keeps keys in file order, so an edit written back changes nothing but
    // what was meant.
    OrderedJson Read(const char* file) const {
        std::ifstream in(dir_.path() / "tables" / file);
        return OrderedJson::parse(in);
    }
    void Write(const char* file, const OrderedJson& j) const { WriteText(file, j.dump()); }
    // Takes raw text, so a case can also write a file that is not JSON.
    void WriteText(const char* file, const std::string& text) const {
        dir_.Write(std::string("tables/") + file, text);
    }
    // Applies the edit to each row of that kind. If none matches, the table goes back with the
    // same content, so a misspelt kind shows up as a run that does not fail as expected.
    void EditKind(const std::string& kind, const std::function<void(OrderedJson&)>& edit) const {
        OrderedJson blocks = Read("Blocks.json");
        for (OrderedJson& row : blocks["kinds"])
            if (row["kind"] == kind) edit(row);
        Write("Blocks.json", blocks);
    }
    void EditVehiclePart(const std::string& kind, const std::string& part,
                         const std::function<void(OrderedJson&)>& edit) const {
        OrderedJson vehicles = Read("Vehicles.json");
        for (OrderedJson& row : vehicles["kinds"])
            if (row["kind"] == kind)
                for (OrderedJson& p : row["parts"])
                    if (p.value("name", "") == part) edit(p);
        Write("Vehicles.json", vehicles);
    }
    // Both strings are replaced, not appended to, so they can be reused from run to run.
    int Run(std::string* log, std::string* err) const {
        std::ostringstream out, errors;
        int code = templategen::Run(dir_.path() / "tables", dir_.path() / "out", out, errors);
        *log = out.str();
        *err = errors.str();
        return code;
    }
    bool Wrote(const std::string& path) const { return fs::exists(dir_.path() / "out" / path); }

private:
    ScratchDir dir_;
};

using TemplateTablesTest = TemplateWorld;

TEST_F(TemplateTablesTest, WritesEveryTemplateAndLeavesUnchangedFilesAlone) {
    ScratchTables tables;
    std::string log, err;
    ASSERT_EQ(tables.Run(&log, &err), 0) << err;
    int count = 0;
    // The count comes from the generator's own summary, so new templates need no change here. The
    // floor of 200 catches a run that leaves out a large share.
    ASSERT_EQ(std::sscanf(log.c_str(), "templategen: %d templates", &count), 1) << log;
    EXPECT_GT(count, 200);
    std::string all = std::to_string(count);
    // The output directory starts empty, so the first run must write as many files as it counts.
    EXPECT_EQ(log, "templategen: " + all + " templates, " + all + " written\n");
    for (const char* path :
         {"Blocks/WallDashboard.json", "BuildingObject/BrokenParts4/SenselessFakePart2.json",
          "Effects/VinesEffect.json", "Effects/AtomBombEffect.json",
          "Effects/HumanBloodEffect.json", "Effects/ThunderEffect.json",
          "Effects/LavaBlockHitEffect.json", "Scenes/BlockGallery.json"})
        EXPECT_TRUE(tables.Wrote(path)) << path;
    // Same tables, same output directory: the count must match the first run with nothing
    // rewritten. This also fails if the generator's output varies from run to run.
    ASSERT_EQ(tables.Run(&log, &err), 0);
    EXPECT_EQ(log, "templategen: " + all + " templates, 0 written\n");
}

// A table fault stops the build with one line that names the file and the row.
struct FaultCase {
    const char* name;
    // Takes a const reference, which is enough because the editing methods change files on disk
    // and no member.
    std::function<void(const ScratchTables&)> spoil;
    // Holds the message without the program name in front and the line break behind, which the
    // test adds.
    const char* error;
};

TEST_F(TemplateTablesTest, NamesTheRowAtFault) {
    using T = ScratchTables;
    const FaultCase cases[] = {
        {"kind without a row",
         [](const T& t) {
             OrderedJson b = t.Read("Blocks.json");
             // Relies on BrickWall being the first row, as does the duplicate case below.
             b["kinds"].erase(0);
             t.Write("Blocks.json", b);
         },
         "Blocks.json: no row for BrickWall"},
        {"row for no kind",
         [](const T& t) {
             OrderedJson b = t.Read("Blocks.json");
             // The row is added beside a complete set, so the unknown name is the sole fault.
             b["kinds"].push_back({{"kind", "BrickWal"}});
             t.Write("Blocks.json", b);
         },
         "Blocks.json: BrickWal is not a block kind"},
        {"kind twice",
         [](const T& t) {
             OrderedJson b = t.Read("Blocks.json");
             b["kinds"].push_back(b["kinds"][0]);
             t.Write("Blocks.json", b);
         },
         "Blocks.json: BrickWall twice"},
        {"unknown material",
         [](const T& t) {
             t.EditKind("StoneWall", [](OrderedJson& r) { r["material"] = "granite"; });
         },
         "Blocks.json StoneWall: unknown material \"granite\""},
        {"debris the catalogue never throws",
         [](const T& t) { t.EditKind("SteelBlock", [](OrderedJson& r) { r["debris"] = 2; }); },
         "Blocks.json SteelBlock: the catalogue lists no debris for this kind, so \"debris\" "
         "would stay empty"},
        {"no debris spots where the catalogue throws debris",
         [](const T& t) { t.EditKind("Glass", [](OrderedJson& r) { r.erase("debris"); }); },
         "Blocks.json Glass: the catalogue lists debris for this kind: give \"debris\" positions"},
        {"no fire flag anywhere",
         [](const T& t) {
             // The flag can come from the catalogue or from the row. This kind has none in the
             // catalogue, so erasing it here leaves no source.
             t.EditKind("TeslaEmit", [](OrderedJson& r) { r.erase("canSpearFire"); });
         },
         "Blocks.json TeslaEmit: the catalogue has no fire flag: give \"canSpearFire\""},
        {"size that is no size",
         [](const T& t) { t.EditKind("Oven", [](OrderedJson& r) {
                              // One side of zero is enough to refuse the size, even with a good
                              // width.
                              r["size"] = {2.3, 0};
                          }); },
         "Blocks.json Oven: \"size\" must be positive"},
        {"class fields that are no object",
         [](const T& t) { t.EditKind("Glass", [](OrderedJson& r) { r["fields"] = true; }); },
         "Blocks.json Glass: \"fields\" must be an object"},
        {"class fields that would change the kind",
         [](const T& t) { t.EditKind("Glass", [](OrderedJson& r) { r["fields"]["ID"] = "Gas"; }); },
         "Blocks.json Glass: \"fields\" may not set \"ID\""},
        {"unknown collider shape",
         [](const T& t) {
             t.EditKind("Can", [](OrderedJson& r) { r["collider"] = {{"shape", "barrel"}}; });
         },
         "Blocks.json Can collider: unknown shape \"barrel\" (box, stairs, outline or circle)"},
        {"outline of two corners",
         [](const T& t) {
             t.EditKind("Can", [](OrderedJson& r) {
                 // Two corners make a line with no area, so three is the least that can enclose
                 // anything.
                 r["collider"] = {{"shape", "outline"}, {"points", {{0, 0}, {1, 0}}}};
             });
         },
         "Blocks.json Can collider: needs at least 3 \"points\""},
        {"pool piece without a row",
         [](const T& t) {
             OrderedJson d = t.Read("Debris.json");
             auto& pieces = d["pieces"];
             for (auto it = pieces.begin(); it != pieces.end(); ++it)
                 if ((*it)["name"] == "GasPart1") {
                     // Erasing invalidates the iterator, so the loop has to stop here.
                     pieces.erase(it);
                     break;
                 }
             t.Write("Debris.json", d);
         },
         "Debris.json: no row for GasPart1"},
        {"unknown preset",
         [](const T& t) {
             OrderedJson e = t.Read("Effects.json");
             // Relies on DirtFromBuildingBreak1 being the first effect, since the message names
             // it.
             e["effects"][0]["systems"][0]["preset"] = "fog";
             t.Write("Effects.json", e);
         },
         "Effects.json DirtFromBuildingBreak1: unknown preset \"fog\""},
        {"explosion effect the pools never ask for",
         [](const T& t) {
             OrderedJson e = t.Read("Effects.json");
             e["explodeEffects"][0]["name"] = "RandomExplode10";
             t.Write("Effects.json", e);
         },
         "Effects.json: RandomExplode10 is not an explosion effect of its own"},
        {"people effect that no pool spawns",
         [](const T& t) {
             OrderedJson e = t.Read("PeopleEffects.json");
             // Drops one letter from the real name. The message quotes the name as the table has
             // it, so the slip can be searched for.
             e["effects"][0]["name"] = "HumanBlodEffect";
             t.Write("PeopleEffects.json", e);
         },
         "PeopleEffects.json: HumanBlodEffect is not an explosion effect of the pools"},
        {"people effect with an unknown preset",
         [](const T& t) {
             OrderedJson e = t.Read("PeopleEffects.json");
             // The second system is spoiled and the message says system 1, so systems count from
             // 0. The Effects.json case above spoils system 0, and its message gives no number.
             e["effects"][0]["systems"][1]["preset"] = "fog";
             t.Write("PeopleEffects.json", e);
         },
         "PeopleEffects.json HumanBloodEffect system 1: unknown preset \"fog\""},
        {"vehicle part held by nothing",
         [](const T& t) {
             // A part other than the body must say how it is attached, so losing the joint is an
             // error and not a loose part.
             t.EditVehiclePart("PoliceCar", "RoofLight", [](OrderedJson& p) { p.erase("joint"); });
         },
         "Vehicles.json PoliceCar part RoofLight: needs a \"joint\" to the body"},
        {"vehicle body held by a joint",
         [](const T& t) {
             // The reverse of the case before: the body is what the joints lead to, so even a
             // well-formed joint on it is refused.
             t.EditVehiclePart("Sedan", "Body", [](OrderedJson& p) {
                 p["joint"] = {{"type", "fixed"}};
             });
         },
         "Vehicles.json Sedan part Body: the body holds the others and has no joint"},
        {"vehicle without a body",
         [](const T& t) {
             // The name Body is what exempts a part from needing a joint. Once renamed, it is
             // treated like the other parts, so the error is about its joint and not about a
             // missing body.
             t.EditVehiclePart("Sedan", "Body", [](OrderedJson& p) { p["name"] = "Hull"; });
         },
         "Vehicles.json Sedan part Hull: needs a \"joint\" to the body"},
        {"vehicle part on a preset that is not there",
         [](const T& t) {
             // The message names the vehicle but not the part, unlike the joint errors above.
             t.EditVehiclePart("Sedan", "Engine", [](OrderedJson& p) { p["preset"] = "motor"; });
         },
         "Vehicles.json Sedan part: unknown preset \"motor\""},
        {"vehicle row for a kind that is not a block kind",
         [](const T& t) {
             OrderedJson v = t.Read("Vehicles.json");
             // Relies on Sedan being the first row. Renaming it leaves Sedan without a row in
             // either table, and that is what gets reported, against Blocks.json and not against
             // the odd name.
             v["kinds"][0]["kind"] = "Sedann";
             t.Write("Vehicles.json", v);
         },
         "Blocks.json: no row for Sedan"},
        {"file that does not parse",
         [](const T& t) { t.WriteText("Effects.json", "{\"effects\": ["); },
         "Effects.json: not a JSON object"},
    };
    ScratchTables tables;
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the first fault would still be there in the second case and could be
        // reported in its place.
        tables.Reset();
        c.spoil(tables);
        std::string log, err;
        // An EXPECT and not an ASSERT, so one wrong case does not keep the rest from running.
        EXPECT_EQ(tables.Run(&log, &err), 1);
        // The whole error text is compared, so a second complaint or a missing line break fails as
        // well.
        EXPECT_EQ(err, std::string("templategen: ") + c.error + "\n");
        // The summary line belongs to a successful run, so a failed one must leave normal output
        // empty.
        EXPECT_EQ(log, "");
    }
}

}  // namespace
