#pragma once

#include <array>
#include <string_view>

#include "game/frame/EnumNames.h"

// Which limb a human part is; also picks the skin list its sprite comes from.
enum class BodyType { head, upBody, midBody, lowBody, upLeg, midLeg, foot, upArm, lowArm };

template <>
struct EnumNames<BodyType> {
    static constexpr size_t count = 9;
    static constexpr std::array<std::string_view, count> names = {
        "head", "upBody", "midBody", "lowBody", "upLeg", "midLeg", "foot", "upArm", "lowArm"};
};
