#pragma once
// A section of the shop: its name, which the save keys purchases by, and its items in display order.
#include <string>
#include <vector>

#include "game/PC/ShopApp/ShopItem.h"

struct ShopSection {
    std::string sectionName;
    std::vector<ShopItem> items;
};
