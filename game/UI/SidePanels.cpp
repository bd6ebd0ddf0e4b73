/*
 * Runs the side column by handling its button presses and redrawing its buttons from the current
 * state of the room. OnCreate restores the panels, wires the buttons and subscribes to the shared
 * refresh signal. The handlers change a panel, the camera mode or the player's furniture, then
 * call UpdateAllToggleButtonSprites, which reads everything afresh instead of keeping its own
 * flags. The furniture shortcuts find their target by scene tag at each press and each refresh, so
 * furniture may come and go between them.
 */
#include "game/UI/SidePanels.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Data/GameManager.h"
#include "game/Data/StoredMark.h"
#include "game/Furniture/IFurnitureInteraction.h"
#include "game/House/CameraFollow.h"
#include "game/House/IRoomTutorial.h"
#include "game/House/PlayerMovement.h"
#include "game/House/SidePanelsRefresh.h"

engine::Handle<SidePanels> SidePanels::Instance;

namespace {

// An empty handle counts as inactive, and only the object's own switch is read, not its parents'.
bool Active(const engine::Handle<engine::SceneObject>& o) {
    return o && o->ActiveSelf();
}

void SetActive(const engine::Handle<engine::SceneObject>& o, bool active) {
    if (o) o->SetActive(active);
}

} // namespace

void SidePanels::OnCreate() {
    Instance = this;
    // Without a stored choice the scene decides: a stats panel left active there shows both.
    const int fallback = Active(statsPanel) ? 1 : 0;
    // Read before the panels are switched below, so the fallback still reflects how the scene left
    // them.
    const bool shown = StoredMark::IsSet(StatsKey, fallback);
    SetActive(statsPanel, shown);
    SetActive(moneyPanel, shown);
    SetActive(inventoryPanel, false);

    // Buttons the scene leaves out are skipped, so a column may carry only some of them.
    const auto wire = [this](const engine::Handle<engine::Button>& button, auto action) {
        if (button) button->onClick.AddBinding(this, [this, action] { action(*this); });
    };
    wire(statsToggleButton, [](SidePanels& p) { p.ToggleStatsPanel(); });
    wire(pcButton, [](SidePanels& p) { p.ToggleFurnitureByTag("PC"); });
    wire(bedButton, [](SidePanels& p) { p.ToggleFurnitureByTag("Bed"); });
    wire(foodButton, [](SidePanels& p) { p.ToggleFurnitureByTag("Refrigerator"); });
    wire(inventoryButton, [](SidePanels& p) { p.ToggleFurnitureByTag("Cupboard"); });
    wire(inventoryCloseButton, [](SidePanels& p) { p.CloseInventoryPanel(); });
    wire(cameraButton, [](SidePanels& p) { p.ToggleCameraMode(); });
    // Only the panels that are SidePanels::Instance follow the room's changes.
    SidePanelsRefresh::OnRefreshNeeded.Add(this, [this] {
        if (Instance.Get() == this) UpdateAllToggleButtonSprites();
    });
    UpdateAllToggleButtonSprites();
}

// Clears the handle only if it still points here; a later panel may have taken it over in
// OnCreate.
void SidePanels::OnDestroy() {
    if (Instance.Is(this)) Instance.Reset();
}

// A scene without a tutorial shows the buttons; otherwise any one of the four states hides them.
bool SidePanels::ButtonsVisible() const {
    const IRoomTutorial* tutorial = Owner().GetWorld().FindFirst<IRoomTutorial>();
    return !tutorial || !(tutorial->IsWalkTutorialActive() || tutorial->IsPCTutorialActive() ||
                          tutorial->IsInPcTutorialActive() || tutorial->IsTransitioning());
}

void SidePanels::UpdateAllToggleButtonSprites() {
    const bool visible = ButtonsVisible();
    for (const engine::Handle<engine::Button>* button :
         {&statsToggleButton, &pcButton, &bedButton, &foodButton, &inventoryButton, &inventoryCloseButton,
          &cameraButton, &settingsButton, &inboxButton, &calendarButton, &feedbackButton}) {
        if (*button) (*button)->Owner().SetActive(visible);
    }
    // The stats panel decides the picture, and the money panel stands in only when there is no
    // stats panel.
    const bool statsShown = statsPanel ? Active(statsPanel) : Active(moneyPanel);
    SetPicture(statsToggleButton.Get(), statsOnSprite, statsOffSprite, statsShown);
    SetPicture(cameraButton.Get(), cameraModeOnSprite, cameraModeOffSprite, CameraFollow::CameraModeActive());
    SetPicture(pcButton.Get(), pcOnSprite, pcOffSprite, IsFurnitureActive("PC"));
    SetPicture(bedButton.Get(), bedOnSprite, bedOffSprite, IsFurnitureActive("Bed"));
    ApplyPresentRule(foodButton.Get(), "Refrigerator", foodOnSprite, foodOffSprite);
    ApplyPresentRule(inventoryButton.Get(), "Cupboard", inventoryOnSprite, inventoryOffSprite);
}

void SidePanels::SetPicture(engine::Button* button, const engine::SpritePtr& on, const engine::SpritePtr& off,
                            bool state) {
    if (!button) return;
    const engine::SpritePtr& sprite = state ? on : off;
    // A missing sprite leaves the button's present picture in place rather than blanking it.
    if (!sprite) return;
    // The button takes its target picture only at its own creation, which may come after this one's.
    engine::Image* image = button->TargetImage();
    if (!image) image = button->Owner().GetComponent<engine::Image>();
    if (image) image->sprite = sprite;
}

// Furniture that is absent from the room locks its button; furniture that is present unlocks it
// and gives the usual on or off picture.
void SidePanels::ApplyPresentRule(engine::Button* button, const std::string& tag, const engine::SpritePtr& on,
                                  const engine::SpritePtr& off) {
    if (!button) return;
    if (Owner().GetWorld().FindWithTag(tag)) {
        button->interactable = true;
        SetPicture(button, on, off, IsFurnitureActive(tag));
        return;
    }
    button->interactable = false;
    // The state is fixed to true so that the first sprite is used: the empty picture, or the off
    // picture when no empty one is set.
    SetPicture(button, emptyButtonSprite ? emptyButtonSprite : off, off, true);
}

// Furniture is active when the player is interacting with it now or lists it among the arrived.
// Only the object the tag search returns is compared, and without a player nothing is active.
bool SidePanels::IsFurnitureActive(const std::string& tag) const {
    PlayerMovement* player = PlayerMovement::Instance.Get();
    if (!player) return false;
    engine::SceneObject* o = Owner().GetWorld().FindWithTag(tag);
    IFurnitureInteraction* f = o ? o->GetComponent<IFurnitureInteraction>() : nullptr;
    if (!f) return false;
    if (player->GetCurrentInteractingFurniture() == f) return true;
    const std::vector<PlayerMovement::FurnitureRef>& arrived = player->GetArrivedFurniture();
    return std::any_of(arrived.begin(), arrived.end(),
                       [f](const PlayerMovement::FurnitureRef& r) { return r.Is(f); });
}

void SidePanels::ToggleFurnitureByTag(const std::string& tag) {
    // Presses do nothing while the game loads or the camera mode is on.
    if (GameManager::Loading() || CameraFollow::CameraModeActive()) return;
    PlayerMovement* player = PlayerMovement::Instance.Get();
    engine::SceneObject* o = Owner().GetWorld().FindWithTag(tag);
    IFurnitureInteraction* f = o ? o->GetComponent<IFurnitureInteraction>() : nullptr;
    if (!player || !f) return;
    player->ToggleFurniture(f);
    UpdateAllToggleButtonSprites();
}

void SidePanels::ToggleCameraMode() {
    if (CameraFollow* camera = CameraFollow::Instance.Get()) camera->ToggleCameraMode();
    UpdateAllToggleButtonSprites();
}

void SidePanels::ToggleStatsPanel() {
    // Both panels follow one value. With stats hidden and money shown, the result is true and both
    // end up visible; with neither panel set, it is always true.
    const bool shown = statsPanel ? !Active(statsPanel) : moneyPanel ? !Active(moneyPanel) : true;
    SetActive(statsPanel, shown);
    SetActive(moneyPanel, shown);
    // OnCreate reads this choice back, so it outranks the scene's own setting next time.
    StoredMark::Write(StatsKey, shown);
    UpdateAllToggleButtonSprites();
}

// The inventory button does not call this; it toggles the cupboard through the player.
void SidePanels::OpenInventoryPanel() {
    SetActive(inventoryPanel, true);
    UpdateAllToggleButtonSprites();
}

void SidePanels::CloseInventoryPanel() {
    SetActive(inventoryPanel, false);
    UpdateAllToggleButtonSprites();
}
