/*
 * Puts an Image and a Button on one new object and a Label on its child, then hands the Button
 * back with no click binding, which is left to the caller.
 */
#include "scenes/CloseButtonLook.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/art/ArtLibrary.h"
#include "scenes/art/Palette.h"

namespace scenes {

engine::Button* AddCloseButton(engine::World& w, engine::SceneObject* parent, const std::string& name,
                               engine::Vec2 anchor, engine::Vec2 position, float size) {
    engine::SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<engine::RectTransform>()->Place(anchor, position, {size, size});
    auto* disc = o->AddComponent<engine::Image>();
    disc->sprite = ArtLibrary::Get(CloseButtonArt);
    disc->color = palette::CloseRed;
    disc->raycastTarget = true;
    auto* button = o->AddComponent<engine::Button>();

    engine::SceneObject* text = w.CreateObject("Text", o);
    text->GetOrAddComponent<engine::RectTransform>()->Stretch();
    auto* cross = text->AddComponent<engine::Label>();
    cross->text = CloseButtonGlyph;
    // The cross scales with the disc: a size of 88 gives a font size of 63.36.
    cross->fontSize = size * 0.72f;
    cross->alignment = engine::TextAlign::Center;
    cross->color = {1, 1, 1, 1};
    cross->bold = true;
    cross->wrap = false;
    // The disc is the pointer target, so the cross must not take taps itself.
    cross->raycastTarget = false;
    return button;
}

} // namespace scenes
