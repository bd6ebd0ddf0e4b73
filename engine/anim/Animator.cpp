/*
 * Turns game time into sprite frames. Play selects a state and rewinds it, OnFrame adds the
 * frame's time and works out the frame index, and Show passes the sprite to spriteSetter on a new
 * state or a new index. States are looked up by name on each use, so no pointer into the vector
 * outlives a change by AddState.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/io/Log.h"

namespace engine {

void Animator::AddState(AnimationState state) {
    for (AnimationState& s : states) {
        if (s.name == state.name) {
            s = std::move(state);
            return;
        }
    }
    states.push_back(std::move(state));
}

bool Animator::HasState(const std::string& name) const {
    return Find(name) != nullptr;
}

const AnimationState* Animator::Find(const std::string& name) const {
    for (const AnimationState& s : states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void Animator::Play(const std::string& name) {
    if (name.empty() || name == current_) return;
    if (!Find(name)) {
        // Callers play states every frame; one line per missing name is enough.
        if (reportedMissing_.insert(name).second) {
            Log::Error("[Animator] Animator on " + Owner().Name() + " has no state \"" + name + "\"");
        }
        return;
    }
    current_ = name;
    time_ = 0.0;
    frame_ = 0;
    finished_ = false;
    Show();
}

const Sprite* Animator::CurrentSprite() const {
    const AnimationState* s = Find(current_);
    if (!s || s->frames.empty()) return nullptr;
    // AddState can replace the playing state with a shorter one; the modulo keeps an old frame_
    // inside the new list.
    return s->frames[static_cast<std::size_t>(frame_) % s->frames.size()];
}

void Animator::Show() {
    if (spriteSetter && Find(current_)) spriteSetter(CurrentSprite());
}

void Animator::OnFrame() {
    const AnimationState* s = Find(current_);
    if (!s || s->frames.size() < 2 || s->fps <= 0.0f || finished_) return;
    time_ += static_cast<double>(Time::Delta()) * speed;
    const auto count = static_cast<long long>(s->frames.size());
    // At 12 fps a time_ of 0.5 gives index 6: with 4 frames a loop shows 6 % 4 = 2, a one-shot
    // stays on 3 and finishes.
    long long index = static_cast<long long>(std::floor(time_ * s->fps));
    if (s->loop) {
        index %= count;
    } else if (index >= count) {
        index = count - 1;
        finished_ = true;
    }
    if (index != frame_) {
        frame_ = static_cast<int>(index);
        Show();
    }
}

} // namespace engine
