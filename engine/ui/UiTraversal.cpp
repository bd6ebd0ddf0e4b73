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

void Visit(const SceneObject& o, WalkState s, std::vector<UiElement>& out) {
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (g->Enabled()) s.group = g->Apply(s.group);
    }
    if (const RectMask* m = o.GetComponent<RectMask>(); m && m->Enabled()) {
        const FRect r = s.map.Apply(s.rect);
        s.clip = s.clipped ? s.clip.Intersect(r) : r;
        s.clipped = true;
    }
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (g->Enabled()) out.push_back({g, s.rect, s.map, s.group, s.clipped, s.clip});
    }
    for (const SceneObject* child : o.Children()) {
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
    bool clipOn = false;
    FRect clip;
    for (const UiElement& e : Collect(canvas)) {
        if (e.group.alpha <= 0.0f) continue;
        if (e.clipped != clipOn || (e.clipped && (clip.x != e.clip.x || clip.y != e.clip.y ||
                                                  clip.w != e.clip.w || clip.h != e.clip.h))) {
            clipOn = e.clipped;
            clip = e.clip;
            backend.SetClip(clipOn ? &clip : nullptr);
        }
        e.graphic->Draw(UiDrawContext{backend, e.rect, e.map, e.group.alpha});
    }
    if (clipOn) backend.SetClip(nullptr);
}

std::vector<Canvas*> UiTraversal::CanvasesFrontToBack(const World& world) {
    std::vector<Canvas*> out;
    for (Canvas* c : world.FindAll<Canvas>()) {
        if (c->Enabled() && c->IsRootCanvas()) out.push_back(c);
    }
    // Drawing goes lowest order first and, on equal orders, in creation order; hits go the other way.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace engine
