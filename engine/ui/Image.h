#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

struct UiSprite;

// A sprite or a plain colour filling its rectangle. Sliced images keep the sprite's border at
// its pixel size (one canvas unit per sprite pixel) and stretch the middle, so one rounded
// button sprite fits buttons of any size.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };

    const char* TypeName() const override { return "Image"; }
    void Read(const Json& fields, TemplateContext& ctx);

    // Resource path ("UI/ButtonRound"); empty for a plain colour.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string path) { sprite_ = std::move(path); }
    // Shown instead of the sprite while set (a button's pressed look); empty to clear.
    void SetOverrideSprite(std::string path) { overrideSprite_ = std::move(path); }
    const std::string& activeSprite() const {
        return overrideSprite_.empty() ? sprite_ : overrideSprite_;
    }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    // Resizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void Populate(UiDrawList& list, const UiDrawContext& ctx) const override;

private:
    void PopulateSliced(UiDrawList& list, const UiDrawContext& ctx, const UiSprite& s) const;

    std::string sprite_;
    std::string overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
};

}  // namespace engine
