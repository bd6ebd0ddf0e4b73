/*
 * Polls the panel each frame and derives colour, text and viewer-count visibility from one ended
 * flag. With no panel, the badge shows its live look.
 */
#include "game/PC/VidnookApp/LiveBadge.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/PC/VidnookApp/PostPanelController.h"

bool LiveBadge::Ended() const {
    const PostPanelController* p = panel.Get();
    return p && p->VideoCompleted() && !p->IsPlaying();
}

void LiveBadge::OnFrame() {
    const bool ended = Ended();
    if (engine::Image* image = badgeImage.Get()) image->color = ended ? endedColor : liveColor;
    if (engine::Label* text = badgeText.Get()) text->text = ended ? endedText : liveText;
    for (const engine::Handle<engine::SceneObject>& o : viewerCount) {
        // An active flag equal to ended is the wrong state, so SetActive runs only on a change.
        if (engine::SceneObject* object = o.Get(); object && object->ActiveSelf() == ended)
            object->SetActive(!ended);
    }
}
