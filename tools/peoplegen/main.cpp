// peoplegen: places the people of every built-in map on its floors and writes their group
// templates, "Human/HumanInMap/HumanInMap<n>" for "MapJson/map<n>". Run by hand after a map
// or the human template changes; its output is committed, like the maps.
//
//   peoplegen <built asset folder> <map folder> <output folder> [map numbers...]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "Crowd.h"
#include "Footprint.h"
#include "StandingRoom.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "engine/store/TextFile.h"
#include "game/frame/TagAndLayerHolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHuman = "Human/Human";
constexpr const char* kChair = "Blocks/WoodenChairs";
constexpr const char* kSeated = "Human/HumanInChair";

// Someone sits on every third chair of the map that stands upright, on a few at most: each
// is a whole ragdoll more to simulate.
constexpr size_t kChairsPerSeat = 3, kMostSeats = 6;

// A seat goes on a chair only where the person sitting on it is inside no wall, lamp or
// shelf: `seated` is the seated person's box at the foot of a chair at the origin.
std::vector<peoplegen::Seat> Seats(const SaveData& map, const peoplegen::Box& chair,
                                   const peoplegen::Box& seated,
                                   const std::vector<peoplegen::Solid>& solids,
                                   unsigned wallLayers) {
    constexpr double kSkin = 0.02;
    auto clear = [&](const peoplegen::Seat& seat) {
        const double x0 = seat.facing > 0 ? seated.x0 : -seated.x1;
        const double x1 = seat.facing > 0 ? seated.x1 : -seated.x0;
        peoplegen::Box box{seat.x + x0 + kSkin, seat.floorY + seated.y0 + kSkin,
                           seat.x + x1 - kSkin, seat.floorY + seated.y1 - kSkin};
        return std::none_of(solids.begin(), solids.end(), [&](const peoplegen::Solid& s) {
            return (wallLayers >> s.layer & 1u) && s.box.Overlaps(box);
        });
    };
    std::vector<peoplegen::Seat> seats;
    size_t chairs = 0;
    for (const JsonBlock& b : map.jsonBlocks) {
        if (b.iD != "WoodenChairs" || std::abs(b.rot.z) >= 0.02f || b.scale.y <= 0) continue;
        peoplegen::Seat seat{b.pos.x, b.pos.y + chair.y0 * b.scale.y, b.scale.x < 0 ? -1.0 : 1.0};
        if (clear(seat) && chairs++ % kChairsPerSeat == 0 && seats.size() < kMostSeats)
            seats.push_back(seat);
    }
    return seats;
}

// Vehicles drive to the right and nothing of the town may stand in their way: each map's
// driver sets off just past its last block, a police car on one map and a car on the next.
constexpr const char* kDrivers[] = {"Blocks/PoliceCar", "Blocks/Sedan"};
constexpr double kRoadAhead = 3;

peoplegen::Driver DriverOutOfTown(const std::vector<peoplegen::Solid>& solids, int mapNumber,
                                  double groundY) {
    double townEnd = -1e9;
    for (const peoplegen::Solid& s : solids) townEnd = std::max(townEnd, s.box.x1);
    const char* base = kDrivers[(mapNumber + 1) % 2];
    peoplegen::Box box = peoplegen::TemplateBox(base);
    return {base, townEnd + kRoadAhead - box.x0, groundY - box.y0 + 0.02};
}

std::optional<SaveData> ReadMap(const fs::path& file) {
    auto text = engine::ReadTextFile(file.string());
    if (!text) return std::nullopt;
    return SaveData::Parse(*text, file.filename().string());
}

peoplegen::RoomRules Rules(const peoplegen::Box& human) {
    peoplegen::RoomRules rules;
    rules.halfWidth = std::max(-human.x0, human.x1);
    rules.height = human.y1 - human.y0;
    int humanLayer = engine::Layers::NameToLayer(TagAndLayerHolder::humanLayerMask);
    rules.obstacleLayers = engine::LayerCollisionMatrix::Mask(humanLayer);
    rules.floorLayers = static_cast<unsigned>(engine::Layers::GetMask(
        {TagAndLayerHolder::building1LayerMask, TagAndLayerHolder::building2LayerMask}));
    return rules;
}

int Run(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: peoplegen <built asset folder> <map folder> <output folder> "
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

    peoplegen::Box human = peoplegen::TemplateBox(kHuman);
    peoplegen::Box chair = peoplegen::TemplateBox(kChair);
    peoplegen::Box seated = peoplegen::TemplateBox(kSeated);
    peoplegen::RoomRules rules = Rules(human);
    std::printf("person %.2f wide, %.2f tall, feet %.2f below the root\n", 2 * rules.halfWidth,
                rules.height, -human.y0);
    bool ok = true;
    for (int n = 1;; ++n) {
        fs::path mapFile = fs::path(argv[2]) / ("map" + std::to_string(n) + ".json");
        if (!fs::exists(mapFile)) break;
        if (!only.empty() && !only.contains(n)) continue;
        auto map = ReadMap(mapFile);
        if (!map) {
            std::fprintf(stderr, "peoplegen: %s is no map\n", mapFile.c_str());
            ok = false;
            continue;
        }
        std::vector<std::string> skipped;
        auto solids = peoplegen::MapSolids(*map, &skipped);
        for (const std::string& s : skipped)
            std::fprintf(stderr, "peoplegen: map%d: no template for %s\n", n, s.c_str());
        auto stretches = peoplegen::FreeStretches(solids, rules);
        auto people = peoplegen::PlanCrowd(stretches, {}, static_cast<uint32_t>(n));
        int upstairs = 0, still = 0, turned = 0;
        for (const auto& p : people)
            upstairs += p.upstairs, still += p.dontWalk, turned += p.flipInStart;
        peoplegen::CrowdExtras extras{stretches, Seats(*map, chair, seated, solids, rules.floorLayers),
                                      {DriverOutOfTown(solids, n, rules.groundY)}, {}};
        std::printf("map%d: %zu people, %d upstairs in cages, %d stand still, %d start turned, "
                    "%zu seated, %zu driving\n",
                    n, people.size(), upstairs, still, turned, extras.seats.size(),
                    extras.drivers.size());
        if (people.size() < 5) {
            std::fprintf(stderr, "peoplegen: map%d: room for only %zu people\n", n, people.size());
            ok = false;
        }
        std::string name = "HumanInMap" + std::to_string(n);
        fs::path out = fs::path(argv[3]) / (name + ".json");
        std::string error;
        if (!engine::WriteTextFileAtomic(
                out.string(), peoplegen::CrowdTemplate(name, kHuman, people, -human.y0, extras),
                &error)) {
            std::fprintf(stderr, "peoplegen: %s: %s\n", out.c_str(), error.c_str());
            ok = false;
            continue;
        }
        // Data for the repository, readable by all like the rest of it.
        fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write |
                                 fs::perms::group_read | fs::perms::others_read);
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "peoplegen: %s\n", e.what());
        return 1;
    }
}
