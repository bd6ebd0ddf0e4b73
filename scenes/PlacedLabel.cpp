/*
 * Creates a text object in a fixed box with the room's common look and returns its label, so that
 * callers can still change the colour.
 */
#include "scenes/PlacedLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

// The anchor, position and box are all Vec2, so the compiler will not notice swapped arguments.
engine::Label* PlacedLabel(engine::World& w, engine::SceneObject* parent, const std::string& name,
                           const std::string& text, float size, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 box) {
    engine::SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<engine::RectTransform>()->Place(anchor, position, box);
    auto* label = o->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = size;
    label->bold = true;
    label->alignment = engine::TextAlign::Center;
    label->raycastTarget = false;
    return label;
}

} // namespace scenes
