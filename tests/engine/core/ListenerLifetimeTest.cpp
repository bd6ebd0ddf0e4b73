// Listeners can never outlive their owners: each kind of listener is destroyed, its memory freed, and
// its event raised again. Under the sanitizers a listener that was still called would read freed memory.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputActionAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

// A game-style static event, like a wallet's change event.
struct Wallet {
    // Shared by the whole process, so handlers left by one test would be called in the next one;
    // the fixture clears it after each test.
    static inline Event<float> OnTotalChanged;
};

// Has no tie to Component, so a listener added through this type shows that the event still finds
// the component behind the interface pointer.
class ITotalListener {
public:
    virtual ~ITotalListener() = default;
    virtual void OnTotal(float total) = 0;
};

class Listener : public Component, public ITotalListener {
public:
    // Points at the fixture's counter, which outlives the component, so calls can still be counted
    // once the listener's memory is gone. It must be set before the first call; Make does that.
    int* calls = nullptr;
    float last = 0.0f;
    void OnValue(float v) {
        ++*calls;
        last = v;
    }
    void OnClick() { ++*calls; }
    void OnTotal(float v) override { OnValue(v); }
};

class ListenerLifetime : public ::testing::Test {
protected:
    void TearDown() override { Wallet::OnTotalChanged.Clear(); }

    Listener* Make() {
        auto* l = world.CreateObject("Listener")->AddComponent<Listener>();
        l->calls = &calls;
        return l;
    }
    // Destroyed and freed: the object's memory is gone after the frame.
    void DestroyAndFree(Component* c) {
        // Destroying only ends the object's life for its users; the step that follows frees the
        // memory. The caller's pointer must not be used after this.
        world.Destroy(&c->Owner());
        world.Step(0.016f);
    }

    World world;
    int calls = 0;
};

TEST_F(ListenerLifetime, MemberLambdaAndInterfaceListenersOfAStaticEventGoWithTheirComponent) {
    Listener* member = Make();
    Listener* owned = Make();
    Listener* viaInterface = Make();
    Wallet::OnTotalChanged.Add(member, &Listener::OnValue);
    // The lambda captures a raw pointer, which is sound only because the first argument names the
    // owner: the event drops the handler together with that component.
    Wallet::OnTotalChanged.Add(owned, [owned](float v) { owned->OnValue(v); });
    ITotalListener* receiver = viaInterface;
    Wallet::OnTotalChanged.Add(receiver, &ITotalListener::OnTotal);
    int anonymous = 0;
    // Without an owner there is nothing to tie the handler to, so it stays until the event is
    // cleared. The counter it captures lives in this test.
    Wallet::OnTotalChanged.Add([&anonymous](float) { ++anonymous; });

    Wallet::OnTotalChanged.Raise(1.0f);
    // The three components count here, while the anonymous handler has a counter of its own: four
    // handlers, three calls.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(Wallet::OnTotalChanged.Count(), 4u);

    DestroyAndFree(member);
    DestroyAndFree(owned);
    DestroyAndFree(viaInterface);
    EXPECT_EQ(Wallet::OnTotalChanged.Count(), 1u) << "only the anonymous handler is left";
    // The second raise reaches the anonymous handler alone, so its count goes to 2 and the shared
    // one stays at 3.
    Wallet::OnTotalChanged.Raise(2.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(anonymous, 2);
}

TEST_F(ListenerLifetime, AListenerDestroyedEarlierInTheSameRaiseIsSkipped) {
    Listener* victim = Make();
    Listener* killer = Make();
    // The handle turns empty once its object is destroyed, so the second raise finds nothing to
    // destroy again. A raw pointer would still look valid.
    Handle<Listener> target = victim;
    // Added before the victim's handler so that it runs first. The other way round the victim
    // would be called once before it was destroyed.
    Wallet::OnTotalChanged.Add(killer, [this, target](float) {
        if (target) world.Destroy(target.Get());
    });
    Wallet::OnTotalChanged.Add(victim, &Listener::OnValue);
    Wallet::OnTotalChanged.Raise(1.0f);
    EXPECT_EQ(calls, 0) << "the victim reads as gone at once, although its memory lives to the frame's end";
    // The first raise met a destroyed listener whose memory was still there; after this step the
    // memory is freed and the second raise must skip it as well.
    world.Step(0.016f);
    Wallet::OnTotalChanged.Raise(1.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(ListenerLifetime, RemovingByHandStillWorksAndADestroyedListenerIsRemovedOnlyOnce) {
    Listener* l = Make();
    // The same component is added twice, once as a lambda and once as a method. The token removes
    // the first and the pair of object and method the second; the event is empty only if each
    // removed its own.
    const EventToken token = Wallet::OnTotalChanged.Add(l, [l](float v) { l->OnValue(v); });
    Wallet::OnTotalChanged.Add(l, &Listener::OnValue);
    EXPECT_TRUE(Wallet::OnTotalChanged.Remove(token));
    EXPECT_TRUE(Wallet::OnTotalChanged.Remove(l, &Listener::OnValue));
    EXPECT_TRUE(Wallet::OnTotalChanged.Empty());

    Wallet::OnTotalChanged.Add(l, &Listener::OnValue);
    DestroyAndFree(l);
    // The caller's own unsubscribe in a destruction hook finds nothing left to do, harmlessly.
    EXPECT_FALSE(Wallet::OnTotalChanged.Remove(l, &Listener::OnValue));
}

TEST_F(ListenerLifetime, InterfaceControlListenersAndBindingsGoWithTheirComponent) {
    auto* button = world.CreateObject("Button")->AddComponent<Button>();
    auto* slider = world.CreateObject("Slider")->AddComponent<Slider>();
    world.Step(0.016f);
    Listener* member = Make();
    Listener* owned = Make();
    Listener* bound = Make();
    button->onClick.AddListener(member, &Listener::OnClick);
    button->onClick.AddListener(owned, [owned] { owned->OnClick(); });
    // Bindings are kept in a list apart from listeners, with their own count, so the clean-up has
    // to reach both.
    button->onClick.AddBinding(bound, [bound] { bound->OnClick(); });
    slider->onValueChanged.AddListener(member, &Listener::OnValue);
    button->Click();
    slider->SetValue(0.5f);
    // One click calls three handlers and the slider's change a fourth.
    EXPECT_EQ(calls, 4);

    DestroyAndFree(member);
    DestroyAndFree(owned);
    DestroyAndFree(bound);
    button->Click();
    // A value different from the earlier 0.5, so that the slider really changes and would call a
    // listener that was left.
    slider->SetValue(0.25f);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    EXPECT_EQ(button->onClick.BindingCount(), 0u);
}

TEST_F(ListenerLifetime, InputActionListenersGoWithTheirComponent) {
    constexpr const char* asset = R"json({"version":1,"name":"T","maps":[{"name":"Player","id":"","actions":[
 {"name":"TouchPosition","type":"Value","id":"","expectedControlType":"Vector2","processors":"","interactions":"","initialStateCheck":true}],
 "bindings":[
 {"name":"","id":"","path":"<Touchscreen>/primaryTouch/position","interactions":"","processors":"","groups":"","action":"TouchPosition","isComposite":false,"isPartOfComposite":false}]}],
 "controlSchemes":[]})json";
    // Input is shared state, so it is reset here and again at the end to keep touches from leaking
    // between tests.
    Input::Reset();
    std::unique_ptr<InputActionAsset> actions = InputActionAsset::FromJson(asset).Value();
    ASSERT_TRUE(actions);
    InputAction* touch = actions->FindAction("TouchPosition");
    Listener* l = Make();
    touch->performed.Add(l, [l](const InputActionContext& c) { l->OnValue(c.ReadValueVec2().x); });
    actions->Enable();
    // The touch is only queued up for the next step, which is where the action is performed and
    // the listener called.
    Input::InjectTouchDown({10, 20});
    world.Step(0.016f);
    EXPECT_EQ(calls, 1);

    DestroyAndFree(l);
    // The finger moves to a new place, which would perform the enabled action again; the count
    // stays at 1 because the handler has gone.
    Input::InjectTouchMove({30, 40});
    world.Step(0.016f);
    EXPECT_EQ(calls, 1);
    Input::Reset();
}

} // namespace
