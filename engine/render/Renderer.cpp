#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

Renderer::Renderer(RenderBackend& backend, World& world) : backend_(backend), world_(world) {
    world_.AddSystem(this);
}

Renderer::~Renderer() {
    world_.RemoveSystem(this);
}

void Renderer::OnRender() {
    drawn_ = false;
    if (drawEveryFrame) {
        Draw();
    } else {
        // Undrawn frames still lay out at the picture's size (a fixed one: only windows resize, and they
        // draw every frame).
        Screen::SetSize(backend_.Width(), backend_.Height());
    }
}

void Renderer::EnsurePicture() {
    if (!drawn_ || !backend_.HoldsPicture()) Draw();
}

void Renderer::Draw() {
    const Camera* camera = Camera::Main();
    // After the frame has begun: a resized window has its new picture size only from then on.
    backend_.BeginFrame(camera ? camera->backgroundColor : clearColor);
    Screen::SetSize(backend_.Width(), backend_.Height());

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
    if (camera && !covered) {
        DrawWorld(*camera);
        DrawLights(*camera);
    }
    for (std::size_t i = first; i < layers.size(); ++i)
        layers[i]->DrawLayer(backend_);
    backend_.SetClip(nullptr);
    drawn_ = true;
}

void Renderer::DrawWorld(const Camera& camera) {
    std::vector<SpriteRenderer*> sprites;
    for (SpriteRenderer* s : world_.FindAll<SpriteRenderer>()) {
        if (s->Enabled() && s->sprite && s->sprite->texture) sprites.push_back(s);
    }
    // Stable: equal orders keep creation order, so later objects draw over earlier ones.
    std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    const float w = static_cast<float>(backend_.Width());
    const float h = static_cast<float>(backend_.Height());
    for (const SpriteRenderer* s : sprites) {
        const Bounds b = s->WorldBounds();
        const Vec3 lo = camera.WorldToScreen(Vec3(b.min));
        const Vec3 hi = camera.WorldToScreen(Vec3(b.max));
        const FRect dest{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        if (dest.XMax() < 0 || dest.YMax() < 0 || dest.x > w || dest.y > h) continue;
        backend_.DrawTexture(*s->sprite->texture, s->sprite->region, dest, s->color, BlendMode::Alpha,
                             s->Mirrored());
    }
}

void Renderer::DrawLights(const Camera& camera) {
    std::vector<const Light2D*> lights;
    for (const Light2D* l : world_.FindAll<Light2D>()) {
        if (l->Enabled()) lights.push_back(l);
    }
    if (lights.empty()) return;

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
    // Each light reduced once to what the cell loop needs (Light2D::ContributionAt, unrolled).
    struct Source {
        bool point;
        Vec2 at;
        float radius2;
        Vec3 colour;
    };
    std::vector<Source> sources;
    Vec3 ambient;
    for (const Light2D* l : lights) {
        const Vec3 c{l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity};
        if (l->kind == LightKind::Global)
            ambient = ambient + c;
        else if (l->radius > 0.0f)
            sources.push_back({true, l->Owner().Position().XY(), l->radius * l->radius, c});
    }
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
            Vec3 sum = ambient;
            for (const Source& s : sources) {
                const float dx = worldX[static_cast<std::size_t>(x)] - s.at.x, dy = wy - s.at.y;
                const float t = (dx * dx + dy * dy) / s.radius2;
                if (t >= 1.0f) continue;
                // Smooth to zero at the rim, so overlapping lights leave no visible ring.
                const float f = (1.0f - t) * (1.0f - t);
                sum = sum + Vec3{s.colour.x * f, s.colour.y * f, s.colour.z * f};
            }
            lightMap_->SetPixel(x, y, Rgba8::From({sum.x, sum.y, sum.z, 1.0f}));
        }
    }
    lightMap_->MarkChanged();
}

} // namespace engine
