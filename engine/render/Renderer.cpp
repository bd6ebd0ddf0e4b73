#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/LightField.h"
#include "engine/render/LitLayer.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

Renderer::Renderer(RenderBackend& backend, World& world) : screen_(backend), world_(world) {
    world_.AddSystem(this);
}

Renderer::~Renderer() {
    world_.RemoveSystem(this);
}

void Renderer::OnRender() {
    drawn_ = false;
    if (drawEveryFrame) {
        DrawFrame(skipUnchangedFrames);
    } else {
        // Undrawn frames still lay out at the picture's size (a fixed one: only windows resize, and they
        // draw every frame).
        Screen::SetSize(screen_.Width(), screen_.Height());
    }
}

void Renderer::EnsurePicture() {
    // A window's picture is gone once shown, even while the window still shows it.
    if (!drawn_)
        DrawFrame(skipUnchangedFrames && screen_.HoldsPicture());
    else if (!screen_.HoldsPicture())
        DrawFrame(false);
}

void Renderer::DrawFrame(bool mayKeep) {
    const Camera* camera = Camera::Main();
    // Before anything is laid out: a resized window has its new picture size from this frame on.
    screen_.UpdateSize();
    Screen::SetSize(screen_.Width(), screen_.Height());
    backend_.SetSize(screen_.Width(), screen_.Height());
    backend_.BeginFrame(camera ? camera->backgroundColor : clearColor);

    std::vector<ScreenLayer*> layers;
    for (ScreenLayer* layer : world_.FindAll<ScreenLayer>()) {
        if (layer->LayerShown()) layers.push_back(layer);
    }
    std::stable_sort(layers.begin(), layers.end(), [](const ScreenLayer* a, const ScreenLayer* b) {
        return a->LayerOrder() < b->LayerOrder();
    });
    // Everything under the top-most layer that hides the whole screen would be painted over.
    std::size_t first = 0;
    bool covered = false;
    for (std::size_t i = layers.size(); i-- > 0;) {
        if (layers[i]->CoversScreen(backend_.Width(), backend_.Height())) {
            first = i;
            covered = true;
            break;
        }
    }
    if (camera && !covered) DrawWorld(*camera);
    for (std::size_t i = first; i < layers.size(); ++i)
        layers[i]->DrawLayer(backend_);
    backend_.SetClip(nullptr);
    drawn_ = true;

    // A window still shows the last frame drawn on it (until it is spoiled); an off-screen picture holds it.
    if (mayKeep && hasShown_ && shownLost_ == screen_.PicturesLost() && backend_ == shown_) {
        ++keptFrames_;
        return;
    }
    backend_.ReplayOn(screen_);
    std::swap(backend_, shown_);
    hasShown_ = true;
    shownLost_ = screen_.PicturesLost();
}

namespace {

FRect ScreenRectOf(const Camera& camera, const SpriteRenderer& s) {
    const Bounds b = s.WorldBounds();
    const Vec3 lo = camera.WorldToScreen(Vec3(b.min));
    const Vec3 hi = camera.WorldToScreen(Vec3(b.max));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Overlap(const FRect& a, const FRect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

Color Tinted(Color c, Color light) {
    return {c.r * light.r, c.g * light.g, c.b * light.b, c.a};
}

} // namespace

void Renderer::DrawWorld(const Camera& camera) {
    std::vector<SpriteRenderer*> sprites;
    for (SpriteRenderer* s : world_.FindAll<SpriteRenderer>()) {
        if (s->Enabled() && s->sprite && s->sprite->texture) sprites.push_back(s);
    }
    // Stable: equal orders keep creation order, so later objects draw over earlier ones.
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    std::vector<const Light2D*> lights;
    for (const Light2D* l : world_.FindAll<Light2D>()) {
        if (l->Enabled()) lights.push_back(l);
    }
    if (!lights.empty() && bakeLights && DrawBaked(camera, sprites, lights)) return;
    layer_.reset();
    const float w = static_cast<float>(backend_.Width());
    const float h = static_cast<float>(backend_.Height());
    for (const SpriteRenderer* s : sprites) {
        const FRect dest = ScreenRectOf(camera, *s);
        if (dest.XMax() < 0 || dest.YMax() < 0 || dest.x > w || dest.y > h) continue;
        backend_.DrawTexture(*s->sprite->texture, s->sprite->region, dest, s->color, BlendMode::Alpha,
                             s->Mirrored());
    }
    if (!lights.empty()) DrawLights(camera, lights);
}

bool Renderer::DrawBaked(const Camera& camera, const std::vector<SpriteRenderer*>& sprites,
                         const std::vector<const Light2D*>& lights) {
    std::vector<const SpriteRenderer*> still;
    for (const SpriteRenderer* s : sprites)
        if (!s->moves) still.push_back(s);
    if (!layer_) layer_ = std::make_unique<LitLayer>();
    layer_->cellPixels = lightCellPixels;
    if (!layer_->Update(still, lights, camera.PixelsPerUnit(), camera.backgroundColor)) return false;
    layer_->Draw(backend_, camera);
    // What moves, lit by the light at its place; and what the layer holds under it but draws over it.
    const float w = static_cast<float>(backend_.Width());
    const float h = static_cast<float>(backend_.Height());
    std::vector<FRect> moving;
    for (const SpriteRenderer* s : sprites) {
        const FRect dest = ScreenRectOf(camera, *s);
        if (dest.XMax() < 0 || dest.YMax() < 0 || dest.x > w || dest.y > h) continue;
        if (!s->moves &&
            std::none_of(moving.begin(), moving.end(), [&](const FRect& m) { return Overlap(m, dest); }))
            continue;
        if (s->moves) moving.push_back(dest);
        DrawLitBands(camera, *s, dest);
    }
    return true;
}

void Renderer::DrawLitBands(const Camera& camera, const SpriteRenderer& s, const FRect& dest) {
    // In bands across, each in the light at its height: a character under a bulb is lit far more at
    // the head than at the feet. Clipped, so the picture is stretched once and the bands meet exactly.
    const Bounds b = s.WorldBounds();
    const float band = static_cast<float>(std::max(lightCellPixels, 1) * 2);
    const float bottom = std::floor(std::max(dest.y, 0.0f));
    const float top = std::min(dest.YMax(), static_cast<float>(backend_.Height()));
    for (float y = bottom; y < top; y += band) {
        const FRect clip{dest.x - 1.0f, y, dest.w + 2.0f, band};
        const float y0 = std::max(camera.ScreenToWorld({0.0f, y, 0.0f}).y, b.min.y);
        const float y1 = std::min(camera.ScreenToWorld({0.0f, y + band, 0.0f}).y, b.max.y);
        backend_.SetClip(&clip);
        backend_.DrawTexture(*s.sprite->texture, s.sprite->region, dest,
                             Tinted(s.color, layer_->LightOver({{b.min.x, y0}, {b.max.x, std::max(y0, y1)}})),
                             BlendMode::Alpha, s.Mirrored());
    }
    backend_.SetClip(nullptr);
}

void Renderer::DrawLights(const Camera& camera, const std::vector<const Light2D*>& lights) {
    const int cell = std::max(lightCellPixels, 1);
    const int cw = (backend_.Width() + cell - 1) / cell;
    const int ch = (backend_.Height() + cell - 1) / cell;
    // The map depends only on where the camera looks and on the lights; most frames change neither.
    // Places count in quarter pixels: a camera easing to rest moves by far less every frame, and soft
    // lights do not show a quarter of a pixel.
    const Vec3 origin = camera.ScreenToWorld({0, 0, 0});
    const float ppu = camera.PixelsPerUnit();
    auto quarterPixels = [&](float world) { return std::round(world * ppu * 4.0f); };
    std::vector<float> key{static_cast<float>(cw),  static_cast<float>(ch), static_cast<float>(cell), ppu,
                           quarterPixels(origin.x), quarterPixels(origin.y)};
    for (const Light2D* l : lights) {
        const Vec3 p = l->Owner().Position();
        key.insert(key.end(), {static_cast<float>(l->kind), l->color.r, l->color.g, l->color.b, l->intensity,
                               l->radius, quarterPixels(p.x), quarterPixels(p.y)});
    }
    if (!lightMap_ || lightMap_->Width() != cw || lightMap_->Height() != ch) {
        lightMap_ = std::make_shared<Texture>(cw, ch);
        lightMap_->smooth = true;
        lightKey_.clear();
    }
    if (key != lightKey_) {
        lightKey_ = std::move(key);
        PaintLightMap(camera, lights);
    }
    backend_.DrawTexture(*lightMap_, {0, 0, cw, ch},
                         {0, static_cast<float>(backend_.Height() - ch * cell), static_cast<float>(cw * cell),
                          static_cast<float>(ch * cell)},
                         Color::White(), BlendMode::Multiply);
}

void Renderer::PaintLightMap(const Camera& camera, const std::vector<const Light2D*>& lights) {
    const LightField field(lights);
    const int cell = std::max(lightCellPixels, 1);
    const int cw = lightMap_->Width(), ch = lightMap_->Height();
    const float height = static_cast<float>(backend_.Height());
    // The camera is orthographic: world x depends on the column only, world y on the row only.
    std::vector<float> worldX(static_cast<std::size_t>(cw));
    for (int x = 0; x < cw; ++x)
        worldX[static_cast<std::size_t>(x)] = camera.ScreenToWorld({(x + 0.5f) * cell, 0.0f, 0.0f}).x;
    for (int y = 0; y < ch; ++y) {
        // Row 0 of the texture is the top of the screen.
        const float wy = camera.ScreenToWorld({0.0f, height - (y + 0.5f) * cell, 0.0f}).y;
        for (int x = 0; x < cw; ++x) {
            const Vec3 sum = field.At({worldX[static_cast<std::size_t>(x)], wy});
            lightMap_->SetPixel(x, y, Rgba8::From({sum.x, sum.y, sum.z, 1.0f}));
        }
    }
    lightMap_->MarkChanged();
}

} // namespace engine
