/*
 * Gives the shop's pages one palette and one set of builders. Each builder creates an object under
 * the given parent and returns the part a caller goes on to wire or adjust. The pointed-to engine
 * types are only forward declared, while the colours, vectors and the default alignment need their
 * full headers.
 */
#pragma once
// Small builders the shop's pages share: placed rectangles, texts, buttons and pictures, in the computer's
// window style.
#include <string>

#include "engine/core/Vec.h"
#include "engine/ui/Label.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class World;
} // namespace engine

namespace scenes::shopui {

inline constexpr engine::Color Ink{0.95f, 0.96f, 0.99f, 1};
inline constexpr engine::Color Muted{0.68f, 0.70f, 0.80f, 1};
inline constexpr engine::Color CardFace{0.20f, 0.19f, 0.27f, 1};
inline constexpr engine::Color BuyFace{0.98f, 0.70f, 0.20f, 1};
// Light enough for the buttons' dark captions.
inline constexpr engine::Color AdFace{0.45f, 0.70f, 1.0f, 1};
inline constexpr engine::Color Owned{0.45f, 0.85f, 0.50f, 1};
// MakeButton uses this for every caption, so a face colour passed to it has to be light.
inline constexpr engine::Color ButtonInk{0.14f, 0.12f, 0.18f, 1};

engine::SceneObject* Placed(engine::World& w, engine::SceneObject* parent, const std::string& name,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// Wrapping is switched off, so a long text stays on one line and the box has to be wide enough.
engine::Label* Text(engine::World& w, engine::SceneObject* parent, const std::string& name,
                    const std::string& text, float size, engine::Vec2 anchor, engine::Vec2 position,
                    engine::Vec2 box, engine::Color color = Ink, bool bold = true,
                    engine::TextAlign align = engine::TextAlign::Center);
engine::Button* MakeButton(engine::World& w, engine::SceneObject* parent, const std::string& name,
                           const std::string& caption, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size, engine::Color face);
// Anchored to the parent's middle: position {0, 0} centres the card.
engine::Image* Card(engine::World& w, engine::SceneObject* parent, const std::string& name,
                    engine::Vec2 position, engine::Vec2 size);
// A picture fitted inside box, keeping its proportions.
engine::Image* FittedPicture(engine::World& w, engine::SceneObject* parent, const std::string& name,
                             const std::string& art, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 box);

} // namespace scenes::shopui
