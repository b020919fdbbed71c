#pragma once

#include <string>

#include "Tables.h"

namespace templategen {

// A ParticleSystem component from one system of the effects table: its preset's fields, then
// its own on top; the renderer draws on the effects' sorting layer unless it names another.
Json ParticleComponent(const Json& system, const Tables& tables, const std::string& where);

// An effect template: the first system on the root, the others as named children. Pooled
// one-shots also carry ParticleDesSpawn, which hands them back to their pool once they end.
// `table` names the file of the row in errors.
Json EffectTemplate(const Json& effect, const Tables& tables,
                    const std::string& table = "Effects.json");

}  // namespace templategen
