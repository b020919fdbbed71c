#include "game/frame/ReadFileHelper.h"

#include "engine/render/Sprites.h"

ReadFileHelper::SpriteList ReadFileHelper::ReadBuildingTexture() {
    return engine::Sprites::All("Texture/Building");
}

ReadFileHelper::SpriteList ReadFileHelper::ReadDecoratedTexture() {
    return engine::Sprites::All("Texture/decorated");
}

ReadFileHelper::SpriteList ReadFileHelper::ReadCracksTextureCollection() {
    SpriteList sprites;
    for (const char* folder : {"SingleResource/GreenTruck", "SingleResource/PurpleTruck",
                               "SingleResource/TurquoiseTruck"}) {
        SpriteList sheet = engine::Sprites::All(folder);
        sprites.insert(sprites.end(), sheet.begin(), sheet.end());
    }
    return sprites;
}
