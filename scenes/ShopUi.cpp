/*
 * Creates the shop's interface pieces as children of a given object. Placed makes the child and
 * sets its rectangle; the other builders go through it, add their own component and return that,
 * so a caller can still adjust it or reach the object through Owner(). Texts, cards and pictures
 * have raycastTarget off, so a caption does not take the press meant for the button under it.
 */
#include "scenes/ShopUi.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/art/ArtLibrary.h"
#include "scenes/art/Palette.h"

namespace scenes::shopui {

using namespace engine;

SceneObject* Placed(World& w, SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size) {
    SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<RectTransform>()->Place(anchor, position, size);
    return o;
}

Label* Text(World& w, SceneObject* parent, const std::string& name, const std::string& text, float size,
            Vec2 anchor, Vec2 position, Vec2 box, Color color, bool bold, TextAlign align) {
    auto* label = Placed(w, parent, name, anchor, position, box)->AddComponent<Label>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->alignment = align;
    label->color = color;
    label->wrap = false;
    label->raycastTarget = false;
    return label;
}

Button* MakeButton(World& w, SceneObject* parent, const std::string& name, const std::string& caption,
                   Vec2 anchor, Vec2 position, Vec2 size, Color face) {
    SceneObject* o = Placed(w, parent, name, anchor, position, size);
    auto* image = o->AddComponent<Image>();
    image->sprite = ArtLibrary::Get("button");
    image->sliced = true;
    image->color = face;
    // The caption's size follows the button's height: a button 74 high gets text of 33.3.
    Label* label =
        Text(w, o, "Caption", caption, size.y * 0.45f, {0.5f, 0.5f}, {0, 0}, size, palette::ButtonInk);
    // Needs no null check, because Placed has already given the caption its RectTransform.
    label->Owner().GetComponent<RectTransform>()->Stretch();
    return o->AddComponent<Button>();
}

Image* Card(World& w, SceneObject* parent, const std::string& name, Vec2 position, Vec2 size) {
    auto* image = Placed(w, parent, name, {0.5f, 0.5f}, position, size)->AddComponent<Image>();
    image->sprite = ArtLibrary::Get("panel");
    image->sliced = true;
    image->color = palette::CardFace;
    image->raycastTarget = false;
    return image;
}

Image* FittedPicture(World& w, SceneObject* parent, const std::string& name, const std::string& art,
                     Vec2 anchor, Vec2 position, Vec2 box) {
    const SpritePtr sprite = ArtLibrary::Get(art);
    // A missing sprite counts as 1x1, which gives an empty square as large as the box allows:
    // 100x100 in a box of 160x100.
    const Vec2 natural = sprite ? sprite->Size() : Vec2{1, 1};
    // The smaller ratio wins, so neither side leaves the box: a 200x100 picture in 160x100 gets
    // min(0.8, 1) and becomes 160x80. Small pictures are enlarged the same way. The floor of 0.01
    // prevents a division by zero.
    const float scale = std::min(box.x / std::max(natural.x, 0.01f), box.y / std::max(natural.y, 0.01f));
    auto* image = Placed(w, parent, name, anchor, position, natural * scale)->AddComponent<Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

} // namespace scenes::shopui
