/*
 * Reads the recipe folder's JSON files into plain structs and checks them before anything is laid
 * out. Load takes styles, rooms, buildings, districts and then the numbered maps, handing each
 * entry to a parser that builds one struct out of smaller ones. The parsers pass along a `where`
 * text that grows on the way down, so that an error names its place. Recipes refer to one another
 * by name, and those names are checked only once every file has been read.
 */
#include "Recipes.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/frame/EnumNames.h"

namespace mapgen {
namespace {

using nlohmann::json;

// Throws a plain runtime_error, which the json::exception handler in Load does not catch, so the
// message reaches the caller as written here.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) Fail(file.string(), "cannot be read");
    // Parsing without exceptions gives a discarded value on bad syntax, so the error can name the
    // file.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) Fail(file.string(), "is not a JSON object");
    return j;
}

NodeID Kind(const json& j, const std::string& where) {
    if (!j.is_string()) Fail(where, "a block kind must be a name, got " + j.dump());
    auto kind = ParseEnum<NodeID>(j.get<std::string>());
    // None is refused as a written name because the structs use it for "not given", as with a
    // style without a window.
    if (!kind || *kind == NodeID::None)
        Fail(where, "no block kind \"" + j.get<std::string>() + "\"");
    return *kind;
}

// A single name counts as a list of one. An empty list passes and gives no kinds.
std::vector<NodeID> Kinds(const json& j, const std::string& where) {
    std::vector<NodeID> kinds;
    if (j.is_array())
        for (const json& k : j) kinds.push_back(Kind(k, where));
    else
        kinds.push_back(Kind(j, where));
    return kinds;
}

BackWallKind BackWallLook(const json& j, const std::string& where) {
    // Anything but a string becomes an empty optional, so a wrong type and an unknown name end in
    // the same error, which shows the value as it was written.
    auto kind = j.is_string() ? ParseEnum<BackWallKind>(j.get<std::string>()) : std::nullopt;
    if (!kind) Fail(where, "no back wall \"" + j.dump() + "\"");
    return *kind;
}

// Declared ahead because Piece and Pieces call each other: what stands on a piece may itself have
// a "top".
std::vector<PieceRecipe> Pieces(const json& j, const std::string& where);

// "Kind", ["Kind", "Other"] ([] for nothing, as on a bare wall) or {"kind": ..., "mirror":
// true|"random", "top": [...], "stack": n}.
PieceRecipe Piece(const json& j, const std::string& where) {
    PieceRecipe p;
    if (!j.is_object()) {
        p.kinds = Kinds(j, where);
        return p;
    }
    if (!j.contains("kind")) Fail(where, "a piece needs \"kind\": " + j.dump());
    p.kinds = Kinds(j["kind"], where);
    if (auto m = j.find("mirror"); m != j.end()) {
        if (m->is_boolean())
            p.mirror = m->get<bool>() ? PieceRecipe::Mirror::Yes : PieceRecipe::Mirror::No;
        else if (*m == "random")
            p.mirror = PieceRecipe::Mirror::Random;
        else
            Fail(where, "\"mirror\" is true, false or \"random\"");
    }
    // The place grows with each level: a piece two levels up on a kitchen's floor is reported
    // under "room kitchen floor top top".
    if (j.contains("top")) p.top = Pieces(j["top"], where + " top");
    p.stack = j.value("stack", 1);
    if (p.stack < 1) Fail(where, "\"stack\" must be at least 1");
    return p;
}

// The outer list is a row of pieces, while a list inside it is a choice of kinds for one piece:
// ["A", ["B", "C"]] is A followed by either B or C. A lone piece must therefore still be put in a
// list.
std::vector<PieceRecipe> Pieces(const json& j, const std::string& where) {
    if (!j.is_array()) Fail(where, "expected a list of pieces");
    std::vector<PieceRecipe> pieces;
    for (const json& p : j) pieces.push_back(Piece(p, where));
    return pieces;
}

StyleRecipe Style(const json& j, const std::string& where) {
    StyleRecipe s;
    // A missing "column" or "slab" makes at() throw a json::exception, which Load reports with the
    // folder. A missing "window" leaves the kind at None.
    s.column = Kind(j.at("column"), where);
    s.slab = Kind(j.at("slab"), where);
    if (j.contains("window")) s.window = Kind(j["window"], where);
    s.windowFloors = j.value("windowFloors", "none");
    s.storeyBlocks = j.value("storeyBlocks", 1);
    if (s.windowFloors != "none" && s.windowFloors != "upper" && s.windowFloors != "all")
        Fail(where, "\"windowFloors\" is none, upper or all");
    for (const json& wall : j.value("backWalls", json::array()))
        s.backWalls.push_back(BackWallLook(wall, where + " backWalls"));
    // One look is picked from this list for a room without its own, so it may not be empty.
    if (s.backWalls.empty()) Fail(where, "needs \"backWalls\"");
    return s;
}

RoomRecipe Room(const json& j, const std::string& where) {
    // Every key is optional, so {} is a valid, bare room. An unset backWall leaves the choice to
    // the building's style.
    RoomRecipe r;
    if (j.contains("floor")) r.floor = Pieces(j["floor"], where + " floor");
    if (j.contains("wall")) r.wall = Pieces(j["wall"], where + " wall");
    if (j.contains("ceiling")) r.ceiling = Pieces(j["ceiling"], where + " ceiling");
    if (j.contains("backWall")) r.backWall = BackWallLook(j["backWall"], where + " backWall");
    return r;
}

BuildingRecipe Building(const json& j, const std::string& where) {
    BuildingRecipe b;
    b.style = j.at("style").get<std::string>();
    b.bays = j.at("bays").get<int>();
    for (const json& floor : j.at("floors")) {
        std::vector<RoomSpan> spans;
        // A bare name is a room one bay wide: ["kitchen", {"room": "hall", "bays": 2}] gives spans
        // of 1 and 2 bays.
        for (const json& room : floor)
            spans.push_back(room.is_string() ? RoomSpan{room.get<std::string>(), 1}
                                             : RoomSpan{room.at("room").get<std::string>(),
                                                        room.value("bays", 1)});
        if (spans.empty()) Fail(where, "a floor needs rooms");
        b.floors.push_back(std::move(spans));
    }
    if (b.floors.empty()) Fail(where, "a building needs floors");
    // Without "storeys" the building is as high as its list: three floors listed make three
    // storeys.
    b.storeys = j.value("storeys", static_cast<int>(b.floors.size()));
    b.maxStoreys = j.value("maxStoreys", b.maxStoreys);
    b.stairs = j.value("stairs", "");
    if (j.contains("roof")) b.roof = Pieces(j["roof"], where + " roof");
    if (j.contains("windowFloors")) b.windowFloors = j["windowFloors"].get<std::string>();
    for (const json& o : j.value("outside", json::array()))
        b.outside.push_back({Piece(o.at("piece"), where + " outside"), o.value("floor", 0),
                             o.value("side", "right") == "right"});
    return b;
}

PropRecipe Prop(const json& j, const std::string& where) {
    PropRecipe p;
    // The keys decide what a prop is, and "gap" is looked for before "lamp". A lamp's kinds go
    // into `piece`, as for an ordinary prop, while the post keeps its default unless one is named.
    if (j.is_object() && j.contains("gap")) {
        p.what = PropRecipe::What::Gap;
        p.gap = j["gap"].get<double>();
    } else if (j.is_object() && j.contains("lamp")) {
        p.what = PropRecipe::What::Lamp;
        p.piece.kinds = Kinds(j["lamp"], where + " lamp");
        if (j.contains("post")) p.post = Kind(j["post"], where + " post");
        p.link = j.value("link", "");
    } else {
        p.piece = Piece(j, where);
    }
    return p;
}

LotRecipe Lot(const json& j, const std::string& where) {
    LotRecipe lot;
    // The first key found, in this order, decides the lot. Storeys and bays stay unset unless
    // written, so that a lot which does not ask for them differs from one that asks for a number.
    if (j.contains("gap")) {
        lot.gap = j["gap"].get<double>();
    } else if (j.contains("building")) {
        lot.what = LotRecipe::What::Building;
        lot.building = j["building"].get<std::string>();
        if (j.contains("storeys")) lot.storeys = j["storeys"].get<int>();
        if (j.contains("bays")) lot.bays = j["bays"].get<int>();
    } else if (j.contains("props")) {
        lot.what = LotRecipe::What::Props;
        for (const json& p : j["props"]) lot.props.push_back(Prop(p, where + " props"));
    } else {
        Fail(where, "a lot is a gap, a building or props: " + j.dump());
    }
    return lot;
}

// One number stands for both ends: 2 gives {2, 2}, [1, 2.5] gives {1, 2.5}, and [3, 1] is refused.
// Text that passes the order test is stopped by get, which throws.
template <typename T>
std::pair<T, T> Range(const json& j, const char* key, std::pair<T, T> fallback,
                      const std::string& where) {
    if (!j.contains(key)) return fallback;
    const json& r = j[key];
    if (r.is_number()) return {r.get<T>(), r.get<T>()};
    if (!r.is_array() || r.size() != 2 || r[0] > r[1])
        Fail(where, std::string("\"") + key + "\" is a number or [low, high]");
    return {r[0].get<T>(), r[1].get<T>()};
}

DistrictRecipe District(const json& j, const std::string& where) {
    DistrictRecipe d;
    for (const json& b : j.at("buildings")) d.buildings.push_back(b.get<std::string>());
    if (d.buildings.empty()) Fail(where, "a district needs buildings");
    // The defaults already in `d` serve as the fallback, so they are set in one place, the struct.
    d.storeys = Range<int>(j, "storeys", d.storeys, where);
    d.gap = Range<double>(j, "gap", d.gap, where);
    for (const json& run : j.value("streets", json::array())) {
        std::vector<PropRecipe> props;
        for (const json& p : run) props.push_back(Prop(p, where + " streets"));
        d.streets.push_back(std::move(props));
    }
    d.streetEvery = j.value("streetEvery", d.streetEvery);
    if (d.streetEvery < 1) Fail(where, "\"streetEvery\" must be at least 1");
    return d;
}

}  // namespace

Recipes Recipes::Load(const std::string& dir) {
    namespace fs = std::filesystem;
    Recipes r;
    // Covers the parsers' at() and get() calls, whose exceptions know nothing of the folder being
    // read.
    try {
        // Held in a variable because items() only refers to the document, which has to outlive the
        // loop.
        const json styles = ReadJson(fs::path(dir) / "Styles.json");
        for (auto& [name, j] : styles.items()) r.styles[name] = Style(j, "style " + name);
        const json rooms = ReadJson(fs::path(dir) / "Rooms.json");
        for (auto& [name, j] : rooms.items()) r.rooms[name] = Room(j, "room " + name);
        const json buildings = ReadJson(fs::path(dir) / "Buildings.json");
        for (auto& [name, j] : buildings.items())
            r.buildings[name] = Building(j, "building " + name);
        const json districts = ReadJson(fs::path(dir) / "Districts.json");
        for (auto& [name, j] : districts.items())
            r.districts[name] = District(j, "district " + name);
        // Maps are numbered from 1 without holes: reading stops at the first number that has no
        // file, so with map1, map2 and map4 only the first two are loaded.
        for (int n = 1;; ++n) {
            fs::path file = fs::path(dir) / ("map" + std::to_string(n) + ".json");
            if (!fs::exists(file)) break;
            json j = ReadJson(file);
            MapRecipe m;
            m.number = n;
            // The map's number is the default seed, so maps that name none still differ in theirs:
            // map 7 uses 7.
            m.seed = j.value("seed", static_cast<uint64_t>(n));
            for (const json& lot : j.value("lots", json::array()))
                m.lots.push_back(Lot(lot, file.filename().string()));
            m.district = j.value("district", "");
            m.width = j.value("width", 0.0);
            // True in both wrong cases: a width without a district, and a district whose width is
            // missing or not above 0.
            if (m.district.empty() == (m.width > 0))
                Fail(file.filename().string(), "a district goes with a width");
            r.maps.push_back(std::move(m));
        }
    } catch (const json::exception& e) {
        throw std::runtime_error(dir + ": " + e.what());
    }
    // The names are checked here so that the at() lookups during layout find their entries. It has
    // to wait until all the tables are filled, as a building may name any style or room.
    for (auto& [name, b] : r.buildings) {
        if (!r.styles.contains(b.style)) Fail("building " + name, "no style \"" + b.style + "\"");
        for (auto& floor : b.floors)
            for (auto& span : floor)
                if (!r.rooms.contains(span.room))
                    Fail("building " + name, "no room \"" + span.room + "\"");
    }
    for (auto& [name, d] : r.districts)
        for (auto& b : d.buildings)
            if (!r.buildings.contains(b)) Fail("district " + name, "no building \"" + b + "\"");
    for (auto& m : r.maps) {
        if (!m.district.empty() && !r.districts.contains(m.district))
            Fail("map" + std::to_string(m.number), "no district \"" + m.district + "\"");
        if (m.district.empty() && m.lots.empty())
            Fail("map" + std::to_string(m.number), "a map needs a district or lots");
    }
    for (auto& m : r.maps)
        for (auto& lot : m.lots)
            if (lot.what == LotRecipe::What::Building && !r.buildings.contains(lot.building))
                Fail("map" + std::to_string(m.number), "no building \"" + lot.building + "\"");
    return r;
}

}  // namespace mapgen
