#pragma once
// The size of the picture the game draws into, in pixels. The renderer keeps it current each frame;
// tests without a renderer set it themselves.
namespace engine {

class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static void SetSize(int width, int height);

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

} // namespace engine
