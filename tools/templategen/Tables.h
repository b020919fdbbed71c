#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"

namespace templategen {

using Json = nlohmann::ordered_json;

// A table entry the generator cannot use; the message names the file and the entry.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The table files of assets/Recipes/Templates, parsed.
struct Tables {
    Json materials;      // Materials.json "materials"
    Json blocks;         // Blocks.json
    Json debris;         // Debris.json
    Json effects;        // Effects.json, whose presets and rules every effect table uses
    Json peopleEffects;  // PeopleEffects.json
    Json vehicles;       // Vehicles.json

    static Tables Load(const std::filesystem::path& dir);
};

// The member `key` of `object`, or an empty value (null) when there is none; a reference
// into the table, so rows found through it stay valid.
const Json& Member(const Json& object, const char* key);

// Typed reads of one table row; `where` names the row in errors.
class Row {
public:
    Row(const Json& row, std::string where) : row_(row), where_(std::move(where)) {}

    const Json& json() const { return row_; }
    const std::string& where() const { return where_; }
    bool Has(const char* key) const { return row_.contains(key); }
    std::string String(const char* key) const;
    std::string String(const char* key, const std::string& fallback) const;
    float Number(const char* key) const;
    float Number(const char* key, float fallback) const;
    int Int(const char* key, int fallback) const;
    bool Bool(const char* key, bool fallback) const;
    engine::Vec2 Vec(const char* key) const;
    engine::Vec2 Vec(const char* key, engine::Vec2 fallback) const;
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    const Json& Get(const char* key) const;
    const Json& row_;
    std::string where_;
};

// Density and contact-damage divisor of a named material.
struct Material {
    float density;
    float factor;
};
Material FindMaterial(const Tables& tables, const Row& row);

// Rounds for readable output (templates are reviewed as text): 4.608, not 4.6080002784.
double Round(double value, int decimals = 3);
// A point as the templates write it: [x, y], rounded.
Json Pair(engine::Vec2 v);

}  // namespace templategen
