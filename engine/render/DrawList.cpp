/*
 * Records drawing calls as commands in call order, so a frame can be compared with another before
 * anything is painted. BeginFrame empties the list but keeps the size from SetSize, the draw and
 * clip calls append to it, and ReplayOn issues them again on a real backend. Vertices of all
 * triangle commands share one array, in which each command owns a range.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void DrawList::BeginFrame(Color clear) {
    clear_ = clear;
    commands_.clear();
    vertices_.clear();
}

void DrawList::DrawTexture(const Texture& texture, IntRect source, FRect dest, Color tint, BlendMode blend,
                           bool flipX) {
    Command c;
    c.kind = Kind::Picture;
    c.blend = blend;
    c.flipX = flipX;
    c.texture = &texture;
    // Id and version are copied at the time of the call, so comparing lists does not follow the
    // pointer, which an older list may hold longer than the texture lives.
    c.textureId = texture.Id();
    c.textureVersion = texture.Version();
    c.source = source;
    c.rect = dest;
    c.color = tint;
    commands_.push_back(c);
}

void DrawList::FillRect(FRect dest, Color color, BlendMode blend) {
    Command c;
    c.kind = Kind::Fill;
    c.blend = blend;
    c.rect = dest;
    c.color = color;
    commands_.push_back(c);
}

void DrawList::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, BlendMode blend) {
    Command c;
    c.kind = Kind::Triangles;
    c.blend = blend;
    if (texture) {
        c.texture = texture;
        c.textureId = texture->Id();
        c.textureVersion = texture->Version();
    }
    // An offset rather than a pointer, since the shared array may move when it grows. Two calls
    // with 3 and 6 vertices get the ranges 0 to 2 and 3 to 8.
    c.firstVertex = vertices_.size();
    c.vertexCount = vertices.size();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    commands_.push_back(c);
}

void DrawList::SetClip(const FRect* clip) {
    Command c;
    c.kind = clip ? Kind::Clip : Kind::NoClip;
    if (clip) c.rect = *clip;
    commands_.push_back(c);
}

void DrawList::ReplayOn(RenderBackend& out) const {
    out.BeginFrame(clear_);
    // One buffer reused for every triangle command, because the backend takes a whole vector and
    // not a range.
    std::vector<Vertex> triangles;
    for (const Command& c : commands_) {
        switch (c.kind) {
        case Kind::Picture:
            out.DrawTexture(*c.texture, c.source, c.rect, c.color, c.blend, c.flipX);
            break;
        case Kind::Fill:
            out.FillRect(c.rect, c.color, c.blend);
            break;
        case Kind::Triangles: {
            const auto first = vertices_.begin() + static_cast<std::ptrdiff_t>(c.firstVertex);
            triangles.assign(first, first + static_cast<std::ptrdiff_t>(c.vertexCount));
            out.DrawTriangles(c.texture, triangles, c.blend);
            break;
        }
        case Kind::Clip:
            out.SetClip(&c.rect);
            break;
        case Kind::NoClip:
            out.SetClip(nullptr);
            break;
        }
    }
    out.SetClip(nullptr);
}

// firstVertex is left out: with the same vertex counts in all earlier commands, the offsets are
// equal too. The vertices themselves are compared in operator==.
bool DrawList::Command::SameAs(const Command& o) const {
    return kind == o.kind && blend == o.blend && flipX == o.flipX && textureId == o.textureId &&
           textureVersion == o.textureVersion && source == o.source && rect == o.rect && color == o.color &&
           vertexCount == o.vertexCount;
}

bool DrawList::operator==(const DrawList& o) const {
    if (width_ != o.width_ || height_ != o.height_ || clear_ != o.clear_ ||
        commands_.size() != o.commands_.size() || vertices_ != o.vertices_)
        return false;
    for (std::size_t i = 0; i < commands_.size(); ++i)
        if (!commands_[i].SameAs(o.commands_[i])) return false;
    return true;
}

} // namespace engine
