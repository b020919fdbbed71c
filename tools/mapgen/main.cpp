// mapgen: lays out the built-in maps from the building recipes in assets/Recipes/Maps and
// writes them as map files, one per recipe, for review in the editor and in git. Run by hand
// after a recipe or a block template changes; block sizes come from the templates themselves.
//
//   mapgen <built asset folder> <recipe folder> <output folder> [map numbers...]

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "BlockCatalog.h"
#include "Recipes.h"
#include "TownBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "engine/store/TextFile.h"
#include "game/frame/EnumNames.h"

namespace {

// Parts of vehicles: they only appear inside their vehicles, never as blocks of a map.
bool IsVehiclePart(NodeID kind) {
    return kind >= NodeID::MagnifyingGlass && kind <= NodeID::TruckEngine;
}

int Run(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: mapgen <built asset folder> <recipe folder> <output folder> "
                     "[map numbers...]\n");
        return 2;
    }
    std::set<int> only;
    for (int i = 4; i < argc; ++i) only.insert(std::atoi(argv[i]));

    engine::Engine engine;
    engine::AssetRoot::Set(argv[1]);
    if (auto settings = engine::Resources::Text("ProjectSettings"))
        engine::LoadProjectSettings(nlohmann::json::parse(*settings, nullptr, false));
    engine::Log::SetPrintLevel(engine::LogLevel::Error);

    auto catalog = mapgen::BlockCatalog::Measure();
    auto recipes = mapgen::Recipes::Load(argv[2]);
    std::set<NodeID> used;
    bool ok = true;
    for (const mapgen::MapRecipe& recipe : recipes.maps) {
        mapgen::MapCanvas canvas = mapgen::TownBuilder::Build(recipe, recipes, catalog);
        double minX = 1e9, maxX = -1e9, maxY = -1e9;
        for (size_t i = 0; i < canvas.size(); ++i) {
            used.insert(canvas.KindOf(static_cast<int>(i)));
            const mapgen::Rect& r = canvas.RectOf(static_cast<int>(i));
            minX = std::min(minX, r.x0);
            maxX = std::max(maxX, r.x1);
            maxY = std::max(maxY, r.y1);
        }
        std::printf("map%d: %zu blocks, x %.1f to %.1f, top %.1f\n", recipe.number, canvas.size(),
                    minX, maxX, maxY);
        for (const std::string& problem : canvas.OverloadedWelds(mapgen::MapCanvas::kWeldShare)) {
            std::fprintf(stderr, "mapgen: map%d: %s\n", recipe.number, problem.c_str());
            ok = false;
        }
        if (!only.empty() && !only.contains(recipe.number)) continue;
        std::string file =
            (std::filesystem::path(argv[3]) / ("map" + std::to_string(recipe.number) + ".json"))
                .string();
        std::string error;
        if (!engine::WriteTextFileAtomic(file, canvas.ToSaveData().ToJson(), &error)) {
            std::fprintf(stderr, "mapgen: %s: %s\n", file.c_str(), error.c_str());
            ok = false;
            continue;
        }
        // Data for the repository, readable by all like the rest of it.
        namespace fs = std::filesystem;
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read | fs::perms::others_read);
    }
    for (const auto& [kind, why] : catalog.missing())
        std::fprintf(stderr, "mapgen: %s: %s\n", std::string(EnumName(kind)).c_str(), why.c_str());
    for (size_t k = 1; k < EnumCount<NodeID>(); ++k) {
        auto kind = static_cast<NodeID>(k);
        if (used.contains(kind) == IsVehiclePart(kind))
            std::fprintf(stderr, "mapgen: %s %s\n", std::string(EnumName(kind)).c_str(),
                         IsVehiclePart(kind) ? "is a vehicle part in a map" : "is in no map");
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mapgen: %s\n", e.what());
        return 1;
    }
}
