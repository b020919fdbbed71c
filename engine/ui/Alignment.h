#pragma once

namespace engine {

// Where content sits inside a rectangle, on both axes: labels and grids of cells share it.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace engine
