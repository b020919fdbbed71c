#pragma once

#include <filesystem>
#include <ostream>

namespace assetgen {

// Generates every recipe under `recipes` into `out`. Prints one summary line to `log`
// and returns 0, or prints one line naming the file and entry at fault to `err` and
// returns 1.
int run(const std::filesystem::path& recipes, const std::filesystem::path& out, std::ostream& log,
        std::ostream& err);

}  // namespace assetgen
