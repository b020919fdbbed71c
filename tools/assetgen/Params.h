#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Color.h"
#include "Random.h"

namespace assetgen {

// A recipe that cannot be used; the message names where in the recipe it went wrong.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Vec2 {
    float x = 0, y = 0;
};

// Typed, checked access to one JSON object of a recipe. Every key must be read by
// someone, so a misspelt parameter is an error instead of a silently ignored default.
class Params {
public:
    // With `ranges` set, any number may also be written [lo, hi] and is drawn from it.
    Params(const nlohmann::json& object, std::string where, Rng* ranges = nullptr);

    const std::string& where() const { return where_; }
    bool has(const std::string& key) const;

    float number(const std::string& key, float fallback, float lo = -1e6f, float hi = 1e6f) const;
    int integer(const std::string& key, int fallback, int lo, int hi) const;
    bool flag(const std::string& key, bool fallback) const;
    std::string text(const std::string& key) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    Color color(const std::string& key) const;
    Color color(const std::string& key, const Color& fallback) const;
    std::vector<Color> colors(const std::string& key, const std::vector<Color>& fallback) const;
    ColorRamp ramp(const std::string& key) const;
    Vec2 vec2(const std::string& key) const;
    Vec2 vec2(const std::string& key, Vec2 fallback) const;
    // A number or a [lo, hi] pair, for parameters that are ranges by nature.
    Vec2 span(const std::string& key, Vec2 fallback) const;
    // One number for both axes, or [x, y].
    Vec2 pair(const std::string& key, float fallback) const;
    // One of a fixed set of names, mapped to its value.
    template <typename T>
    T choice(const std::string& key, const std::string& fallback,
             std::initializer_list<std::pair<const char*, T>> options) const {
        std::string value = text(key, fallback);
        std::string names;
        for (const auto& [name, result] : options) {
            if (value == name) return result;
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        failKey(key, "must be one of " + names);
    }
    std::vector<float> numbers(const std::string& key, size_t count) const;
    std::vector<Vec2> points(const std::string& key) const;

    const nlohmann::json& raw(const std::string& key) const;
    // A number (or range) found inside the value of `key`, such as one element of a list.
    float numberIn(const std::string& key, const nlohmann::json& value) const;
    Params child(const std::string& key) const;
    // Items of a list of objects, named "<label> <n>" in messages.
    std::vector<Params> children(const std::string& key, const std::string& label) const;

    // Fails on keys nobody read.
    void finish() const;
    [[noreturn]] void fail(const std::string& message) const;
    [[noreturn]] void failKey(const std::string& key, const std::string& message) const;

private:
    const nlohmann::json* find(const std::string& key) const;
    float toNumber(const std::string& key, const nlohmann::json& value) const;
    Color toColor(const std::string& key, const nlohmann::json& value) const;
    Vec2 toVec2(const std::string& key, const nlohmann::json& value) const;

    const nlohmann::json& json_;
    std::string where_;
    Rng* ranges_;
    mutable std::set<std::string> used_;
};

}  // namespace assetgen
