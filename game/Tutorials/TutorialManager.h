#pragma once
// The first-run tutorial: on a record that has not seen it, an intro (the screen fades in from black, a
// line of the character's mood is typed and fades, the character gets out of bed), then three hints in
// turn: walk with the hold buttons, go to the computer desk, and a moment on the computer's screen.
// While a phase or a change between phases runs, the room, the computer and the side panels read the
// four flags below (through IRoomTutorial) and hold the player back; the listed buttons are locked.
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/House/IRoomTutorial.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class SceneObject;
} // namespace engine

class TutorialManager : public engine::Component, public IRoomTutorial {
public:
    static constexpr const char* introLine = "Another damn day...";

    // Intro
    engine::Handle<engine::Image> fadeImage;
    engine::Handle<engine::Label> moodText;
    // Walk phase
    engine::Handle<engine::SceneObject> walkTutorialPanel;
    engine::Handle<engine::Image> cursorImage;
    // PC phase
    engine::Handle<engine::SceneObject> pcTutorialPanel;
    engine::Handle<engine::SceneObject> inPcTutorialPanel;

    float fadeDuration = 2.0f;
    float typingSpeed = 0.05f;       // seconds per character
    float cursorBreathSpeed = 1.5f;  // radians per second
    float cursorBreathScale = 0.15f; // relative scale
    float walkPanelFadeInDuration = 0.5f;
    float walkPanelFadeOutDuration = 0.5f;
    float pcPanelFadeInDuration = 0.5f;
    float pcPanelFadeOutDuration = 0.5f;
    // How long the in-PC tutorial panel stays fully visible before fading out.
    float inPcPanelDisplayDuration = 1.5f;

    // Buttons to disable during tutorial
    std::array<engine::Handle<engine::Button>, 10> buttonsToDisable;

    bool IsWalkTutorialActive() const override { return walkTutorialActive; }
    bool IsPCTutorialActive() const override { return pcTutorialActive; }
    bool IsInPcTutorialActive() const override { return inPcTutorialActive; }
    bool IsTransitioning() const override { return isTransitioning; }

    void OnGroundClickedDuringWalkTutorial() override;
    void OnPCTutorialComplete() override;
    void CompletePCTutorialIfActive();

    void OnStart() override;
    void OnFrame() override;

private:
    struct Fadable {
        std::function<bool()> isSet;
        std::function<float()> get;
        std::function<void(float)> set;
    };
    static Fadable Of(const engine::Handle<engine::CanvasGroup>& group);
    static Fadable Of(const engine::Handle<engine::Image>& image);
    static Fadable Of(const engine::Handle<engine::Label>& label);

    bool AnyFlagRaised() const;
    void SetButtonsInteractable(bool interactable);
    void ShowHoldButtons(bool visible);
    void PreparePanel(const engine::Handle<engine::SceneObject>& panel,
                      engine::Handle<engine::CanvasGroup>& group);

    engine::Routine PlayIntro();
    engine::Routine TypeText();
    void DepartPlayerFromBed();
    engine::Routine WaitAndFadeOutWalkPanel();
    engine::Routine ShowInPcTutorialPanel();
    engine::Routine ShowPanel(engine::Handle<engine::SceneObject> panel,
                              engine::Handle<engine::CanvasGroup> group, float duration);
    engine::Routine HidePanel(engine::Handle<engine::SceneObject> panel,
                              engine::Handle<engine::CanvasGroup> group, float duration);
    engine::Routine Fade(Fadable target, float end, float duration);

    engine::Handle<engine::CanvasGroup> walkGroup;
    engine::Handle<engine::CanvasGroup> pcGroup;
    engine::Handle<engine::CanvasGroup> inPcGroup;
    bool cursorBreathing = false;
    bool walkTutorialActive = false;
    bool pcTutorialActive = false;
    bool inPcTutorialActive = false;
    bool isTransitioning = false;
};
