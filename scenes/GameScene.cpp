/*
 * Assembles the whole game scene by calling the other builders in dependency order and passing
 * along what each one returns. The computer comes first because the room, the video pages, the
 * wallet, the shop and the tutorial are all handed parts of it. The room, the overlay buttons and
 * the money panel then meet in the side panels. Nothing is kept here after the build.
 */
#include "scenes/GameScene.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/PC/Taskbar.h"
#include "game/UI/SidePanels.h"
#include "scenes/ComputerScreen.h"
#include "scenes/OverlayPanels.h"
#include "scenes/Room.h"
#include "scenes/RoomShopItems.h"
#include "scenes/ShopApp.h"
#include "scenes/SidePanels.h"
#include "scenes/Tutorial.h"
#include "scenes/VidnookChannel.h"
#include "scenes/VidnookPages.h"
#include "scenes/VidnookPost.h"
#include "scenes/WalletApp.h"

namespace scenes {

void BuildGameScene(engine::World& w) {
    w.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    // The apps go into the computer's windows, which stay active: every owner the load waits for must be
    // active here, or loading never ends.
    ComputerScreen computer = BuildComputerScreen(w);
    // The room takes the computer's root because the desk opens it as its panel.
    RoomHud room = BuildRoom(w, computer.root);
    // These have to exist before BuildShopApp, which is handed them further down.
    ShopRoomObjects shopItems = BuildRoomShopItems(w);
    VidnookModel vidnook = BuildVidnookModel(w, computer.vidnookPageArea);
    SetVidnookPage(computer, "Analytics", vidnook.statisticsPage);
    SetVidnookPage(computer, "Monetize", vidnook.monetizationPage);
    SetVidnookPage(computer, "Payout", BuildPayoutPage(w, computer.vidnookPageArea));
    SetVidnookPage(computer, "Profile", BuildProfilePage(w, computer.vidnookPageArea));
    BuildVidnookPost(w, computer.vidnookHome);
    engine::SceneObject* moneyPanel = BuildWalletArea(w, computer.wallooContent);
    BuildShopApp(w, computer.shopContent, shopItems);
    const OverlayButtons overlay = BuildOverlayPanels(w);
    // Last: its first refresh reads the furniture built above.
    SidePanels* side = BuildSidePanels(w, room, moneyPanel);
    // These are assigned after BuildSidePanels has returned, so that function cannot use them
    // while it builds.
    side->settingsButton = overlay.settingsButton;
    side->inboxButton = overlay.inboxButton;
    side->calendarButton = overlay.calendarButton;
    side->feedbackButton = overlay.feedbackButton;
    TutorialTargets tutorial{computer.desktopIcons};
    tutorial.buttonsToDisable.push_back(computer.taskbar->startMenuButton.Get());
    BuildTutorial(w, tutorial);
}

} // namespace scenes
