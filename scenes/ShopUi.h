/*
 * Each builder adds one named child under parent and returns the component it is built around, or
 * the object itself in the case of Placed.
 */
#pragma once
// Small builders the shop's pages share: placed rectangles, texts, buttons and pictures, in the computer's
// window style.
#include <string>

#include "engine/core/Vec.h"
#include "engine/ui/Label.h"
#include "scenes/art/Palette.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class World;
} // namespace engine

namespace scenes::shopui {

engine::SceneObject* Placed(engine::World& w, engine::SceneObject* parent, const std::string& name,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// Stays on one line, since wrapping is turned off, so the box has to be wide enough for the
// longest text it will show.
engine::Label* Text(engine::World& w, engine::SceneObject* parent, const std::string& name,
                    const std::string& text, float size, engine::Vec2 anchor, engine::Vec2 position,
                    engine::Vec2 box, engine::Color color = palette::LightInk, bool bold = true,
                    engine::TextAlign align = engine::TextAlign::Center);
// Comes back without a click handler; the caller binds one to onClick. The face colour tints the
// shared button picture.
engine::Button* MakeButton(engine::World& w, engine::SceneObject* parent, const std::string& name,
                           const std::string& caption, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size, engine::Color face);
// Takes no anchor: position is measured from the parent's centre, so {0, 140} lies 140 above the
// middle.
engine::Image* Card(engine::World& w, engine::SceneObject* parent, const std::string& name,
                    engine::Vec2 position, engine::Vec2 size);
// A picture fitted inside box, keeping its proportions.
engine::Image* FittedPicture(engine::World& w, engine::SceneObject* parent, const std::string& name,
                             const std::string& art, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 box);

} // namespace scenes::shopui
