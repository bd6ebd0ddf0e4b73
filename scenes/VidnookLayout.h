#pragma once
// The layout pieces every page of the video app is built from: colours, sizes, rectangles placed from the
// parent's top-left, labels, images, bars and pages that hide by their group.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/art/ArtLibrary.h"
#include "scenes/art/Palette.h"

namespace scenes::vidnooklayout {

using engine::Color;
using engine::TextAlign;
using engine::Vec2;

// Layout units of the window's content panel (1552 x 832 on the reference canvas).
constexpr float TabHeight = 64.0f;
constexpr float TabWidth = 280.0f;
constexpr float CardGap = 24.0f;
constexpr float CardPadding = 28.0f;
constexpr float HeaderHeight = 96.0f;

inline engine::SceneObject* AddRect(engine::World& w, engine::SceneObject* parent, const std::string& name) {
    engine::SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<engine::RectTransform>();
    return o;
}
inline engine::RectTransform* RectOf(engine::SceneObject* o) {
    return o->GetOrAddComponent<engine::RectTransform>();
}
inline engine::RectTransform* RectOf(engine::SceneObject& o) {
    return RectOf(&o);
}

// Fixed size with its top-left corner at (x, y) from the parent's top-left (y grows downward).
inline void PlaceTopLeft(engine::SceneObject* o, float x, float y, float width, float height) {
    RectOf(o)->Place({0, 1}, {x, -y}, {width, height});
}

// A row across the parent at y from its top (y grows downward), inset from both sides, so it follows the
// card's width wherever the page is placed.
inline void PlaceRow(engine::SceneObject* o, float left, float y, float height, float right) {
    engine::RectTransform* t = RectOf(o);
    t->anchorMin = {0, 1};
    t->anchorMax = {1, 1};
    t->pivot = {0, 1};
    t->anchoredPosition = {left, -y};
    t->sizeDelta = {-(left + right), height};
}

// Right of a statistics card's icon, centred at y above the card's middle, up to the card's right edge.
inline void PlaceBesideIcon(engine::SceneObject& o, float y, float height) {
    engine::RectTransform* t = RectOf(o);
    t->anchorMin = {0, 0.5f};
    t->anchorMax = {1, 0.5f};
    t->pivot = {0, 0.5f};
    t->anchoredPosition = {204, y};
    t->sizeDelta = {-204 - CardPadding, height};
}

// One cell of a columns x rows grid over the whole parent, with half a gap on every side.
inline void PlaceCell(engine::SceneObject* o, int index, int columns, int rows) {
    engine::RectTransform* t = RectOf(o);
    const int col = index % columns;
    const int row = index / columns;
    t->anchorMin = {static_cast<float>(col) / columns, 1.0f - static_cast<float>(row + 1) / rows};
    t->anchorMax = {static_cast<float>(col + 1) / columns, 1.0f - static_cast<float>(row) / rows};
    t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = {};
    t->sizeDelta = {-CardGap, -CardGap};
}

inline engine::Image* AddImage(engine::SceneObject* o, const std::string& sprite,
                               Color color = Color::White()) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = ArtLibrary::Get(sprite);
    image->sliced = image->sprite && image->sprite->borderLeft > 0;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

inline engine::Label* AddLabel(engine::World& w, engine::SceneObject* parent, const std::string& name,
                               const std::string& text, float size, Color color = palette::TextMain,
                               bool bold = false, TextAlign align = TextAlign::Left) {
    engine::SceneObject* o = AddRect(w, parent, name);
    auto* label = o->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->alignment = align;
    label->raycastTarget = false;
    return label;
}

// A round button with a one-character caption, at the card's top-right corner.
// A stream's colour dark enough for white text on it.
inline Color Deeper(Color c) {
    return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a};
}

inline engine::Button* AddRoundButton(engine::World& w, engine::SceneObject* card, const std::string& name,
                                      const std::string& caption, Color color) {
    engine::SceneObject* o = AddRect(w, card, name);
    RectOf(o)->Place({1, 1}, {-20, -18}, {60, 60});
    AddImage(o, "vid_round_button", color)->raycastTarget = true;
    auto* button = o->AddComponent<engine::Button>();
    RectOf(AddLabel(w, o, "Text", caption, 40, palette::TextMain, true, TextAlign::Center)->Owner())
        ->Stretch();
    return button;
}

// A bar: a dark track and a fill that grows from the left.
inline engine::Image* AddFillBar(engine::World& w, engine::SceneObject* parent, float left, float y,
                                 float right, Color color) {
    engine::SceneObject* track = AddRect(w, parent, "ProgressTrack");
    PlaceRow(track, left, y, 32, right);
    AddImage(track, "vid_bar_track");
    engine::SceneObject* fill = AddRect(w, track, "ProgressBar");
    RectOf(fill)->Stretch(4, 4, 4, 4);
    engine::Image* image = AddImage(fill, "vid_bar_fill", color);
    image->sliced = true;
    image->fillMethod = engine::FillMethod::Horizontal;
    image->fillAmount = 0.0f;
    return image;
}

inline engine::SceneObject* AddPage(engine::World& w, engine::SceneObject* parent, const std::string& name) {
    engine::SceneObject* page = AddRect(w, parent, name);
    RectOf(page)->Stretch();
    page->AddComponent<engine::CanvasGroup>();
    return page;
}

inline void SetPageShown(engine::CanvasGroup& group, bool shown) {
    group.alpha = shown ? 1.0f : 0.0f;
    group.interactable = shown;
    group.blocksRaycasts = shown;
}

} // namespace scenes::vidnooklayout
