#pragma once

#include <optional>
#include <string>

#include "engine/resources/FieldReader.h"
#include "game/frame/EnumNames.h"

// A game enumeration with names is written in templates by its name.
template <class E>
requires requires {
    EnumNames<E>::names;
}
struct engine::FieldForm<E> {
    static std::optional<E> Parse(const engine::Json& v) {
        return v.is_string() ? ParseEnum<E>(v.get_ref<const std::string&>()) : std::nullopt;
    }
    // Long enumerations are named by their first few values.
    static std::string Expected() {
        constexpr size_t kShown = 8;
        const auto& names = EnumNames<E>::names;
        std::string list;
        for (size_t i = 0; i < names.size() && i < kShown; ++i)
            list += (i ? ", " : "") + std::string(names[i]);
        return "one of " + list + (names.size() > kShown ? ", …" : "");
    }
};
