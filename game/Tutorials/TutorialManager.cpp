/*
 * Runs the tutorial as a chain of coroutines that hand over to one another through four flags.
 * OnStart plays the intro, or leaves the panels hidden and the controls free when the record has
 * seen it or there is no record. PlayIntro ends in the walk phase; a reported ground click leads
 * on to the PC hint, and the PC completion call to the last panel. OnFrame locks the listed
 * buttons while a flag is up, so a change of phase must not leave a frame with all of them down.
 */
#include "game/Tutorials/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/Data/GameManager.h"
#include "game/Furniture/IFurnitureInteraction.h"
#include "game/House/PlayerMovement.h"

using engine::CanvasGroup;
using engine::Handle;
using engine::Routine;
using engine::SceneObject;

namespace {

SaveData* CurrentRecord() {
    GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->GetCurrentSave() : nullptr;
}

} // namespace

// -- start and every frame ---------------------------------------------------------------------------

void TutorialManager::OnStart() {
    PreparePanel(walkTutorialPanel, walkGroup);
    PreparePanel(pcTutorialPanel, pcGroup);
    PreparePanel(inPcTutorialPanel, inPcGroup);

    const SaveData* record = CurrentRecord();
    ShowHoldButtons(false);
    if (record && !record->HasSeenTutorial) {
        SetButtonsInteractable(false);
        StartRoutine(PlayIntro());
        return;
    }
    if (fadeImage) fadeImage->Owner().SetActive(false);
    if (walkTutorialPanel) walkTutorialPanel->SetActive(false);
    if (pcTutorialPanel) pcTutorialPanel->SetActive(false);
    SetButtonsInteractable(true);
    ShowHoldButtons(true);
}

void TutorialManager::OnFrame() {
    // Written anew each frame, so no phase has to unlock the buttons itself; they come free once
    // the last flag has fallen.
    SetButtonsInteractable(!AnyFlagRaised());
    if (cursorBreathing && cursorImage) {
        // With the default values the scale swings between 0.85 and 1.15, and one breath takes
        // about 4.2 seconds.
        const float s =
            1.0f +
            cursorBreathScale * static_cast<float>(std::sin(engine::Time::SinceStart() * cursorBreathSpeed));
        cursorImage->Owner().SetLocalScale({s, s, 1.0f});
    }
}

bool TutorialManager::AnyFlagRaised() const {
    return walkTutorialActive || pcTutorialActive || inPcTutorialActive || isTransitioning;
}

void TutorialManager::SetButtonsInteractable(bool interactable) {
    for (const Handle<engine::Button>& button : buttonsToDisable)
        if (button) button->interactable = interactable;
}

void TutorialManager::ShowHoldButtons(bool visible) {
    if (PlayerMovement* player = PlayerMovement::Instance.Get()) player->SetMovementButtonsVisible(visible);
}

// Adds a group when the panel has none, so the fades have an alpha to drive. A missing panel
// leaves its group unset, and ShowPanel then has nothing to show.
void TutorialManager::PreparePanel(const Handle<SceneObject>& panel, Handle<CanvasGroup>& group) {
    if (!panel) return;
    panel->SetActive(false);
    CanvasGroup* g = panel->GetOrAddComponent<CanvasGroup>();
    g->alpha = 0.0f;
    group = g;
}

// -- the intro ---------------------------------------------------------------------------------------

Routine TutorialManager::PlayIntro() {
    // Raised before the first wait, so the game is already held while the screen fades in.
    isTransitioning = true;
    co_await Fade(Of(fadeImage), 0.0f, fadeDuration);
    co_await engine::WaitSeconds(0.5);
    co_await TypeText();
    co_await engine::WaitSeconds(2.0);
    co_await Fade(Of(moodText), 0.0f, 1.0f);
    co_await engine::WaitSeconds(1.0);
    DepartPlayerFromBed();
    if (fadeImage) fadeImage->Owner().SetActive(false);
    co_await ShowPanel(walkTutorialPanel, walkGroup, walkPanelFadeInDuration);

    cursorBreathing = true;
    // The walk flag goes up before the transition flag comes down, so the hold passes to the walk
    // phase without a gap.
    walkTutorialActive = true;
    ShowHoldButtons(true);
    isTransitioning = false;

    // Set only here, once the player may walk: a game that ends before this frame plays the intro again.
    if (GameManager* manager = GameManager::Instance.Get()) {
        // Fetched again here instead of being kept across the waits above.
        SaveData* record = manager->GetCurrentSave();
        if (record && !record->HasSeenTutorial) {
            record->HasSeenTutorial = true;
            manager->SaveEverything();
        }
    }
}

Routine TutorialManager::TypeText() {
    // Without a label the line takes its time all the same, so the intro keeps its pace.
    if (moodText) {
        moodText->text.clear();
        moodText->color.a = 1.0f;
    }
    const std::size_t length = std::strlen(introLine);
    for (std::size_t i = 0; i < length; ++i) {
        if (moodText) moodText->text.push_back(introLine[i]);
        co_await engine::WaitSeconds(typingSpeed);
    }
}

// With the bed or nothing as the current piece, the bed hears the departure first and the player
// then leaves the interaction. With neither a bed nor a current piece nothing happens.
void TutorialManager::DepartPlayerFromBed() {
    PlayerMovement* player = PlayerMovement::Instance.Get();
    SceneObject* bedObject = Owner().GetWorld().FindWithTag("Bed");
    IFurnitureInteraction* bed = bedObject ? bedObject->GetComponent<IFurnitureInteraction>() : nullptr;
    // A record older than the tutorial may have left the character at another piece (the desk): that
    // piece must hear the departure, or its light and sound run on.
    IFurnitureInteraction* current = player ? player->GetCurrentInteractingFurniture() : nullptr;
    if (current && current != bed) {
        player->HandleShutdown();
        return;
    }
    if (!bed) return;
    bed->OnPlayerDepart();
    if (player) player->ExitInteraction();
}

// -- the phases --------------------------------------------------------------------------------------

void TutorialManager::OnGroundClickedDuringWalkTutorial() {
    // Runs without a walk panel too: its hide then takes no time, and the walk phase still ends.
    StartRoutine(WaitAndFadeOutWalkPanel());
}

// The walk flag stays up for the second after the click, then the transition flag holds through
// both fades. With the default durations the PC hint is fully shown after 1.0 + 0.5 + 0.5 = 2
// seconds.
Routine TutorialManager::WaitAndFadeOutWalkPanel() {
    co_await engine::WaitSeconds(1.0);
    walkTutorialActive = false;
    isTransitioning = true;
    co_await HidePanel(walkTutorialPanel, walkGroup, walkPanelFadeOutDuration);
    co_await ShowPanel(pcTutorialPanel, pcGroup, pcPanelFadeInDuration);
    // No wait separates this line from the next, so no frame sees both flags down.
    isTransitioning = false;
    pcTutorialActive = true;
}

void TutorialManager::OnPCTutorialComplete() {
    // The flags change before the routine starts: with instant fades the routine clears the transition
    // inside this call, and raising it afterwards would hold the game back for good.
    pcTutorialActive = false;
    isTransitioning = true;
    StartRoutine(ShowInPcTutorialPanel());
}

// For callers that do not know the phase: outside the PC phase it does nothing, whereas
// OnPCTutorialComplete starts the last panel without checking.
void TutorialManager::CompletePCTutorialIfActive() {
    if (pcTutorialActive) OnPCTutorialComplete();
}

// The in-PC flag goes up while the transition still holds and falls after the last fade, so the
// listed buttons stay locked throughout. With the defaults that is 0.5 + 0.5 + 1.5 + 0.5 = 3
// seconds, and the transition flag drops after the first two steps.
Routine TutorialManager::ShowInPcTutorialPanel() {
    co_await HidePanel(pcTutorialPanel, pcGroup, pcPanelFadeOutDuration);
    inPcTutorialActive = true;
    co_await ShowPanel(inPcTutorialPanel, inPcGroup, pcPanelFadeInDuration);
    isTransitioning = false;
    co_await engine::WaitSeconds(inPcPanelDisplayDuration);
    co_await HidePanel(inPcTutorialPanel, inPcGroup, pcPanelFadeOutDuration);
    inPcTutorialActive = false;
}

// -- panels and fades --------------------------------------------------------------------------------

Routine TutorialManager::ShowPanel(Handle<SceneObject> panel, Handle<CanvasGroup> group, float duration) {
    if (!panel || !group) co_return;
    panel->SetActive(true);
    group->alpha = 0.0f;
    co_await Fade(Of(group), 1.0f, duration);
}

// The handles come by value, so the routine keeps its own copies across the waits. Without a group
// the panel is switched off at once.
Routine TutorialManager::HidePanel(Handle<SceneObject> panel, Handle<CanvasGroup> group, float duration) {
    if (!panel) co_return;
    if (group) co_await Fade(Of(group), 0.0f, duration);
    // Checked again, because the panel may have gone while the fade was waiting.
    if (panel) panel->SetActive(false);
}

// Moves the alpha in a straight line from its present value to end: from 0 to 1 over 0.5 seconds,
// t = 0.25 gives 0.5. A duration of 0 skips the loop, and with it the division, and sets the end
// value without waiting a frame.
Routine TutorialManager::Fade(Fadable target, float end, float duration) {
    if (!target.isSet()) co_return;
    const float start = target.get();
    float t = 0.0f;
    while (t < duration) {
        if (!target.isSet()) co_return;
        target.set(start + (end - start) * std::clamp(t / duration, 0.0f, 1.0f));
        t += engine::Time::Delta();
        co_await engine::WaitFrame{};
    }
    // Inside the loop t is below duration, so the exact end value is set only here.
    if (target.isSet()) target.set(end);
}

// The closures hold a copy of the handle, and get and set use it unchecked, so isSet has to be
// asked first, after every wait too.
TutorialManager::Fadable TutorialManager::Of(const Handle<CanvasGroup>& group) {
    return {[group] { return static_cast<bool>(group); }, [group] { return group->alpha; },
            [group](float a) { group->alpha = a; }};
}

TutorialManager::Fadable TutorialManager::Of(const Handle<engine::Image>& image) {
    return {[image] { return static_cast<bool>(image); }, [image] { return image->color.a; },
            [image](float a) { image->color.a = a; }};
}

TutorialManager::Fadable TutorialManager::Of(const Handle<engine::Label>& label) {
    return {[label] { return static_cast<bool>(label); }, [label] { return label->color.a; },
            [label](float a) { label->color.a = a; }};
}
