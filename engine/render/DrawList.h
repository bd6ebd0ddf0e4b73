#pragma once
// A frame's drawing kept as a list instead of drawn: two lists compare equal when they would paint the
// same picture (the same pictures at the same versions, places, colours, blends and clips, at the same
// size), so a frame that shows nothing new need not be drawn at all. A list is replayed on a real backend
// in the same frame it was made in: it points at the pictures it draws without owning them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class DrawList : public RenderBackend {
public:
    // The size the list is drawn at: the screen's, read before drawing starts.
    void SetSize(int width, int height);
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // Starts a new list.
    void BeginFrame(Color clear) override;
    // The same defaults as the base: the renderer draws through a list as it would through a backend.
    void DrawTexture(const Texture& texture, IntRect source, FRect dest, Color tint, BlendMode blend,
                     bool flipX = false) override;
    void FillRect(FRect dest, Color color, BlendMode blend = BlendMode::Alpha) override;
    void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, BlendMode blend) override;
    void SetClip(const FRect* clip) override;
    // A list holds no pixels.
    bool ReadPixels(Texture&) override { return false; }
    bool SavePng(const std::string&) override { return false; }
    void EndFrame() override {}

    // Draws the list on `out` as one frame, from its BeginFrame to its clip cleared at the end.
    void ReplayOn(RenderBackend& out) const;
    std::size_t Size() const { return commands_.size(); }
    bool operator==(const DrawList& other) const;

private:
    enum class Kind : std::uint8_t { Picture, Fill, Triangles, Clip, NoClip };
    struct Command {
        Kind kind = Kind::Fill;
        BlendMode blend = BlendMode::Alpha;
        bool flipX = false;
        // Compared by id and version; the pointer is only for the replay in the same frame.
        const Texture* texture = nullptr;
        std::uint64_t textureId = 0;
        std::uint32_t textureVersion = 0;
        IntRect source;
        FRect rect;
        Color color;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        bool SameAs(const Command& o) const;
    };
    int width_ = 0;
    int height_ = 0;
    Color clear_;
    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
};

} // namespace engine
