#pragma once
// Using the home computer in the running game the way the player does: walk to the desk, wait for the
// screen, tap an app's desktop icon and, if asked, one of its page tabs.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/House/PlayerMovement.h"
#include "scenes/Room.h"
#include "tests/support/ScriptedPlayer.h"

namespace e2etest {

inline bool ShownByGroups(const engine::World& world, const std::string& name) {
    const engine::SceneObject* o = world.FindByName(name);
    return o && engine::CanvasGroup::StateAt(*o).alpha > 0.5f &&
           engine::CanvasGroup::StateAt(*o).interactable;
}

// Taps the desk until the character sits there and the screen has opened (a character restored at the
// desk stands up on the first tap and sits down on the next).
inline bool SitAtComputer(engine::World& world, testsupport::ScriptedPlayer& player) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (ShownByGroups(world, scenes::ComputerScreenName)) return true;
        engine::SceneObject* desk = world.FindByName(scenes::DeskName);
        if (!desk || !player.TapWorld(desk->Position())) return false;
        // The walk across the room and the screen's opening delay, at most.
        for (int i = 0; i < 20 * 60 && !ShownByGroups(world, scenes::ComputerScreenName); ++i) {
            player.Step();
            if (PlayerMovement::Instance && !PlayerMovement::Instance->IsGoingToFurniture() &&
                !PlayerMovement::Instance->IsInteracting())
                break;
        }
    }
    return ShownByGroups(world, scenes::ComputerScreenName);
}

// Opens the app ("Vidnook", "Walloo", "Shop") from its desktop icon, closing a window that covers it,
// then taps `tab` ("Home", "Analytics", "Monetize") when one is given.
inline bool OpenComputerApp(engine::World& world, testsupport::ScriptedPlayer& player, const std::string& app,
                            const std::string& tab = "") {
    if (!SitAtComputer(world, player)) return false;
    for (const char* other : {"Vidnook", "Walloo", "Shop"}) {
        if (ShownByGroups(world, std::string(other) + "Window")) {
            if (!player.TapObject(std::string(other) + "CloseButton")) return false;
        }
    }
    if (!player.TapObject(app + "Icon")) return false;
    player.Step();
    if (!ShownByGroups(world, app + "Window")) return false;
    if (!tab.empty()) {
        if (!player.TapObject(tab + "Tab")) return false;
        player.Step();
    }
    return true;
}

} // namespace e2etest
