/*
 * Stores pixels as RGBA bytes and answers questions about them that let drawing take a cheaper
 * path. Whole-picture answers are cached against the version number, which Fill raises itself,
 * while single-pixel writers leave that to their caller. Textures marked as uploaded report their
 * id to the registered watchers when they are destroyed. The watcher list is shared by all
 * textures and guarded by one mutex.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

#include "engine/render/Sprite.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};

// Never destroyed: textures in static caches are released after every other static is gone.
std::mutex& WatchGuard() {
    static auto* m = new std::mutex;
    return *m;
}

std::vector<Texture::ReleaseWatcher*>& Watchers() {
    static auto* list = new std::vector<Texture::ReleaseWatcher*>;
    return *list;
}

std::uint8_t ToByte(float v) {
    // Rounds to the nearest byte, so 0.5 becomes 127.5 and then 128; clamping first keeps the cast
    // in range.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

Rgba8 Rgba8::From(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color Rgba8::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Texture::Texture(int width, int height, Color fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), id_(nextTextureId++),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4) {
    Fill(fill);
}

Texture::~Texture() {
    if (!uploaded_) return;
    // The lock is held during the callbacks, so a watcher must not create a deadlock by calling
    // Watch or Unwatch from OnTextureReleased.
    std::lock_guard lock(WatchGuard());
    for (ReleaseWatcher* w : Watchers())
        w->OnTextureReleased(id_);
}

void Texture::Watch(ReleaseWatcher* watcher) {
    std::lock_guard lock(WatchGuard());
    Watchers().push_back(watcher);
}

void Texture::Unwatch(ReleaseWatcher* watcher) {
    std::lock_guard lock(WatchGuard());
    std::erase(Watchers(), watcher);
}

void Texture::Classify() const {
    // Versions start at 1 and this field at 0, so the first question scans the pixels.
    if (classifiedVersion_ == version_) return;
    classifiedVersion_ = version_;
    opaque_ = true;
    plain_ = true;
    const std::uint8_t* p = pixels_.data();
    // Stops early once both answers are no.
    for (std::size_t i = 0; i < pixels_.size() && (opaque_ || plain_); i += 4) {
        if (p[i + 3] != 255) opaque_ = false;
        if (plain_ && std::memcmp(p + i, p, 4) != 0) plain_ = false;
    }
}

bool Texture::IsOpaque() const {
    Classify();
    return opaque_;
}

bool Texture::IsOpaqueIn(const IntRect& r) const {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.w, width_), y1 = std::min(r.y + r.h, height_);
    // Also catches regions lying wholly outside the picture, whose clipped edges cross.
    if (x1 <= x0 || y1 <= y0) return false;
    if (IsOpaque()) return true;
    for (int y = y0; y < y1; ++y) {
        // Points at the alpha byte of the row's first pixel, hence the + 3.
        const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x0) * 4 + 3];
        for (int x = x0; x < x1; ++x, p += 4)
            if (*p != 255) return false;
    }
    return true;
}

bool Texture::IsPlain(Rgba8* colour) const {
    Classify();
    if (plain_ && colour) *colour = {pixels_[0], pixels_[1], pixels_[2], pixels_[3]};
    return plain_;
}

Rgba8 Texture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Leaves the version alone so many writes can share one MarkChanged; until that call, the cached
// answers and the version describe the earlier pixels.
void Texture::SetPixel(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Texture::BlendPixel(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (sa <= 0.0f) return;
    const Color d = Pixel(x, y).ToColor();
    const float oa = sa + d.a * (1.0f - sa);
    if (oa <= 0.0f) return;
    // Colours are stored unmultiplied, so the weighted sum is divided by the resulting alpha.
    // White at coverage 0.5 over opaque black gives sa 0.5, oa 1 and a channel of 0.5, stored as
    // 128.
    auto mix = [&](float s, float dc) { return (s * sa + dc * d.a * (1.0f - sa)) / oa; };
    SetPixel(x, y, Rgba8::From({mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), oa}));
}

void Texture::Fill(Color c) {
    const Rgba8 p = Rgba8::From(c);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = p.r;
        pixels_[i + 1] = p.g;
        pixels_[i + 2] = p.b;
        pixels_[i + 3] = p.a;
    }
    MarkChanged();
}

} // namespace engine
