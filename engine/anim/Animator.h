#pragma once
// Plays sprite-frame animations by state name and hands each frame to whatever draws the object.
// Playing the state that already plays goes on where it is (callers may ask every frame); an empty name
// plays nothing.
//
// Hook it to a renderer once: animator->spriteSetter = [r](const Sprite* s) { r->SetSprite(s); };
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Sprite;

struct AnimationState {
    std::string name;
    std::vector<const Sprite*> frames;
    float fps = 12.0f;
    bool loop = true;
};

class Animator : public Component {
public:
    std::vector<AnimationState> states;
    float speed = 1.0f;
    // Called with the frame to show whenever it changes.
    std::function<void(const Sprite*)> spriteSetter;

    void AddState(AnimationState state);
    bool HasState(const std::string& name) const;
    void Play(const std::string& name);

    const std::string& CurrentStateName() const { return current_; }
    int CurrentFrameIndex() const { return frame_; }
    const Sprite* CurrentSprite() const;
    // False once a non-looping state has shown its last frame for its full time.
    bool IsPlaying() const { return !current_.empty() && !finished_; }

    void OnFrame() override;

private:
    const AnimationState* Find(const std::string& name) const;
    void Show();

    std::string current_;
    double time_ = 0.0;
    int frame_ = 0;
    bool finished_ = false;
    std::set<std::string> reportedMissing_;
};

} // namespace engine
