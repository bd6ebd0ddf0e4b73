#pragma once
// The renderer's backend on SDL_Renderer: either a window's renderer (drawing straight to the window; a
// frame can be read back until it is shown) or a software renderer on a memory surface, which needs no
// video driver at all. Everything is kept in the native ARGB8888 format, pictures are drawn 1:1 from
// copies made at their on-screen size with their tint in them, plain pictures become filled rectangles and
// opaque ones (or opaque parts, like a panel's middle) are copied rather than blended: the paths on which
// SDL's software blitters are fast (a tinted blit is ten times slower than a plain one).
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class SdlRenderBackend : public RenderBackend, private Texture::ReleaseWatcher {
public:
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height);
    // The window and renderer stay owned by the caller.
    static std::unique_ptr<SdlRenderBackend> CreateForWindow(SDL_Window* window, SDL_Renderer* renderer);
    ~SdlRenderBackend() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void UpdateSize() override;
    void BeginFrame(Color clear) override;
    void DrawTexture(const Texture& texture, IntRect source, FRect dest, Color tint, BlendMode blend,
                     bool flipX) override;
    void FillRect(FRect dest, Color color, BlendMode blend) override;
    void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, BlendMode blend) override;
    void SetClip(const FRect* clip) override;
    bool ReadPixels(Texture& out) override;
    bool SavePng(const std::string& path) override;
    // Shows the frame drawn since the last one shown; with none drawn the window keeps what it shows.
    void EndFrame() override;
    bool HoldsPicture() const override { return !shown_; }
    // Whether the last EndFrame showed a new frame.
    bool PresentedLastFrame() const { return presented_; }

    // Uploads of whole pictures, and copies made at an on-screen size.
    std::size_t CachedTextureCount() const { return cache_.size(); }
    std::size_t ScaledCopyCount() const { return scaled_.size(); }
    // Pictures of the frame so far copied as opaque, and blended.
    int CopiedThisFrame() const { return copied_; }
    int BlendedThisFrame() const { return blended_; }

private:
    SdlRenderBackend();
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
    };
    struct ScaledKey {
        std::uint64_t id;
        int sx, sy, sw, sh, w, h;
        bool flip;
        std::uint32_t tint; // RGBA bytes, multiplied into the copy
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
        std::uint64_t lastFrame = 0;
        bool opaque = false;
    };
    void OnTextureReleased(std::uint64_t id) override;
    void FreeReleased();
    SDL_Texture* Prepare(const Texture& texture);
    const Scaled* ScaledCopy(const Texture& texture, const IntRect& source, int w, int h, bool flipX,
                             Rgba8 tint);
    // Whether the picture at this size was drawn with this tint last time too.
    bool SteadyTint(const Texture& texture, const IntRect& source, int w, int h, bool flipX, Rgba8 tint);
    void EvictScaled();
    // Does the frame's clear unless what is about to be drawn hides all of it.
    void ClearUnless(const SDL_Rect* opaqueCover);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr; // off-screen only
    bool ownsRenderer_ = false;
    // Only SDL's own software blitters pay for scaling; a GPU scales for free, and more exactly.
    bool keepScaledCopies_ = true;
    bool shown_ = false;
    bool begun_ = false;
    bool presented_ = false;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t frame_ = 0;
    Color clear_;
    bool clearPending_ = false;
    int copied_ = 0;
    int blended_ = 0;
    std::unordered_map<std::uint64_t, Upload> cache_;
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
    // The tint each picture (at a size) was last drawn with: one that keeps changing, a fading panel or
    // a walking character's light, is applied as it is drawn rather than copied anew every frame.
    std::unordered_map<ScaledKey, std::uint32_t, ScaledKeyHash> lastTint_;
    std::size_t scaledBytes_ = 0;
    std::vector<std::uint32_t> scratch_;
    // Textures released since the last frame, possibly from other threads.
    std::mutex releasedGuard_;
    std::vector<std::uint64_t> released_;
};

} // namespace engine
