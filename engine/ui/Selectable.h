#pragma once
// Base of the controls: interactable only when it and every group above it are, and tints its target
// graphic to look normal, hovered, pressed or disabled.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

struct ControlTints {
    Color normal = Color::White();
    Color highlighted{0.92f, 0.92f, 0.92f, 1.0f};
    Color pressed{0.72f, 0.72f, 0.72f, 1.0f};
    Color disabled{0.6f, 0.6f, 0.6f, 0.55f};
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;
    ControlTints tints;

    void OnCreate() override;
    void OnAfterFrame() override;
    void OnDisable() override;

    // The control and every group above it are interactive.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    // The event system's selection (keyboard focus) moved onto or off this control.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    bool pressed_ = false;
    bool hovered_ = false;
};

} // namespace engine
