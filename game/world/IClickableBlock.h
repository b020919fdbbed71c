#pragma once

// A block that reacts to the player's tap.
class IClickableBlock {
public:
    virtual ~IClickableBlock() = default;
    virtual void ClickOn() = 0;
};
