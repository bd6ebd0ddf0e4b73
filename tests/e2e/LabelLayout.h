#pragma once
// What a player sees of the interface's texts, from the interface's own drawing order: every label that
// shows, with the rectangle its text is drawn in. Two texts must not be drawn over each other (unless an
// opaque picture drawn between them hides the lower one), and a text stays inside its panel: the nearest
// ancestor with an opaque picture (a button's face, a card), else the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/FontEngine.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiTraversal.h"

namespace e2etest {

struct ShownText {
    const engine::Label* label;
    std::size_t order;  // in the drawing order of `elements`
    engine::FRect rect; // screen pixels, inside its clip and the screen
    engine::FRect panel;
    std::string panelName;
};

// Where Label::Draw puts the ink of its text: the text is rendered as the label renders it, placed as
// Draw places it, and cut down to the pixels it covers (a wrapped line's picture is as wide as its box).
inline engine::FRect TextRect(engine::Label& label, const engine::UiElement& e) {
    label.ForceRebuild();
    const float scale = std::abs(e.map.scale.y);
    const engine::FRect r = e.map.Apply(e.rect);
    const int align = static_cast<int>(label.alignment);
    const int col = align % 3, row = align / 3;
    const int px = label.DrawnPixelSize() > 0
                       ? label.DrawnPixelSize()
                       : std::max(1, static_cast<int>(std::lround(label.fontSize * scale)));
    const int wrapPx = label.wrap ? std::max(0, static_cast<int>(std::floor(r.w))) : 0;
    const auto h = col == 0   ? engine::HorizontalAlign::Left
                   : col == 1 ? engine::HorizontalAlign::Center
                              : engine::HorizontalAlign::Right;
    const std::shared_ptr<engine::Texture> t =
        engine::FontEngine::Get()->RenderText(label.text, px, label.bold, wrapPx, h);
    if (!t) return {};
    const float tw = static_cast<float>(t->Width()), th = static_cast<float>(t->Height());
    const float x = std::round(col == 0 ? r.x : col == 1 ? r.x + (r.w - tw) * 0.5f : r.XMax() - tw);
    const float y = std::round(row == 0 ? r.YMax() - th : row == 1 ? r.y + (r.h - th) * 0.5f : r.y);
    int x0 = t->Width(), x1 = -1, y0 = t->Height(), y1 = -1;
    for (int py = 0; py < t->Height(); ++py)
        for (int pxl = 0; pxl < t->Width(); ++pxl)
            if (t->Pixel(pxl, py).a > 40) {
                x0 = std::min(x0, pxl), x1 = std::max(x1, pxl);
                y0 = std::min(y0, py), y1 = std::max(y1, py);
            }
    if (x1 < 0) return {};
    // Texture rows run top down; the screen's y runs up.
    return {x + static_cast<float>(x0), y + th - static_cast<float>(y1 + 1), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

class LabelLayout {
public:
    explicit LabelLayout(const engine::World& world) {
        const std::vector<engine::Canvas*> front = engine::UiTraversal::CanvasesFrontToBack(world);
        for (auto it = front.rbegin(); it != front.rend(); ++it) {
            const std::vector<engine::UiElement> part = engine::UiTraversal::Collect(**it);
            elements.insert(elements.end(), part.begin(), part.end());
        }
        const engine::FRect screen{0, 0, static_cast<float>(engine::Screen::Width()),
                                   static_cast<float>(engine::Screen::Height())};
        for (std::size_t i = 0; i < elements.size(); ++i) {
            auto* label = dynamic_cast<engine::Label*>(elements[i].graphic);
            if (!label || label->text.find_first_not_of(" \n") == std::string::npos) continue;
            if (elements[i].group.alpha * label->color.a < 0.05f) continue;
            engine::FRect r = TextRect(*label, elements[i]).Intersect(screen);
            if (elements[i].clipped) r = r.Intersect(elements[i].clip);
            if (r.w < 1 || r.h < 1) continue;
            ShownText t{label, i, TextRect(*label, elements[i]), screen, "the screen"};
            PanelOf(*label, t);
            if (elements[i].clipped) t.rect = t.rect.Intersect(elements[i].clip);
            shown.push_back(t);
        }
    }

    // Reports every text drawn over another and every text out of its panel, with `where` in the message.
    int Check(const std::string& where) const {
        int faults = 0;
        for (std::size_t a = 0; a < shown.size(); ++a) {
            const ShownText& t = shown[a];
            if (!Within(t.rect, t.panel)) {
                ++faults;
                ADD_FAILURE() << where << ": \"" << t.label->text << "\" (" << t.label->Owner().Name()
                              << ") leaves " << t.panelName;
            }
            for (std::size_t b = a + 1; b < shown.size(); ++b) {
                const ShownText& u = shown[b];
                const engine::FRect both = t.rect.Intersect(u.rect);
                if (both.w <= 1.0f || both.h <= 1.0f) continue;
                const std::vector<engine::UiElement> between(elements.begin() + static_cast<long>(t.order) +
                                                                 1,
                                                             elements.begin() + static_cast<long>(u.order));
                if (engine::UiTraversal::Covers(between, both)) continue;
                ++faults;
                ADD_FAILURE() << where << ": \"" << t.label->text << "\" (" << t.label->Owner().Name()
                              << ") and \"" << u.label->text << "\" (" << u.label->Owner().Name()
                              << ") are drawn over each other";
            }
        }
        return faults;
    }

    std::vector<engine::UiElement> elements;
    std::vector<ShownText> shown;

private:
    static bool Within(const engine::FRect& inner, const engine::FRect& outer) {
        constexpr float Slack = 1.0f;
        return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack &&
               inner.XMax() <= outer.XMax() + Slack && inner.YMax() <= outer.YMax() + Slack;
    }

    // The nearest ancestor with an opaque picture; a mask nearer than it cuts the text on purpose (a
    // scrolled list), so the text is held to the mask's own panel only through the mask.
    void PanelOf(const engine::Label& label, ShownText& t) const {
        for (const engine::SceneObject* o = label.Owner().Parent(); o; o = o->Parent()) {
            const auto* rt = o->GetComponent<engine::RectTransform>();
            if (!rt) break;
            if (o->GetComponent<engine::RectMask>()) {
                t.panel = rt->ScreenRect();
                t.panelName = o->Name() + "'s mask";
                return;
            }
            const auto* image = o->GetComponent<engine::Image>();
            if (!image || !image->IsActiveAndEnabled()) continue;
            for (const engine::UiElement& e : elements) {
                if (e.graphic != image) continue;
                engine::FRect inner;
                if (e.group.alpha > 0.0f &&
                    e.graphic->OpaquePart(e.group.alpha, e.map, e.map.Apply(e.rect), inner) && inner.w > 2 &&
                    inner.h > 2) {
                    t.panel = rt->ScreenRect();
                    t.panelName = o->Name();
                    return;
                }
            }
        }
    }
};

} // namespace e2etest
