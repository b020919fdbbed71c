/*
 * Loads the table files and gives checked access to their entries. Load parses each file whole, so
 * a missing or malformed one stops it there, while the contents of a row are checked only when a
 * Row getter asks for them. The getters look keys up through Get and report through Fail, which
 * throws a TableError prefixed with the row's name. Round and Pair prepare numbers for the output.
 */
#include "Tables.h"

#include <cmath>
#include <fstream>

namespace templategen {

namespace fs = std::filesystem;

namespace {

Json ReadFile(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw TableError(file.filename().string() + ": cannot read");
    // Without exceptions a syntax error yields a discarded value, which the next check turns into
    // an error naming the file.
    Json j = Json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object())
        throw TableError(file.filename().string() + ": not a JSON object");
    return j;
}

}  // namespace

Tables Tables::Load(const fs::path& dir) {
    Tables t;
    t.materials = ReadFile(dir / "Materials.json").value("materials", Json::object());
    t.blocks = ReadFile(dir / "Blocks.json");
    t.debris = ReadFile(dir / "Debris.json");
    t.effects = ReadFile(dir / "Effects.json");
    t.peopleEffects = ReadFile(dir / "PeopleEffects.json");
    t.vehicles = ReadFile(dir / "Vehicles.json");
    return t;
}

// A search in a non-object also ends at end(), so lookups can be chained through a null result.
// The shared null is static because a reference to it is returned.
const Json& Member(const Json& object, const char* key) {
    static const Json none;
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

const Json& Row::Get(const char* key) const {
    auto it = row_.find(key);
    if (it == row_.end()) Fail(std::string("needs \"") + key + "\"");
    return *it;
}

void Row::Fail(const std::string& problem) const {
    throw TableError(where_ + ": " + problem);
}

std::string Row::String(const char* key) const {
    const Json& v = Get(key);
    if (!v.is_string()) Fail(std::string("\"") + key + "\" must be a string");
    return v.get<std::string>();
}

std::string Row::String(const char* key, const std::string& fallback) const {
    return Has(key) ? String(key) : fallback;
}

float Row::Number(const char* key) const {
    const Json& v = Get(key);
    if (!v.is_number() || !std::isfinite(v.get<double>()))
        Fail(std::string("\"") + key + "\" must be a finite number");
    return v.get<float>();
}

// The fallback stands in only for an absent key: one present with null or the wrong type still
// throws.
float Row::Number(const char* key, float fallback) const {
    return Has(key) ? Number(key) : fallback;
}

int Row::Int(const char* key, int fallback) const {
    if (!Has(key)) return fallback;
    const Json& v = Get(key);
    // A value written 2.0 parses as floating point and is refused, while 2 passes.
    if (!v.is_number_integer()) Fail(std::string("\"") + key + "\" must be a whole number");
    return v.get<int>();
}

bool Row::Bool(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    const Json& v = Get(key);
    if (!v.is_boolean()) Fail(std::string("\"") + key + "\" must be true or false");
    return v.get<bool>();
}

engine::Vec2 Row::Vec(const char* key) const {
    const Json& v = Get(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        Fail(std::string("\"") + key + "\" must be [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

engine::Vec2 Row::Vec(const char* key, engine::Vec2 fallback) const {
    return Has(key) ? Vec(key) : fallback;
}

Material FindMaterial(const Tables& tables, const Row& row) {
    std::string name = row.String("material");
    auto it = tables.materials.find(name);
    if (it == tables.materials.end()) row.Fail("unknown material \"" + name + "\"");
    Row m(*it, "material " + name);
    return {m.Number("density"), m.Number("factor")};
}

// Scales, rounds halves away from zero and scales back: 4.6080002784 at 3 decimals becomes 4608,
// then 4.608.
double Round(double value, int decimals) {
    double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

Json Pair(engine::Vec2 v) {
    return Json::array({Round(v.x), Round(v.y)});
}

}  // namespace templategen
