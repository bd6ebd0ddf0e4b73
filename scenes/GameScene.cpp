#include "scenes/GameScene.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "scenes/AppHost.h"
#include "scenes/Room.h"
#include "scenes/VidnookPages.h"
#include "scenes/WalletApp.h"
#include "scenes/VidnookPost.h"

namespace scenes {

void BuildGameScene(engine::World& w) {
    w.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    BuildRoom(w);

    // Every owner the load waits for must be active here, or loading never ends.
    AppHost* apps = CreateAppHost(w);
    BuildVidnookModel(w, AddAppWindow(w, *apps, "Vidnook"));
    BuildWalletArea(w, *apps);
    BuildVidnookPost(w, AddAppWindow(w, *apps, "Post"));
}

} // namespace scenes
