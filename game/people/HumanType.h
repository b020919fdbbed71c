#pragma once

#include <array>
#include <string_view>

#include "game/frame/EnumNames.h"

// The skin families people are drawn from.
enum class HumanType { EBot, Lemon, People };

template <>
struct EnumNames<HumanType> {
    static constexpr size_t count = 3;
    static constexpr std::array<std::string_view, count> names = {"EBot", "Lemon", "People"};
};
