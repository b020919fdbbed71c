#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Sprites.h"
#include "game/world/BlockBase.h"

// A block class whose blocks all show one cracked sprite: the first block of the class to
// start searches for it, every later one reuses it, whatever its own kind. The sprite is kept
// by path, so it survives the sprite library being reloaded. `Base` is the block class it
// builds on; the search is always the catalogue's, whatever `Base` does instead.
template <class Self, class Base = BlockBase>
class ClassCrackedSprite : public Base {
public:
    static inline std::string crackedSprite;

    void InitCrackSprite() override {
        if (crackedSprite.empty()) BlockBase::InitCrackSprite();
    }
    const engine::Sprite* GetCrackedSprite() override {
        return crackedSprite.empty() ? nullptr : engine::Sprites::Get(crackedSprite);
    }
    void SetCrackedSprite(const engine::Sprite* sprite) override {
        crackedSprite = sprite ? sprite->path() : std::string();
    }
};
