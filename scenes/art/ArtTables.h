#pragma once
// Each area of the game draws its own pictures in a table of its own (scenes/art/<Area>Art.cpp); the
// library looks a name up in every table listed in AllArtTables.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace scenes {

using ArtDrawer = std::function<engine::SpritePtr()>;
using ArtTable = std::map<std::string, ArtDrawer>;

const ArtTable& CoreArt();
const ArtTable& VidnookArt();
const ArtTable& WalletArt();
const ArtTable& TitleArt();
const ArtTable& RoomArt();
const ArtTable& LiveArt();
const ArtTable& ComputerArt();
// Add an area's table here (one line), declared below.
std::vector<const ArtTable*> AllArtTables();

} // namespace scenes
