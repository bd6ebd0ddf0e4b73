#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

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
    Screen::SetSize(backend_.Width(), backend_.Height());
    const Camera* camera = Camera::Main();
    backend_.BeginFrame(camera ? camera->backgroundColor : clearColor);
    if (camera) {
        DrawWorld(*camera);
        DrawLights(*camera);
    }

    std::vector<ScreenLayer*> layers;
    for (Component* c : world_.FindAll<Component>()) {
        if (!c->Enabled()) continue;
        if (auto* layer = dynamic_cast<ScreenLayer*>(c)) layers.push_back(layer);
    }
    std::stable_sort(layers.begin(), layers.end(), [](const ScreenLayer* a, const ScreenLayer* b) {
        return a->LayerOrder() < b->LayerOrder();
    });
    for (ScreenLayer* layer : layers)
        layer->DrawLayer(backend_);
    backend_.SetClip(nullptr);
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
    if (!lightMap_ || lightMap_->Width() != cw || lightMap_->Height() != ch) {
        lightMap_ = std::make_shared<Texture>(cw, ch);
        lightMap_->smooth = true;
    }
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            // Row 0 of the texture is the top of the screen.
            const Vec3 screen{(x + 0.5f) * cell, backend_.Height() - (y + 0.5f) * cell, 0.0f};
            const Vec2 world = camera.ScreenToWorld(screen).XY();
            Vec3 sum;
            for (const Light2D* l : lights)
                sum = sum + l->ContributionAt(world);
            lightMap_->SetPixel(x, y, Rgba8::From({sum.x, sum.y, sum.z, 1.0f}));
        }
    }
    lightMap_->MarkChanged();
    backend_.DrawTexture(*lightMap_, {0, 0, cw, ch},
                         {0, static_cast<float>(backend_.Height() - ch * cell), static_cast<float>(cw * cell),
                          static_cast<float>(ch * cell)},
                         Color::White(), BlendMode::Multiply);
}

} // namespace engine
