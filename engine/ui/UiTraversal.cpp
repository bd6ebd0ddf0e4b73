/*
 * Flattens each canvas tree into a list of elements that already carry their rectangle, mapping,
 * group state and clip, so drawing and hit tests need no further look at the tree. Visit fills the
 * list parent first, which makes list order the back-to-front order. Draw reads it twice:
 * backwards to find what is hidden, then forwards to paint. The list holds plain Graphic pointers,
 * so it must not outlive the graphics it names.
 */
#include "engine/ui/UiTraversal.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {

struct WalkState {
    UiRect rect;
    UiMapping map;
    GroupState group;
    bool clipped = false;
    FRect clip;
};

// The state is passed by value, so what a branch changes never reaches its siblings. Groups and
// the mask are applied before the object's own graphics are recorded, so they affect those
// graphics as well as the children.
void Visit(const SceneObject& o, WalkState s, std::vector<UiElement>& out) {
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (g->Enabled()) s.group = g->Apply(s.group);
    }
    if (const RectMask* m = o.GetComponent<RectMask>(); m && m->Enabled()) {
        const FRect r = s.map.Apply(s.rect);
        // Nested masks only narrow the clip: x from 0 to 100 inside x from 50 to 200 leaves 50 to
        // 100. The first mask has nothing to intersect with, hence the flag.
        s.clip = s.clipped ? s.clip.Intersect(r) : r;
        s.clipped = true;
    }
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (g->Enabled()) out.push_back({g, s.rect, s.map, s.group, s.clipped, s.clip});
    }
    for (const SceneObject* child : o.Children()) {
        // Skipping a child here drops its whole subtree.
        if (!child->ActiveSelf() || !child->IsAlive()) continue;
        WalkState cs = s;
        // An object without a layout rectangle takes its parent's.
        if (const RectTransform* t = child->GetComponent<RectTransform>())
            t->ComputeFrom(s.rect, s.map, cs.rect, cs.map);
        Visit(*child, cs, out);
    }
}

} // namespace

bool UiElement::HitAt(Vec2 p) const {
    if (!graphic->raycastTarget || !group.blocksRaycasts) return false;
    if (clipped && !clip.Contains(p)) return false;
    return map.Apply(rect).Contains(p);
}

std::vector<UiElement> UiTraversal::Collect(const Canvas& canvas) {
    std::vector<UiElement> out;
    const SceneObject& root = canvas.Owner();
    if (!root.ActiveInHierarchy()) return out;
    WalkState s;
    canvas.RootRect(s.rect, s.map);
    // Groups above the canvas still count.
    if (root.Parent()) s.group = CanvasGroup::StateAt(*root.Parent());
    Visit(root, s, out);
    return out;
}

void UiTraversal::Draw(const Canvas& canvas, RenderBackend& backend) {
    Draw(Collect(canvas), backend);
}

namespace {

constexpr float Unbounded = 1e30f;

// Shared edges count as inside, so a rectangle is within itself.
bool Within(const FRect& inner, const FRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.XMax() <= outer.XMax() &&
           inner.YMax() <= outer.YMax();
}

// The part of the screen an element surely paints opaquely: its opaque part inside its clip, less a pixel
// each side for the backend's rounding, open past any screen edge it reaches.
bool OpaqueArea(const UiElement& e, const FRect& screen, FRect& out) {
    FRect r;
    if (e.group.alpha <= 0.0f || !e.graphic->OpaquePart(e.group.alpha, e.map, e.map.Apply(e.rect), r))
        return false;
    if (e.clipped) r = r.Intersect(e.clip);
    // Trimming a pixel from both sides would leave nothing of a part this thin.
    if (r.w <= 2.0f || r.h <= 2.0f) return false;
    // On a screen 800 wide, a part from x 10 to 110 shrinks to 11 to 109, while one from 0 to 800
    // becomes unbounded both ways and loses nothing to the trim.
    const float x0 = r.x <= screen.x ? -Unbounded : r.x + 1.0f;
    const float y0 = r.y <= screen.y ? -Unbounded : r.y + 1.0f;
    const float x1 = r.XMax() >= screen.XMax() ? Unbounded : r.XMax() - 1.0f;
    const float y1 = r.YMax() >= screen.YMax() ? Unbounded : r.YMax() - 1.0f;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

} // namespace

void UiTraversal::Draw(const std::vector<UiElement>& elements, RenderBackend& backend) {
    const FRect screen{0, 0, static_cast<float>(backend.Width()), static_cast<float>(backend.Height())};
    // Front to back: what is wholly under an opaque graphic already seen is left out. A few of the
    // largest covers are enough to find the panels that hide whole pages.
    constexpr std::size_t MaxCovers = 8;
    std::vector<FRect> covers;
    std::vector<char> visible(elements.size(), 0);
    // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0 and
    // an empty list is never entered.
    for (std::size_t i = elements.size(); i-- > 0;) {
        const UiElement& e = elements[i];
        if (e.group.alpha <= 0.0f) continue;
        // Judged by what the graphic paints rather than by its rectangle, as the two may differ.
        FRect b = e.graphic->PaintBounds(e.map.Apply(e.rect)).Intersect(screen);
        if (e.clipped) b = b.Intersect(e.clip);
        if (b.w <= 0.0f || b.h <= 0.0f) continue;
        // One cover must hide the element alone; two covers side by side do not hide an element
        // that spans both.
        if (std::any_of(covers.begin(), covers.end(), [&](const FRect& c) { return Within(b, c); })) continue;
        visible[i] = 1;
        FRect area;
        if (OpaqueArea(e, screen, area)) {
            if (covers.size() < MaxCovers) {
                covers.push_back(area);
            } else {
                auto smallest =
                    std::min_element(covers.begin(), covers.end(),
                                     [](const FRect& a, const FRect& c) { return a.w * a.h < c.w * c.h; });
                // Once the list is full, a larger area replaces the smallest cover. Losing a cover
                // can only cause extra drawing, never a missing graphic.
                if (smallest->w * smallest->h < area.w * area.h) *smallest = area;
            }
        }
    }

    bool clipOn = false;
    FRect clip;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!visible[i]) continue;
        const UiElement& e = elements[i];
        // The backend's clip is touched only when it changes, so a run of elements under the same
        // mask shares one SetClip call.
        if (e.clipped != clipOn || (e.clipped && (clip.x != e.clip.x || clip.y != e.clip.y ||
                                                  clip.w != e.clip.w || clip.h != e.clip.h))) {
            clipOn = e.clipped;
            clip = e.clip;
            backend.SetClip(clipOn ? &clip : nullptr);
        }
        e.graphic->Draw(UiDrawContext{backend, e.rect, e.map, e.group.alpha});
    }
    // Leaves the backend unclipped for whatever draws next.
    if (clipOn) backend.SetClip(nullptr);
}

// The area stands in for the screen, so an opaque part that matches it exactly is opened on all
// sides and passes despite the one-pixel trim. Several elements that cover it only together give
// false.
bool UiTraversal::Covers(const std::vector<UiElement>& elements, const FRect& area) {
    for (const UiElement& e : elements) {
        FRect r;
        if (OpaqueArea(e, area, r) && Within(area, r)) return true;
    }
    return false;
}

std::vector<Canvas*> UiTraversal::CanvasesFrontToBack(const World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.FindAll<Canvas>()) {
        if (c->Enabled() && c->IsRootCanvas()) out.push_back(c);
    }
    // Drawing goes lowest order first and, on equal orders, in creation order; hits go the other way.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    // Reversing after a stable ascending sort also flips ties: A and B at order 0 and C at 1 come
    // out as C, B, A. A stable descending sort would give C, A, B, against the drawing order.
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace engine
