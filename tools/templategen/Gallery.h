#pragma once

#include <vector>

#include "BlockTemplate.h"

namespace templategen {

// A look scene with one block of every kind standing on ground strips in rows, in kind order,
// under a camera that frames them all, each over a faint box of its size. The blocks start
// asleep, so the scene holds still.
Json GalleryScene(const std::vector<BlockValues>& blocks);

}  // namespace templategen
