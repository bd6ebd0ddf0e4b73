#pragma once
// Every picture of the game, drawn by code and asked for by name; the same name gives the same sprite.
// An unknown name gives a loud magenta checker so a typo shows on screen instead of nothing.
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace scenes {

class ArtLibrary {
public:
    static engine::SpritePtr Get(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

} // namespace scenes
