/*
 * Acts out an advertising service inside the game's own world, answering requests after a short
 * delay and drawing the advert as an overlay. Initialize and Load queue their answers in later_,
 * which OnInput runs; a successful load puts the placement in ready_, and Show takes it out again
 * to start a showing. While showing_ is active, OnInput moves the countdown on and, in the
 * scripted modes, ends the showing when it runs out; otherwise the close button does. In manual
 * mode requests are only recorded, and the answers come from calling FinishInit, FinishLoad,
 * FailShow or FinishShow.
 */
#include "engine/services/LocalAdService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct ModeWord {
    const char* word;
    LocalAdService::Mode mode;
};
// ModeWords spells out the same words for the error text, so a new mode has to be added in both
// places.
constexpr ModeWord ModeWordTable[] = {
    {"interactive", LocalAdService::Mode::Interactive},
    {"complete", LocalAdService::Mode::Complete},
    {"skip", LocalAdService::Mode::Skip},
    {"unknown", LocalAdService::Mode::Unknown},
    {"fail-show", LocalAdService::Mode::FailShow},
    {"fail-load", LocalAdService::Mode::FailLoad},
    {"fail-init", LocalAdService::Mode::FailInit},
    {"no-init", LocalAdService::Mode::NoInit},
    {"manual", LocalAdService::Mode::Manual},
};

constexpr int OverlaySortOrder = 1000; // above every canvas of the game
// In canvas units, and 16:9 like the picture AdPicture paints, so the picture is not stretched.
constexpr Vec2 BodySize{1280, 720};

// Turns a signed distance from a shape's edge (negative inside) into coverage from 0 to 1 across a
// band edge wide. With edge 0.5, a distance of 0.125 gives 0.5 - 0.25 = 0.25. The edge must not be
// zero.
float Smooth(float edge, float d) {
    return std::clamp(0.5f - d / edge, 0.0f, 1.0f);
}

// The advert itself: a sunset over hills with a fizzy drink in front, painted pixel by pixel at the
// size it takes on screen, so it is as sharp as the screen. Its shapes are laid out on a 480 x 270 grid.
SpritePtr AdPicture(Vec2 onScreen) {
    constexpr float GridW = 480, GridH = 270;
    // Only the width counts; the height follows from it. A body 1920 wide gives 1920 x 1080 with k
    // = 4. The upper bound limits the painting, done in one go as the ad opens, to 2560 x 1440
    // pixels.
    const int W = std::clamp(static_cast<int>(std::lround(onScreen.x)), 480, 2560);
    const int H = W * 9 / 16;
    const float k = static_cast<float>(W) / GridW; // pixels per grid step
    auto t = std::make_shared<Texture>(W, H);
    for (int py = 0; py < H; ++py) {
        for (int px = 0; px < W; ++px) {
            // The half samples each pixel at its centre: with k = 4, pixel 0 lies at 0.125 on the
            // grid.
            const float x = (static_cast<float>(px) + 0.5f) / k, y = (static_cast<float>(py) + 0.5f) / k;
            const float fy = y / GridH;
            Color c{0.98f - 0.30f * fy, 0.55f + 0.25f * fy, 0.45f + 0.35f * fy, 1};
            const float sun = std::hypot(x - 340.0f, y - 120.0f) - 46.0f;
            const float sunCover = Smooth(2.0f / k, sun);
            c = {c.r + (1.0f - c.r) * sunCover, c.g + (0.92f - c.g) * sunCover,
                 c.b + (0.55f - c.b) * sunCover, 1};
            // Since y grows downwards, a positive value is below the ridge. The ridge swings
            // between 177 and 233, which keeps it clear of the sun's lower edge at 166.
            const float hill = y - (205.0f + 28.0f * std::sin(x * 0.018f));
            if (hill > 0) c = {0.20f, 0.45f + 0.1f * std::sin(x * 0.05f), 0.30f, 1};
            // The bottle: a rounded body and a neck.
            const float bx = std::abs(x - 130.0f), by = y - 150.0f;
            // Body and neck meet at by = -40 without a gap: the neck covers y 65 to 110, the body
            // 110 to 245.
            const bool body = bx < 34 && by > -40 && by < 95;
            const bool neck = bx < 12 && by > -85 && by <= -40;
            if (body || neck) c = {0.85f, 0.18f + 0.002f * y, 0.22f, 1};
            if (body && by > 0 && by < 30) c = {1, 1, 1, 1};
            // Bubbles rising beside it.
            if (x > 180 && x < 250 && y > 50 && y < 190) {
                // Six rings, from radius 4 at (190, 180) to radius 9 at (235, 70). The box tested
                // above just spares other pixels this loop, but it must go on enclosing the rings
                // and their 1.5 of line width if they are moved, or they will be cut off.
                for (int i = 0; i < 6; ++i) {
                    const float d = std::hypot(x - (190.0f + 9 * i), y - (180.0f - 22 * i)) - (4.0f + i);
                    if (std::abs(d) < 1.5f) c = {1, 1, 1, 1};
                }
            }
            t->SetPixel(px, py, Rgba8::From(c));
        }
    }
    t->MarkChanged();
    return Sprite::Create(t);
}

Label* AddText(World& w, SceneObject* parent, const char* name, const std::string& text, float size,
               Vec2 anchor, Vec2 position, Vec2 box, Color color) {
    SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<RectTransform>()->Place(anchor, position, box);
    auto* label = o->AddComponent<Label>();
    label->text = text;
    label->fontSize = size;
    label->bold = true;
    label->alignment = TextAlign::Center;
    label->color = color;
    label->wrap = false;
    // The close button's X fills the whole button, so a label that took taps would stand between
    // the pointer and the button.
    label->raycastTarget = false;
    return label;
}

} // namespace

// The match is exact and case-sensitive: "skip" is accepted, "Skip" fails with the list of valid
// words.
Result<LocalAdService::Mode> LocalAdService::ParseMode(const std::string& word) {
    for (const ModeWord& m : ModeWordTable) {
        if (word == m.word) return m.mode;
    }
    return Fail("unknown ad mode '" + word + "' (" + ModeWords() + ")");
}

const char* LocalAdService::ModeWords() {
    return "interactive, complete, skip, unknown, fail-show, fail-load, fail-init, no-init or manual";
}

// The world is held by reference and used again in the destructor, so it has to outlive this
// service.
LocalAdService::LocalAdService(World& world, Mode mode) : world_(world), mode_(mode) {
    world_.AddSystem(this);
}

LocalAdService::~LocalAdService() {
    world_.RemoveSystem(this);
}

bool LocalAdService::IsReady(const std::string& placementId) const {
    return std::find(ready_.begin(), ready_.end(), placementId) != ready_.end();
}

void LocalAdService::Initialize(const std::string& gameId, bool testMode,
                                ServiceListener<IAdInitListener> listener) {
    calls_.push_back("init " + gameId);
    testMode_ = testMode;
    initListener_ = listener;
    switch (mode_) {
    case Mode::Manual:
    case Mode::NoInit:
        return;
    case Mode::FailInit:
        later_.After(AnswerDelay, [listener] {
            listener.Post([](IAdInitListener& l) {
                l.OnInitializationFailed(AdInitError::InternalError, "the stand-in was told to fail");
            });
        });
        return;
    // The modes that fail a load or a show initialise normally, so that their failure appears at
    // its own step.
    default:
        break;
    }
    if (gameId.empty()) {
        // A missing id is refused without the delay, and initialized_ stays as it was.
        listener.Post(
            [](IAdInitListener& l) { l.OnInitializationFailed(AdInitError::InvalidArgument, "no game id"); });
        return;
    }
    later_.After(AnswerDelay, [this] { FinishInit(true); });
}

void LocalAdService::FinishInit(bool succeeded) {
    if (succeeded) initialized_ = true;
    initListener_.Post([succeeded](IAdInitListener& l) {
        if (succeeded) {
            l.OnInitializationComplete();
        } else {
            l.OnInitializationFailed(AdInitError::InternalError, "the stand-in was told to fail");
        }
    });
}

void LocalAdService::Load(const std::string& placementId, ServiceListener<IAdLoadListener> listener) {
    calls_.push_back("load " + placementId);
    loadListeners_[placementId] = listener;
    if (mode_ == Mode::Manual) return;
    // Decided when the load is asked for: one made before initialisation has finished fails even
    // if it finishes before the answer is due.
    const bool fail = mode_ == Mode::FailLoad || !initialized_;
    later_.After(AnswerDelay, [this, placementId, fail] { FinishLoad(placementId, !fail); });
}

void LocalAdService::FinishLoad(const std::string& placementId, bool succeeded) {
    // Loading a placement twice still leaves one entry, good for one showing.
    if (succeeded && !IsReady(placementId)) ready_.push_back(placementId);
    const bool initialized = initialized_;
    loadListeners_[placementId].Post([placementId, succeeded, initialized](IAdLoadListener& l) {
        if (succeeded) {
            l.OnAdLoaded(placementId);
        } else if (!initialized) {
            l.OnAdFailedToLoad(placementId, AdLoadError::Initialize, "the service is not initialised");
        } else {
            l.OnAdFailedToLoad(placementId, AdLoadError::NoFill, "no ad to show");
        }
    });
}

void LocalAdService::Show(const std::string& placementId, ServiceListener<IAdShowListener> listener) {
    calls_.push_back("show " + placementId);
    showListeners_[placementId] = listener;
    if (mode_ == Mode::Manual) return;
    // The order of the checks below decides which error is reported: while an ad is up, asking for
    // a placement that is not loaded gives AlreadyShowing, not NotReady. The posted call may run
    // after Show has returned, so it copies what it needs; message can stay a bare pointer because
    // only string literals are passed.
    auto fail = [&](AdShowError error, const char* message) {
        listener.Post([placementId, error, message](IAdShowListener& l) {
            l.OnShowFailure(placementId, error, message);
        });
    };
    if (mode_ == Mode::FailShow) return fail(AdShowError::InternalError, "the stand-in was told to fail");
    if (showing_.active) return fail(AdShowError::AlreadyShowing, "an ad is already showing");
    if (!initialized_) return fail(AdShowError::NotInitialized, "the service is not initialised");
    if (!IsReady(placementId)) return fail(AdShowError::NotReady, "the placement has no ad loaded");
    StartShowing(placementId, listener);
}

void LocalAdService::FailShow(const std::string& placementId) {
    showListeners_[placementId].Post([placementId](IAdShowListener& l) {
        l.OnShowFailure(placementId, AdShowError::InternalError, "the stand-in was told to fail");
    });
}

// Reports a whole showing in one post, so start comes before complete. No overlay is built, and
// neither ready_ nor showing_ is touched.
void LocalAdService::FinishShow(const std::string& placementId, AdCompletionState state) {
    showListeners_[placementId].Post([placementId, state](IAdShowListener& l) {
        l.OnShowStart(placementId);
        l.OnShowComplete(placementId, state);
    });
}

void LocalAdService::StartShowing(const std::string& placementId, ServiceListener<IAdShowListener> listener) {
    std::erase(ready_, placementId); // a showing uses the ad up
    // Must be filled in before BuildOverlay, which reads the placement for its click handler and
    // the start time for the first countdown text.
    showing_ = {true, placementId, listener, Time::SinceStart(), false};
    BuildOverlay();
    listener.Post([placementId](IAdShowListener& l) { l.OnShowStart(placementId); });
}

// Closing early counts as skipped in every mode, even the one set to complete. The result rests on
// the flag from the last UpdateCountdown, not on the clock at the moment of the tap.
void LocalAdService::CloseOverlay() {
    if (!showing_.active) return;
    EndShowing(showing_.countdownOver ? AdCompletionState::COMPLETED : AdCompletionState::SKIPPED);
}

void LocalAdService::EndShowing(AdCompletionState state) {
    // Copied first because the listener is still needed after the reset. With showing_ cleared
    // before the answer is posted, a listener that asks for another ad on completion is not told
    // that one is already showing.
    const Showing ended = showing_;
    showing_ = {};
    if (SceneObject* o = overlay_.Get()) world_.Destroy(o);
    overlay_.Reset();
    countdown_.Reset();
    const std::string placement = ended.placement;
    ended.listener.Post([placement, state](IAdShowListener& l) { l.OnShowComplete(placement, state); });
}

void LocalAdService::BuildOverlay() {
    // The buttons belong to the world and may outlast this service, so they hold it weakly. That
    // needs the service to be owned by a shared_ptr; otherwise the pointer is empty and taps on
    // them do nothing.
    std::weak_ptr<LocalAdService> weak = weak_from_this();
    SceneObject* root = world_.Instantiate([&](World& w, SceneObject*) {
        SceneObject* canvas = w.CreateObject("AdCanvas");
        auto* layer = canvas->AddComponent<Canvas>();
        layer->sortingOrder = OverlaySortOrder;
        canvas->GetOrAddComponent<RectTransform>()->Stretch();

        // The dimmer is a pointer target over the whole screen: nothing under the ad hears a tap.
        SceneObject* dim = w.CreateObject("AdOverlay", canvas);
        dim->GetOrAddComponent<RectTransform>()->Stretch();
        dim->AddComponent<Image>()->color = {0.02f, 0.02f, 0.04f, 0.94f};

        SceneObject* body = w.CreateObject("AdBody", dim);
        body->GetOrAddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -20}, BodySize);
        // Scaled by the canvas so that picture pixels match screen pixels: a factor of 1.5 asks
        // for 1920 x 1080.
        body->AddComponent<Image>()->sprite = AdPicture(BodySize * layer->ScaleFactor());
        const std::string placement = showing_.placement;
        body->AddComponent<Button>()->onClick.AddBinding([weak, placement] {
            auto self = weak.lock();
            if (!self || !self->showing_.active) return;
            self->showing_.listener.Post([placement](IAdShowListener& l) { l.OnShowClick(placement); });
        });
        AddText(w, body, "AdSlogan", "Sparkle Fizz - taste the sunset", 52, {0.5f, 1}, {120, -70}, {1000, 90},
                {1, 1, 1, 1});

        // Left empty here; the UpdateCountdown call at the end of this method fills it in.
        countdown_ = AddText(w, dim, "AdCountdownText", "", 48, {0, 1}, {260, -60}, {460, 80}, {1, 1, 1, 1});

        SceneObject* close = w.CreateObject("AdCloseButton", dim);
        close->GetOrAddComponent<RectTransform>()->Place({1, 1}, {-70, -60}, {100, 100});
        close->AddComponent<Image>()->color = {0.20f, 0.20f, 0.24f, 1};
        AddText(w, close, "Text", "X", 56, {0.5f, 0.5f}, {0, 0}, {100, 100}, {1, 1, 1, 1});
        close->AddComponent<Button>()->onClick.AddBinding([weak] {
            if (auto self = weak.lock()) self->CloseOverlay();
        });

        if (testMode_)
            AddText(w, dim, "AdTestBadge", "TEST AD", 44, {0.5f, 1}, {0, -60}, {400, 80},
                    {1, 0.85f, 0.2f, 1});
        return canvas;
    });
    world_.KeepAlive(root);
    overlay_ = root;
    UpdateCountdown();
}

void LocalAdService::UpdateCountdown() {
    const double left = CountdownSeconds - (Time::SinceStart() - showing_.startedAt);
    // Once set, the flag holds until the showing ends. Setting it before the label is written lets
    // the text change in the same pass.
    if (left <= 0) showing_.countdownOver = true;
    if (Label* label = countdown_.Get())
        label->text = showing_.countdownOver
                          ? "Reward earned"
                          : "Reward in " + std::to_string(static_cast<int>(std::ceil(left)));
}

void LocalAdService::OnInput() {
    // Comes before the check for an active showing, because answers to initialise and load fall
    // due with no ad on screen.
    later_.RunDue();

    if (!showing_.active) return;
    if (!overlay_) {
        // The overlay went with the world (a quit): the showing ends unheard.
        showing_ = {};
        return;
    }
    UpdateCountdown();
    if (!showing_.countdownOver) return;
    // The remaining modes leave the ad up until its close button is pressed.
    if (mode_ == Mode::Complete)
        EndShowing(AdCompletionState::COMPLETED);
    else if (mode_ == Mode::Skip)
        EndShowing(AdCompletionState::SKIPPED);
    else if (mode_ == Mode::Unknown)
        EndShowing(AdCompletionState::UNKNOWN);
}

} // namespace engine
