#pragma once
// Turns SDL's mouse, finger and keyboard events into our input events: window pixels with the origin
// at the bottom left.
union SDL_Event;
struct SDL_Window;

namespace engine {

class SdlInput {
public:
    // Tells the input state which devices the machine has; call once the window exists.
    static void Start(SDL_Window* window);
    static void Forward(const SDL_Event& event, SDL_Window* window);
};

} // namespace engine
