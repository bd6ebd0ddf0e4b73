#pragma once
// The renderer's backend on SDL_Renderer: either a window's renderer (drawing into an off-screen target
// so any frame can be read back) or a software renderer on a memory surface, which needs no video
// driver at all.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRenderBackend : public RenderBackend {
public:
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height);
    // The window and renderer stay owned by the caller.
    static std::unique_ptr<SdlRenderBackend> CreateForWindow(SDL_Window* window, SDL_Renderer* renderer);
    ~SdlRenderBackend() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void BeginFrame(Color clear) override;
    void DrawTexture(const Texture& texture, IntRect source, FRect dest, Color tint, BlendMode blend,
                     bool flipX) override;
    void FillRect(FRect dest, Color color, BlendMode blend) override;
    void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, BlendMode blend) override;
    void SetClip(const FRect* clip) override;
    bool ReadPixels(Texture& out) override;
    bool SavePng(const std::string& path) override;
    void EndFrame() override;

    std::size_t CachedTextureCount() const { return cache_.size(); }

private:
    SdlRenderBackend() = default;
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
        std::uint64_t lastFrame = 0;
    };
    SDL_Texture* Prepare(const Texture& texture);
    void EnsureTarget();
    void EvictUnused();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr; // off-screen only
    SDL_Texture* target_ = nullptr;  // window only
    bool ownsRenderer_ = false;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::uint64_t, Upload> cache_;
};

} // namespace engine
