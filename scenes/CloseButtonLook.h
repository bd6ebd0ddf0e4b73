#pragma once
// Every panel and window closes with the same button: a red disc with a white cross.
#include "engine/core/Vec.h"

namespace scenes {

constexpr engine::Color CloseButtonColor{0.78f, 0.20f, 0.22f, 1};
constexpr const char* CloseButtonArt = "vid_round_button";
constexpr const char* CloseButtonGlyph = "\u00D7";

} // namespace scenes
