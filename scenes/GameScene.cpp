#include "scenes/GameScene.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "scenes/ComputerScreen.h"
#include "scenes/Room.h"
#include "scenes/RoomShopItems.h"
#include "scenes/ShopApp.h"
#include "scenes/VidnookPages.h"
#include "scenes/VidnookPost.h"
#include "scenes/WalletApp.h"

namespace scenes {

void BuildGameScene(engine::World& w) {
    w.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    // The apps go into the computer's windows, which stay active: every owner the load waits for must be
    // active here, or loading never ends.
    ComputerScreen computer = BuildComputerScreen(w);
    BuildRoom(w, computer.root);
    ShopRoomObjects shopItems = BuildRoomShopItems(w);
    VidnookModel vidnook = BuildVidnookModel(w, computer.vidnookPageArea);
    SetVidnookPage(computer, "Analytics", vidnook.statisticsPage);
    SetVidnookPage(computer, "Monetize", vidnook.monetizationPage);
    BuildVidnookPost(w, computer.vidnookHome);
    BuildWalletArea(w, computer.wallooContent);
    BuildShopApp(w, computer.shopContent, shopItems);
}

} // namespace scenes
