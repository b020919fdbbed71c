#pragma once

// How a skill manager reads the pointer: taps, drags, or its own way.
enum class SkillType : int {
    click = 0,
    drag = 1,
    other = 2,
};
