#pragma once

// A block the player switches by tapping it.
class IClickableBlock {
public:
    virtual ~IClickableBlock() = default;
    virtual void ClickOn() = 0;
};
