#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// Names of an enumeration whose values run 0, 1, ... without gaps; each enumeration
// specialises it with `count` and `names` (names[v] is the name of value v).
template <class E>
struct EnumNames;

template <class E>
constexpr size_t EnumCount() {
    return EnumNames<E>::count;
}

// Empty for a value outside the enumeration.
template <class E>
std::string_view EnumName(E value) {
    const auto& names = EnumNames<E>::names;
    auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : std::string_view{};
}

// Exact, case-sensitive match; stored files name values this way.
template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}
