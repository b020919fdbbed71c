#pragma once

// One frame of game time at sixty frames a second: the step most tests advance by.
inline constexpr float kFrame = 1 / 60.0f;
