#pragma once

#include <filesystem>
#include <ostream>

namespace templategen {

// Writes the template of every block kind, debris piece and building effect from the tables
// in `tables` into `out`, leaving files whose text is unchanged alone. Prints one summary line
// to `log` and returns 0, or prints the entry at fault to `err` and returns 1. Every kind and
// every pooled piece and effect the game names must have its row. Also writes the look scene
// Scenes/BlockGallery with one block of every kind.
int Run(const std::filesystem::path& tables, const std::filesystem::path& out, std::ostream& log,
        std::ostream& err);

// Prints the resolved numbers of every block kind as a Markdown table.
int PrintValues(const std::filesystem::path& tables, std::ostream& out, std::ostream& err);

}  // namespace templategen
