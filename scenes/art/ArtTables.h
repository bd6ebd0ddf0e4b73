#pragma once
// Each area of the game draws its own pictures in a table of its own (scenes/art/<Area>Art.cpp); the
// library looks a name up in every table listed in AllArtTables.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace scenes {

using ArtDrawer = std::function<engine::SpritePtr()>;
using ArtTable = std::map<std::string, ArtDrawer>;

// A sprite of the whole texture; a border keeps that many pixels of each edge unstretched (9-slice), so
// rounded panels keep their corners at any size.
engine::SpritePtr ArtSprite(std::shared_ptr<engine::Texture> texture, float border = 0,
                            engine::Vec2 pivot = {0.5f, 0.5f});

const ArtTable& CoreArt();
const ArtTable& VidnookArt();
const ArtTable& WalletArt();
const ArtTable& TitleArt();
const ArtTable& RoomArt();
const ArtTable& LiveArt();
const ArtTable& ComputerArt();
const ArtTable& OverlayArt();
const ArtTable& SideArt();
const ArtTable& ShopArt();
// Add an area's table here (one line), declared below.
std::vector<const ArtTable*> AllArtTables();

} // namespace scenes
