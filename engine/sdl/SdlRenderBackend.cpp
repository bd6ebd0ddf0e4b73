/*
 * Draws pictures, fills and triangles through an SDL renderer, either a window's or a software one
 * over its own surface. BeginFrame takes the output size, frees what is no longer needed and only
 * notes the clear colour; the first draw, read or EndFrame then settles whether a clear is needed.
 * Pictures come from cache_, one upload per texture, or from scaled_, copies already stretched,
 * flipped and perhaps tinted. Callers measure y from the bottom, SDL from the top, so each drawing
 * method flips it with height_.
 */
#include "engine/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"

namespace engine {

namespace {

// Copies made at an on-screen size are dropped when not drawn for this many frames, or sooner, oldest
// first, once they hold more than this many bytes (a picture in a zooming animation makes one a frame).
constexpr std::uint64_t ScaledKeepFrames = 30;
// 33554432 bytes, enough for nine copies of 1280 by 720 at four bytes a pixel.
constexpr std::size_t ScaledBudgetBytes = 32u << 20;
// Larger copies than this many screens are not worth keeping; SDL scales those on the fly.
constexpr long ScaledMaxScreens = 4;

// Rounds to the nearest byte: 0.5 gives 127.5 and so 128. Values outside 0 to 1 are clamped first,
// as the cast would wrap them.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
    case BlendMode::Additive:
        return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply:
        return SDL_BLENDMODE_MOD;
    default:
        return SDL_BLENDMODE_BLEND;
    }
}

// Our RGBA bytes as native ARGB8888 words, one region of the texture.
void ToArgb(const Texture& t, const IntRect& r, std::vector<std::uint32_t>& out) {
    // out is reused from call to call; the resize makes it exactly w * h words with no padding
    // between rows.
    out.resize(static_cast<std::size_t>(r.w) * r.h);
    const std::uint8_t* data = t.Data();
    for (int y = 0; y < r.h; ++y) {
        // In a texture 10 wide, a region at x 2, y 1 starts at byte (1 * 10 + 2) * 4 = 48.
        const std::uint8_t* p = data + (static_cast<std::size_t>(r.y + y) * t.Width() + r.x) * 4;
        std::uint32_t* o = out.data() + static_cast<std::size_t>(y) * r.w;
        for (int x = 0; x < r.w; ++x, p += 4)
            o[x] =
                (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
}

// Keeps ToArgb from reading beyond the pixels. A region may end exactly at the edge: x 32 with
// width 32 passes in a texture 64 wide, x 33 does not.
bool Inside(const Texture& t, const IntRect& r) {
    return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= t.Width() && r.y + r.h <= t.Height();
}

} // namespace

// The multiply between fields makes their order count, so 64 by 32 and 32 by 64 are mixed
// differently.
std::size_t SdlRenderBackend::ScaledKeyHash::operator()(const ScaledKey& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.id);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.flip ? 1 : 0, static_cast<int>(k.tint)})
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

// From here on Texture reports releases to OnTextureReleased. The factories build the object
// first, so an early return of null runs the destructor, which ends the watch and frees whatever
// was made.
SdlRenderBackend::SdlRenderBackend() {
    Texture::Watch(this);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height) {
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->width_ = std::max(width, 1);
    b->height_ = std::max(height, 1);
    b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, b->width_, b->height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!b->surface_) {
        Log::Error(std::string("[Render] Could not create the off-screen picture: ") + SDL_GetError());
        return nullptr;
    }
    b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
    if (!b->renderer_) {
        Log::Error(std::string("[Render] Could not create the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    // Only this renderer is destroyed with the backend; one passed to CreateForWindow stays the
    // caller's.
    b->ownsRenderer_ = true;
    return b;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(SDL_Window* window,
                                                                    SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->window_ = window;
    b->renderer_ = renderer;
    SDL_RendererInfo info{};
    // A software renderer would stretch a picture on the processor at each draw, so copies pay off
    // there; other window renderers scale on the fly.
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        b->keepScaledCopies_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    b->UpdateSize();
    return b;
}

SdlRenderBackend::~SdlRenderBackend() {
    // The watch ends first, so no release is reported to an object being taken apart. Textures
    // then go before their renderer, which would destroy them itself, and the renderer before the
    // surface it draws into.
    Texture::Unwatch(this);
    for (auto& [id, up] : cache_)
        SDL_DestroyTexture(up.texture);
    for (auto& [key, sc] : scaled_)
        SDL_DestroyTexture(sc.texture);
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderBackend::UpdateSize() {
    // An off-screen picture keeps the size it was created with.
    if (surface_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // At least 1 by 1, also when the query fails and leaves zeros.
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
}

// Only notes the id under the lock. The SDL calls and the map changes wait for FreeReleased in the
// next BeginFrame, so a release on another thread does not touch the renderer.
void SdlRenderBackend::OnTextureReleased(std::uint64_t id) {
    std::lock_guard lock(releasedGuard_);
    released_.push_back(id);
}

void SdlRenderBackend::FreeReleased() {
    std::vector<std::uint64_t> ids;
    {
        // Swapping keeps the lock short; a release that arrives during the clean-up is handled a
        // frame later.
        std::lock_guard lock(releasedGuard_);
        ids.swap(released_);
    }
    if (ids.empty()) return;
    for (std::uint64_t id : ids) {
        if (auto it = cache_.find(id); it != cache_.end()) {
            SDL_DestroyTexture(it->second.texture);
            cache_.erase(it);
        }
    }
    // One texture can have many notes and copies, at different sizes, crops and tints, so both
    // maps are walked whole, and the sorted ids make each test a binary search.
    std::sort(ids.begin(), ids.end());
    std::erase_if(lastTint_,
                  [&](const auto& e) { return std::binary_search(ids.begin(), ids.end(), e.first.id); });
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (std::binary_search(ids.begin(), ids.end(), it->first.id)) {
            SDL_DestroyTexture(it->second.texture);
            // Must match the amount ScaledCopy added for this key, or the budget in EvictScaled
            // drifts.
            scaledBytes_ -= static_cast<std::size_t>(it->first.w) * it->first.h * 4;
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderBackend::EvictScaled() {
    // A picture drawn at ever new sizes (a zoom) leaves a note per size; forgetting them costs one
    // modulated draw each.
    if (lastTint_.size() > 4096) lastTint_.clear();
    // Ages are checked every 30th frame, or at once when over budget. A copy last drawn in frame
    // 30 is exactly 30 frames old in frame 60 and stays; it goes in frame 90.
    if (frame_ % ScaledKeepFrames != 0 && scaledBytes_ <= ScaledBudgetBytes) return;
    auto drop = [&](auto it) {
        SDL_DestroyTexture(it->second.texture);
        scaledBytes_ -= static_cast<std::size_t>(it->first.w) * it->first.h * 4;
        return scaled_.erase(it);
    };
    for (auto it = scaled_.begin(); it != scaled_.end();)
        it = frame_ - it->second.lastFrame > ScaledKeepFrames ? drop(it) : std::next(it);
    // Still too much after the age check: the copy drawn longest ago goes, again and again, until
    // the rest fits.
    while (scaledBytes_ > ScaledBudgetBytes && !scaled_.empty()) {
        auto oldest = std::min_element(scaled_.begin(), scaled_.end(), [](const auto& a, const auto& b) {
            return a.second.lastFrame < b.second.lastFrame;
        });
        drop(oldest);
    }
}

// The order matters: the frame number moves on before EvictScaled measures ages with it, and the
// size is read before any draw flips y with it. The clip left by the last frame is lifted as well.
void SdlRenderBackend::BeginFrame(Color clear) {
    ++frame_;
    shown_ = false;
    copied_ = blended_ = 0;
    begun_ = true;
    UpdateSize();
    FreeReleased();
    EvictScaled();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Cleared when something is drawn that does not cover the whole picture opaquely (a room, a
    // wallpaper, a full-screen app do), or when the frame is read or shown.
    clear_ = clear;
    clearPending_ = true;
}

// Each drawing method calls this before it touches the picture, and only the first call in a frame
// decides. In a picture of 1280 by 720, a cover of 0, 0, 1280, 720 saves the clear and one 1279
// wide does not. Null means that nothing is known to cover the picture, so it is cleared.
void SdlRenderBackend::ClearUnless(const SDL_Rect* opaqueCover) {
    if (!clearPending_) return;
    clearPending_ = false;
    if (opaqueCover && opaqueCover->x <= 0 && opaqueCover->y <= 0 &&
        opaqueCover->x + opaqueCover->w >= width_ && opaqueCover->y + opaqueCover->h >= height_)
        return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear_.r), ToByte(clear_.g), ToByte(clear_.b), 255);
    SDL_RenderClear(renderer_);
}

// Gives the texture's upload, made on first use and filled again when the version has moved on.
// Null when SDL cannot create it.
SDL_Texture* SdlRenderBackend::Prepare(const Texture& texture) {
    Upload& up = cache_[texture.Id()];
    if (!up.texture) {
        up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                       texture.Width(), texture.Height());
        if (!up.texture) {
            // The empty entry is removed, so the next draw tries again.
            cache_.erase(texture.Id());
            return nullptr;
        }
        texture.MarkUploaded();
        up.version = 0;
    }
    if (up.version != texture.Version()) {
        ToArgb(texture, {0, 0, texture.Width(), texture.Height()}, scratch_);
        SDL_UpdateTexture(up.texture, nullptr, scratch_.data(), texture.Width() * 4);
        // The scale mode is set together with the pixels, so it follows the smooth flag as it was
        // at the last upload.
        SDL_SetTextureScaleMode(up.texture, texture.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        up.version = texture.Version();
    }
    return up.texture;
}

// Finds or makes the copy for exactly this crop, size, flip and tint. The pointer reaches into
// scaled_, so it is for use at once, as DrawTexture does, and not for keeping across frames.
const SdlRenderBackend::Scaled* SdlRenderBackend::ScaledCopy(const Texture& texture, const IntRect& source,
                                                             int w, int h, bool flipX, Rgba8 tint) {
    const std::uint32_t tintWord =
        (std::uint32_t{tint.r} << 24) | (std::uint32_t{tint.g} << 16) | (std::uint32_t{tint.b} << 8) | tint.a;
    const ScaledKey key{texture.Id(), source.x, source.y, source.w, source.h, w, h, flipX, tintWord};
    Scaled& sc = scaled_[key];
    // Stamped on a hit too, which is what keeps a copy in use from being evicted.
    sc.lastFrame = frame_;
    // After a change of the texture the same SDL texture is filled again; its size is part of the
    // key, so no bytes are added a second time.
    if (sc.texture && sc.version == texture.Version()) return &sc;
    if (!sc.texture) {
        sc.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!sc.texture) {
            scaled_.erase(key);
            return nullptr;
        }
        scaledBytes_ += static_cast<std::size_t>(w) * h * 4;
        texture.MarkUploaded();
    }
    // The same stretch SDL itself does when it scales a picture, done once instead of on every draw.
    ToArgb(texture, source, scratch_);
    // This surface borrows scratch_, which must not be resized until src is freed.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(scratch_.data(), source.w, source.h, 32,
                                                          source.w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (src && dst) {
        // Without this the blit would blend with the empty target instead of copying colour and
        // alpha as they are.
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        if (w == source.w && h == source.h)
            SDL_BlitSurface(src, nullptr, dst, nullptr);
        else if (texture.smooth)
            SDL_SoftStretchLinear(src, nullptr, dst, nullptr);
        else
            SDL_SoftStretch(src, nullptr, dst, nullptr);
        // The tint as SDL would apply it on each draw (each channel times its factor, over 255), and
        // whether every pixel came out opaque.
        const bool white = tintWord == 0xFFFFFFFFu;
        bool opaque = true;
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
            if (flipX) std::reverse(row, row + w);
            for (int x = 0; x < w; ++x) {
                std::uint32_t p = row[x];
                if (!white) {
                    // Whole-number division cuts the fraction: a red of 200 under a tint of 128
                    // gives 25600 / 255, so 100.
                    const std::uint32_t a = (p >> 24) * tint.a / 255, r = ((p >> 16) & 255) * tint.r / 255,
                                        g = ((p >> 8) & 255) * tint.g / 255, b = (p & 255) * tint.b / 255;
                    p = row[x] = (a << 24) | (r << 16) | (g << 8) | b;
                }
                // A single pixel with alpha 254 is enough to make the whole copy drawn with
                // blending.
                opaque = opaque && (p >> 24) == 255;
            }
        }
        SDL_UpdateTexture(sc.texture, nullptr, dst->pixels, dst->pitch);
        sc.version = texture.Version();
        sc.opaque = opaque;
    }
    if (src) SDL_FreeSurface(src);
    if (dst) SDL_FreeSurface(dst);
    return &sc;
}

// Tells whether a tint is worth baking into a copy: true when the last tinted draw of the same
// piece at the same size had the same tint. Tints A, A, B, B answer false, true, false, true. A
// fade changes its tint on each draw, stays false, and so does not leave a copy per step.
bool SdlRenderBackend::SteadyTint(const Texture& texture, const IntRect& source, int w, int h, bool flipX,
                                  Rgba8 tint) {
    if (tint == Rgba8{255, 255, 255, 255}) return true;
    const std::uint32_t word =
        (std::uint32_t{tint.r} << 24) | (std::uint32_t{tint.g} << 16) | (std::uint32_t{tint.b} << 8) | tint.a;
    // The tint field of the key is 0 here, so all tints of one piece share a single note.
    const auto [it, added] =
        lastTint_.try_emplace({texture.Id(), source.x, source.y, source.w, source.h, w, h, flipX, 0}, word);
    const bool steady = !added && it->second == word;
    it->second = word;
    return steady;
}

// Takes the cheapest way that gives the right picture: a fill for a plain texture, the upload
// itself at 1:1, a copy with a steady tint baked in, an untinted copy modulated on each draw, and
// last the upload stretched by SDL. A copy that cannot be made falls through to the next way.
void SdlRenderBackend::DrawTexture(const Texture& texture, IntRect source, FRect dest, Color tint,
                                   BlendMode blend, bool flipX) {
    // Multiply takes no notice of alpha, so a tint with alpha 0 still changes the picture there.
    if (dest.w <= 0 || dest.h <= 0 || (tint.a <= 0.0f && blend != BlendMode::Multiply)) return;
    if (!Inside(texture, source)) return;
    Rgba8 plain;
    // With one colour throughout, crop, scale and flip make no difference.
    if (blend != BlendMode::Multiply && texture.IsPlain(&plain)) {
        const Color p = plain.ToColor();
        FillRect(dest, {p.r * tint.r, p.g * tint.g, p.b * tint.b, p.a * tint.a}, blend);
        return;
    }
    // With a height of 720, a picture at y 100 and 50 high starts at 720 - 100 - 50 = 570 from the
    // top.
    const SDL_FRect dst{dest.x, height_ - dest.y - dest.h, dest.w, dest.h};
    // Whole pixels, cut the way SDL cuts a float rectangle.
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (w <= 0 || h <= 0) return;
    // In a picture of 1280 by 720 the limit is 4 * 921600 = 3686400 pixels.
    const bool fits = static_cast<long>(w) * h <= ScaledMaxScreens * width_ * height_;
    const Rgba8 mod{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    const bool white = mod == Rgba8{255, 255, 255, 255};
    const bool whole = source == IntRect{0, 0, texture.Width(), texture.Height()};
    auto draw = [&](SDL_Texture* t, bool opaque, Rgba8 m, const SDL_Rect* src, bool exact) {
        // Opaque pixels under alpha blending simply replace what is below, so they are copied
        // without the cost of blending.
        const SDL_BlendMode mode = blend == BlendMode::Alpha && opaque ? SDL_BLENDMODE_NONE : ToSdl(blend);
        (mode == SDL_BLENDMODE_NONE ? copied_ : blended_) += 1;
        const SDL_Rect cover{static_cast<int>(dst.x), static_cast<int>(dst.y), w, h};
        // Only a draw on whole pixels may stand in for the clear; one placed by fractions need not
        // fill the pixels at its edges.
        ClearUnless(mode == SDL_BLENDMODE_NONE && exact && blend == BlendMode::Alpha ? &cover : nullptr);
        // Blend mode and modulation stay on the SDL texture between draws, so all of them are set
        // each time.
        SDL_SetTextureBlendMode(t, mode);
        SDL_SetTextureColorMod(t, m.r, m.g, m.b);
        SDL_SetTextureAlphaMod(t, m.a);
        if (exact) {
            const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), w, h};
            SDL_RenderCopy(renderer_, t, src, &d);
        } else {
            SDL_RenderCopyExF(renderer_, t, src, &dst, 0.0, nullptr,
                              flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
    };
    SDL_Rect src{source.x, source.y, source.w, source.h};
    // The whole picture 1:1 untinted (or opaque all over) is drawn from its upload; anything else from a
    // kept copy at its size with its tint in it, which also knows whether it is opaque.
    if (w == source.w && h == source.h && !flipX && (white || blend == BlendMode::Multiply) &&
        (whole || texture.IsOpaque())) {
        // A crop of a texture with transparency is left to the ways below, as the crop may itself
        // be opaque and a kept copy knows that.
        if (SDL_Texture* t = Prepare(texture)) draw(t, texture.IsOpaque() && mod.a == 255, mod, &src, true);
        return;
    }
    if (fits && keepScaledCopies_ && blend != BlendMode::Multiply &&
        SteadyTint(texture, source, w, h, flipX, mod)) {
        if (const Scaled* sc = ScaledCopy(texture, source, w, h, flipX, mod)) {
            const SDL_Rect all{0, 0, w, h};
            // The tint is already in the pixels; modulating by it again would apply it twice.
            draw(sc->texture, sc->opaque, {255, 255, 255, 255}, &all, true);
            return;
        }
    }
    // Reached with Multiply or a tint that keeps changing: the untinted copy serves every tint,
    // and SDL applies the tint on each draw.
    if (fits && keepScaledCopies_) {
        if (const Scaled* sc = ScaledCopy(texture, source, w, h, flipX, {255, 255, 255, 255})) {
            const SDL_Rect all{0, 0, w, h};
            draw(sc->texture, sc->opaque && mod.a == 255, mod, &all, true);
            return;
        }
    }
    SDL_Texture* t = Prepare(texture);
    if (!t) return;
    // Here SDL does the stretch and the flip itself, at the fractional position.
    draw(t, texture.IsOpaque() && mod.a == 255, mod, &src, false);
}

void SdlRenderBackend::FillRect(FRect dest, Color color, BlendMode blend) {
    if (dest.w <= 0 || dest.h <= 0) return;
    // An opaque colour over anything is the colour: SDL fills that without blending each pixel.
    const SDL_BlendMode mode =
        blend == BlendMode::Alpha && color.a >= 1.0f ? SDL_BLENDMODE_NONE : ToSdl(blend);
    if (mode == SDL_BLENDMODE_BLEND && color.a <= 0.0f) return;
    const SDL_FRect dst{dest.x, height_ - dest.y - dest.h, dest.w, dest.h};
    // Rounded inwards so that it never claims too much: a fill from x 0.4 counts as starting at 1
    // and does not save the clear.
    const SDL_Rect cover{static_cast<int>(std::ceil(dst.x)), static_cast<int>(std::ceil(dst.y)),
                         static_cast<int>(dst.w), static_cast<int>(dst.h)};
    ClearUnless(mode == SDL_BLENDMODE_NONE ? &cover : nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderFillRectF(renderer_, &dst);
}

void SdlRenderBackend::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                                     BlendMode blend) {
    if (vertices.size() < 3) return;
    ClearUnless(nullptr);
    // With no texture, or one that could not be uploaded, the triangles show their vertex colours
    // alone.
    SDL_Texture* t = texture ? Prepare(*texture) : nullptr;
    if (t) {
        SDL_SetTextureBlendMode(t, ToSdl(blend));
        // DrawTexture may have left a tint on this same upload; here the colour comes from the
        // vertices.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    }
    std::vector<SDL_Vertex> out;
    out.reserve(vertices.size() - vertices.size() % 3);
    // Whole triangles only: of 8 vertices the first 6 are used.
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        for (std::size_t k = i; k < i + 3; ++k) {
            const Vertex& v = vertices[k];
            out.push_back(
                SDL_Vertex{{v.position.x, height_ - v.position.y},
                           {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                           {v.uv.x, v.uv.y}});
        }
    }
    SDL_RenderGeometry(renderer_, t, out.data(), static_cast<int>(out.size()), nullptr, 0);
}

void SdlRenderBackend::SetClip(const FRect* clip) {
    // The clear covers the whole picture, whatever is clipped after it.
    if (clip) ClearUnless(nullptr);
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rounded outwards so that no partly covered pixel is lost: x from 10.3 to 20.2 gives 10 to
    // 21.
    const int x0 = static_cast<int>(std::floor(clip->x));
    const int x1 = static_cast<int>(std::ceil(clip->XMax()));
    const int top = static_cast<int>(std::floor(height_ - clip->YMax()));
    const int bottom = static_cast<int>(std::ceil(height_ - clip->y));
    // An empty clip must hide everything; SDL reads a zero-size rectangle as "no clip".
    const SDL_Rect r{x0, top, std::max(x1 - x0, 1), std::max(bottom - top, 1)};
    if (x1 <= x0 || bottom <= top) {
        // One pixel outside the picture, so nothing drawn can fall in it.
        const SDL_Rect off{-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &off);
        return;
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlRenderBackend::ReadPixels(Texture& out) {
    // Without this a frame in which nothing was drawn would hand back old pixels.
    ClearUnless(nullptr);
    if (out.Width() != width_ || out.Height() != height_) out = Texture(width_, height_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.Data(), width_ * 4) != 0) {
        Log::Error(std::string("[Render] Could not read the frame: ") + SDL_GetError());
        return false;
    }
    out.MarkChanged();
    return true;
}

bool SdlRenderBackend::SavePng(const std::string& path) {
    Texture pixels(width_, height_);
    if (!ReadPixels(pixels)) return false;
    // The surface borrows the memory of pixels, which therefore has to outlive it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.Data(), width_, height_, 32, width_ * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("[Render] Could not write the screenshot " + path + ": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

void SdlRenderBackend::EndFrame() {
    ClearUnless(nullptr);
    // Shown only when a BeginFrame came before and there is a window: a second EndFrame in a row,
    // or an off-screen picture, presents nothing.
    presented_ = begun_ && !surface_;
    begun_ = false;
    if (!presented_) return;
    SDL_RenderPresent(renderer_);
    shown_ = true;
}

} // namespace engine
