#pragma once

#include "engine/resources/FieldReader.h"
#include "engine/ui/Alignment.h"

namespace engine {

// An alignment is written by its name, "UpperLeft" … "LowerRight".
template <>
struct FieldForm<Alignment> {
    static std::optional<Alignment> Parse(const Json& v);
    static std::string Expected();
};

}  // namespace engine
