#include "scenes/GameScene.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "scenes/ComputerScreen.h"
#include "scenes/OverlayPanels.h"
#include "scenes/Room.h"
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
    BuildRoom(w, computer.root);
    VidnookModel vidnook = BuildVidnookModel(w, computer.vidnookPageArea);
    SetVidnookPage(computer, "Analytics", vidnook.statisticsPage);
    SetVidnookPage(computer, "Monetize", vidnook.monetizationPage);
    SetVidnookPage(computer, "Payout", BuildPayoutPage(w, computer.vidnookPageArea));
    SetVidnookPage(computer, "Profile", BuildProfilePage(w, computer.vidnookPageArea));
    BuildVidnookPost(w, computer.vidnookHome);
    BuildWalletArea(w, computer.wallooContent);
    BuildOverlayPanels(w);
}

} // namespace scenes
