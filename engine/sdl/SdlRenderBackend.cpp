#include "engine/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Textures not drawn for this many frames are released: labels make a new one per text.
constexpr std::uint64_t EvictAfterFrames = 120;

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

} // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height) {
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->width_ = std::max(width, 1);
    b->height_ = std::max(height, 1);
    b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, b->width_, b->height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!b->surface_) {
        CoreLog::Error(std::string("Could not create the off-screen picture: ") + SDL_GetError());
        return nullptr;
    }
    b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
    if (!b->renderer_) {
        CoreLog::Error(std::string("Could not create the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    b->ownsRenderer_ = true;
    return b;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(SDL_Window* window,
                                                                    SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->window_ = window;
    b->renderer_ = renderer;
    b->EnsureTarget();
    return b;
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [id, up] : cache_)
        SDL_DestroyTexture(up.texture);
    if (target_) SDL_DestroyTexture(target_);
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderBackend::EnsureTarget() {
    if (surface_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (target_ && w == width_ && h == height_) return;
    if (target_) SDL_DestroyTexture(target_);
    width_ = w;
    height_ = h;
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target_) CoreLog::Error(std::string("Could not create the frame target: ") + SDL_GetError());
}

void SdlRenderBackend::BeginFrame(Color clear) {
    ++frame_;
    if (!surface_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        EnsureTarget();
        SDL_SetRenderTarget(renderer_, target_);
    }
    EvictUnused();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::EvictUnused() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastFrame > EvictAfterFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlRenderBackend::Prepare(const Texture& texture) {
    Upload& up = cache_[texture.Id()];
    up.lastFrame = frame_;
    if (!up.texture) {
        up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture.Width(), texture.Height());
        if (!up.texture) return nullptr;
        up.version = 0;
    }
    if (up.version != texture.Version()) {
        SDL_UpdateTexture(up.texture, nullptr, texture.Data(), texture.Width() * 4);
        SDL_SetTextureScaleMode(up.texture, texture.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        up.version = texture.Version();
    }
    return up.texture;
}

void SdlRenderBackend::DrawTexture(const Texture& texture, IntRect source, FRect dest, Color tint,
                                   BlendMode blend, bool flipX) {
    if (dest.w <= 0 || dest.h <= 0 || (tint.a <= 0.0f && blend != BlendMode::Multiply)) return;
    SDL_Texture* t = Prepare(texture);
    if (!t) return;
    SDL_SetTextureBlendMode(t, ToSdl(blend));
    SDL_SetTextureColorMod(t, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(t, ToByte(tint.a));
    const SDL_Rect src{source.x, source.y, source.w, source.h};
    const SDL_FRect dst{dest.x, height_ - dest.y - dest.h, dest.w, dest.h};
    SDL_RenderCopyExF(renderer_, t, &src, &dst, 0.0, nullptr, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderBackend::FillRect(FRect dest, Color color, BlendMode blend) {
    if (dest.w <= 0 || dest.h <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    const SDL_FRect dst{dest.x, height_ - dest.y - dest.h, dest.w, dest.h};
    SDL_RenderFillRectF(renderer_, &dst);
}

void SdlRenderBackend::DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                                     BlendMode blend) {
    if (vertices.size() < 3) return;
    SDL_Texture* t = texture ? Prepare(*texture) : nullptr;
    if (t) {
        SDL_SetTextureBlendMode(t, ToSdl(blend));
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    }
    std::vector<SDL_Vertex> out;
    out.reserve(vertices.size() - vertices.size() % 3);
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
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::floor(clip->x));
    const int x1 = static_cast<int>(std::ceil(clip->XMax()));
    const int top = static_cast<int>(std::floor(height_ - clip->YMax()));
    const int bottom = static_cast<int>(std::ceil(height_ - clip->y));
    // An empty clip must hide everything; SDL reads a zero-size rectangle as "no clip".
    const SDL_Rect r{x0, top, std::max(x1 - x0, 1), std::max(bottom - top, 1)};
    if (x1 <= x0 || bottom <= top) {
        const SDL_Rect off{-10, -10, 1, 1};
        SDL_RenderSetClipRect(renderer_, &off);
        return;
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlRenderBackend::ReadPixels(Texture& out) {
    if (out.Width() != width_ || out.Height() != height_) out = Texture(width_, height_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.Data(), width_ * 4) != 0) {
        CoreLog::Error(std::string("Could not read the frame: ") + SDL_GetError());
        return false;
    }
    out.MarkChanged();
    return true;
}

bool SdlRenderBackend::SavePng(const std::string& path) {
    Texture pixels(width_, height_);
    if (!ReadPixels(pixels)) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.Data(), width_, height_, 32, width_ * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) CoreLog::Error("Could not write the screenshot " + path + ": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

void SdlRenderBackend::EndFrame() {
    if (surface_ || !target_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    // Back to the target, so a screenshot taken after the frame reads what was shown.
    SDL_SetRenderTarget(renderer_, target_);
}

} // namespace engine
