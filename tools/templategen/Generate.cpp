/*
 * Builds all output trees from the tables in memory, then writes the files whose text differs. The
 * game's own maps decide what is made and under which path; the tables supply the numbers. ByName
 * indexes a table, Take or an erase removes a row once it is used, and RejectLeftovers then fails
 * on what remains, so a misspelt or stale row stops the run. Errors travel as exceptions up to Run
 * and PrintValues, which print them and return 1.
 */
#include "Generate.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "BlockTemplate.h"
#include "DebrisTemplate.h"
#include "EffectTemplate.h"
#include "Gallery.h"
#include "VehicleTemplate.h"
#include "game/frame/PrefabConfig.h"
#include "game/world/DataBlock.h"

namespace templategen {

namespace fs = std::filesystem;

namespace {

struct Output {
    std::string path;  // resource path, without ".json"
    Json tree;
};

// Rows of a table list by their `key`; a name given twice is an error.
std::map<std::string, const Json*> ByName(const Json& list, const char* key,
                                          const std::string& table) {
    if (!list.is_array()) throw TableError(table + ": expected a list of rows");
    // The pointers lead into `list`, so the table must outlive this map.
    std::map<std::string, const Json*> rows;
    for (const Json& row : list) {
        std::string name = Row(row, table + " row").String(key);
        if (!rows.emplace(name, &row).second) throw TableError(table + ": " + name + " twice");
    }
    return rows;
}

// Hands out a row and strikes it off the index, so asking for a name twice fails like a name with
// no row. The reference outlives the erase, which drops the map's pointer and not the row.
const Json& Take(std::map<std::string, const Json*>& rows, const std::string& name,
                 const std::string& table) {
    auto it = rows.find(name);
    if (it == rows.end()) throw TableError(table + ": no row for " + name);
    const Json& row = *it->second;
    rows.erase(it);
    return row;
}

// Call this after a table's last use. It names the first leftover in alphabetical order, so
// several stray rows show up one run at a time.
void RejectLeftovers(const std::map<std::string, const Json*>& rows, const std::string& table,
                     const char* what) {
    if (!rows.empty()) throw TableError(table + ": " + rows.begin()->first + " is not " + what);
}

KindFacts FactsOf(NodeID id) {
    KindFacts f;
    f.name = EnumName(id);
    f.hasDebrisLists =
        DataBlock::partsNameInPool().count(id) || DataBlock::fakePartsNameInPool().count(id);
    // Stays empty for a kind the map does not list, which keeps "not listed" apart from a listed
    // false.
    if (auto it = DataBlock::blockCanSpearFire().find(id);
        it != DataBlock::blockCanSpearFire().end())
        f.spreadsFire = it->second;
    f.carriesVines = DataBlock::vinesSizeInBlock().count(id) > 0;
    return f;
}

// A kind is a vehicle when Vehicles.json has its row, a block otherwise.
std::vector<BlockResult> Blocks(const Tables& tables) {
    auto rows = ByName(Member(tables.blocks, "kinds"), "kind", "Blocks.json");
    auto vehicles = ByName(Member(tables.vehicles, "kinds"), "kind", "Vehicles.json");
    std::vector<BlockResult> blocks;
    for (const auto& [id, path] : DataBlock::blocksPrefabsPath()) {
        std::string name(EnumName(id));
        // A name with rows in both tables is built as a vehicle; its Blocks.json row is then left
        // over and rejected below.
        if (vehicles.contains(name))
            blocks.push_back(
                VehicleTemplate(Take(vehicles, name, "Vehicles.json"), tables, FactsOf(id)));
        else
            blocks.push_back(BlockTemplate(Take(rows, name, "Blocks.json"), tables, FactsOf(id)));
    }
    RejectLeftovers(rows, "Blocks.json", "a block kind");
    RejectLeftovers(vehicles, "Vehicles.json", "a block kind");
    return blocks;
}

// Collects the outputs group by group. Blocks come first because the gallery needs their final
// values.
std::vector<Output> Templates(const Tables& tables) {
    std::vector<Output> out;
    std::vector<BlockValues> values;
    for (BlockResult& b : Blocks(tables)) {
        // The path is looked up by the kind the result carries, so values.kind has to be a NodeID
        // name that ParseEnum reads back.
        out.push_back({DataBlock::blocksPrefabsPath().at(*ParseEnum<NodeID>(b.values.kind)),
                       std::move(b.tree)});
        values.push_back(b.values);
    }
    out.push_back({"Scenes/BlockGallery", GalleryScene(values)});

    auto pieces = ByName(Member(tables.debris, "pieces"), "name", "Debris.json");
    // `path` serves twice, as the place of the template and as the sprite it shows.
    for (const auto& [value, path] : PrefabConfig::PrefabPartsBuildingPath())
        out.push_back({path, DebrisTemplate(Take(pieces, EnumName(value).data(), "Debris.json"),
                                            tables, path)});
    RejectLeftovers(pieces, "Debris.json", "a debris piece of the pools");

    auto effects = ByName(Member(tables.effects, "effects"), "name", "Effects.json");
    for (const auto& [value, path] : PrefabConfig::PrefabBuildingEffectPath())
        out.push_back(
            {path, EffectTemplate(Take(effects, EnumName(value).data(), "Effects.json"), tables)});
    RejectLeftovers(effects, "Effects.json", "a building effect of the pools");

    // Explosion effects are written as their rows are added (the asset check lists the rest).
    // One that shares a building effect's path, as the petrol blast does, is that effect.
    auto explosions = ByName(Member(tables.effects, "explodeEffects"), "name", "Effects.json");
    std::set<std::string> buildingPaths;
    for (const auto& [value, path] : PrefabConfig::PrefabBuildingEffectPath())
        buildingPaths.insert(path);
    for (const auto& [value, path] : PrefabConfig::PrefabExplodeEffectPath()) {
        auto row = explosions.find(std::string(EnumName(value)));
        // A missing row is passed over here, unlike with Take. A row whose path belongs to a
        // building effect is also passed over, but stays in the index and is rejected below.
        if (buildingPaths.count(path) || row == explosions.end()) continue;
        out.push_back({path, EffectTemplate(*row->second, tables)});
        explosions.erase(row);
    }
    RejectLeftovers(explosions, "Effects.json", "an explosion effect of its own");
    // The skills' effects, also written as their rows are added. A row "like" an explosion
    // effect is a copy of it under its own path.
    auto skillEffects = ByName(Member(tables.effects, "skillEffects"), "name", "Effects.json");
    // A fresh index, since the loop above erased the rows it used. Nothing is struck off this one,
    // so several skills can be like the same explosion.
    auto explosionRows = ByName(Member(tables.effects, "explodeEffects"), "name", "Effects.json");
    for (const auto& [value, path] : PrefabConfig::PrefabSkillPath()) {
        auto row = skillEffects.find(std::string(EnumName(value)));
        if (!path.starts_with("Effects/") || row == skillEffects.end()) continue;
        const Json* effect = row->second;
        if (effect->contains("like")) {
            std::string like = Row(*effect, "Effects.json " + row->first).String("like");
            auto original = explosionRows.find(like);
            if (original == explosionRows.end())
                throw TableError("Effects.json: " + row->first + " is like " + like +
                                 ", which is not an explosion effect");
            // The whole skill row is swapped for the explosion's, so the template takes its name
            // too and other keys beside "like" have no effect.
            effect = original->second;
        }
        out.push_back({path, EffectTemplate(*effect, tables)});
        skillEffects.erase(row);
    }
    RejectLeftovers(skillEffects, "Effects.json", "an effect of the skills");
    // The explosion pools' effects of the people; the other explosion effects are not tabled.
    auto people = ByName(Member(tables.peopleEffects, "effects"), "name", "PeopleEffects.json");
    // Take would throw for a name without a row, so the test keeps these rows optional.
    for (const auto& [value, path] : PrefabConfig::PrefabExplodeEffectPath())
        if (people.contains(EnumName(value).data()))
            out.push_back(
                {path, EffectTemplate(Take(people, EnumName(value).data(), "PeopleEffects.json"),
                                      tables, "PeopleEffects.json")});
    RejectLeftovers(people, "PeopleEffects.json", "an explosion effect of the pools");
    return out;
}

// True when the file was (re)written.
bool WriteIfChanged(const fs::path& file, const std::string& text) {
    if (std::ifstream in(file); in) {
        std::ostringstream old;
        old << in.rdbuf();
        if (old.str() == text) return false;
    }
    fs::create_directories(file.parent_path());
    fs::path temp = file;
    temp += ".tmp";
    // The stream is a temporary that closes at the end of this statement, so the text is flushed
    // before the rename puts the file in place.
    std::ofstream(temp, std::ios::binary) << text;
    fs::rename(temp, file);
    return true;
}

}  // namespace

int Run(const fs::path& tablesDir, const fs::path& out, std::ostream& log, std::ostream& err) {
    try {
        // All trees are built before the first write, so a table error leaves the output folder as
        // it was.
        std::vector<Output> templates = Templates(Tables::Load(tablesDir));
        int written = 0;
        for (const Output& t : templates)
            written += WriteIfChanged(out / (t.path + ".json"), t.tree.dump(1) + "\n");
        log << "templategen: " << templates.size() << " templates, " << written << " written\n";
        return 0;
    } catch (const std::exception& e) {
        err << "templategen: " << e.what() << "\n";
        return 1;
    }
}

// Goes through the same Blocks as Run, so a missing or stray block row fails here too, but it
// builds no debris or effects and writes no files. The rows are resolved before the header is
// printed, so an error in them leaves no partial table.
int PrintValues(const fs::path& tablesDir, std::ostream& out, std::ostream& err) {
    try {
        std::vector<BlockResult> blocks = Blocks(Tables::Load(tablesDir));
        out << "| Kind | Layer | Size | Mass | maxHealth | factor | breakForce | breakTorque | "
               "Debris |\n|---|---|---|---|---|---|---|---|---|\n";
        for (const BlockResult& b : blocks) {
            const BlockValues& v = b.values;
            auto orDash = [](const std::optional<double>& x) {
                std::ostringstream s;
                if (x)
                    s << *x;
                else
                    s << "—";
                return s.str();
            };
            out << "| " << v.kind << " | " << v.layer << " | " << v.size.x << "×" << v.size.y
                << " | " << v.mass << " | " << v.maxHealth << " | " << v.factor << " | "
                << orDash(v.breakForce) << " | " << orDash(v.breakTorque) << " | " << v.debris
                << " |\n";
        }
        return 0;
    } catch (const std::exception& e) {
        err << "templategen: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace templategen
