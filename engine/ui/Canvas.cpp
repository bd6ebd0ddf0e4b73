/*
 * Works out the scale between layout units and screen pixels and draws the interface below a root
 * canvas. CoversScreen may walk the tree first and leave the result in prepared_; DrawLayer then
 * uses that walk once, or makes its own if there is none. Nested canvases do neither.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

void Canvas::OnCreate() {
    Owner().GetOrAddComponent<RectTransform>();
}

float Canvas::ScaleFactor() const {
    // The floor of 1 keeps a zero or negative reference size from dividing by zero or flipping the
    // sign.
    const float w = static_cast<float>(Screen::Width()) / std::max(referenceResolution.x, 1.0f);
    const float h = static_cast<float>(Screen::Height()) / std::max(referenceResolution.y, 1.0f);
    // Blend in log space, so halving one side and doubling the other cancels out.
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // At 3840x1080 against 1920x1080 the ratios are 2 and 1, so an even blend gives 2^0.5, about
    // 1.41.
    return std::exp2(std::log2(w) * (1.0f - t) + std::log2(h) * t);
}

Vec2 Canvas::Size() const {
    const float s = ScaleFactor();
    return {Screen::Width() / s, Screen::Height() / s};
}

bool Canvas::IsRootCanvas() const {
    for (SceneObject* p = Owner().Parent(); p; p = p->Parent()) {
        if (p->GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::RootRect(UiRect& rect, UiMapping& map) const {
    const Vec2 size = Size();
    // The layout origin is the canvas centre, so the offset of half a screen puts the rectangle's
    // minimum corner at pixel 0, 0.
    rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    const float s = ScaleFactor();
    map.offset = {Screen::Width() * 0.5f, Screen::Height() * 0.5f};
    map.scale = {s, s};
}

bool Canvas::CoversScreen(int width, int height) {
    if (!IsRootCanvas()) return false;
    prepared_ = UiTraversal::Collect(*this);
    hasPrepared_ = true;
    return UiTraversal::Covers(prepared_, {0, 0, static_cast<float>(width), static_cast<float>(height)});
}

void Canvas::DrawLayer(RenderBackend& backend) {
    // A canvas inside another draws as part of it.
    if (!IsRootCanvas()) return;
    if (!hasPrepared_) prepared_ = UiTraversal::Collect(*this);
    // Cleared so that the next draw cannot reuse this walk after the tree has changed.
    hasPrepared_ = false;
    UiTraversal::Draw(prepared_, backend);
    prepared_.clear();
}

} // namespace engine
