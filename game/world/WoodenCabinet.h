#pragma once

#include "game/world/WoodenObject.h"

// A wooden cabinet: each one keeps its own cracked sprite, and it creaks under a real hit.
class WoodenCabinet : public WoodenObject {
public:
    static constexpr float kSoundDamage = 3;

    const char* TypeName() const override { return "WoodenCabinet"; }

    void InitCrackSprite() override;
    const engine::Sprite* GetCrackedSprite() override { return crackedSprite; }
    void SetCrackedSprite(const engine::Sprite* sprite) override { crackedSprite = sprite; }
    void SoundGetDamage(float _dame) override;

private:
    const engine::Sprite* crackedSprite = nullptr;  // sprites live as long as the block
};
