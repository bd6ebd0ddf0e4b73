// The game's own action asset: its shape, the receiver bookkeeping, and the one action the game uses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <regex>
#include <set>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/Input/PlayerControls.h"

using engine::InputAction;
using engine::InputActionContext;

// Examines the controls from three sides: the JSON asset and the object built from it, the
// handlers that receivers add to the actions, and a scripted touch that travels through the input
// system to a handler. The first two need no world, while the last one injects touches and steps a
// world to have them delivered. Each test or table case makes its own PlayerControls, so handlers
// never carry over. Input state is global, so the touch test resets it at both ends.
TEST(PlayerControls, AssetHasTheGamesShape) {
    const nlohmann::json j = nlohmann::json::parse(PlayerControls::AssetJson());
    EXPECT_EQ(j["version"], 1);
    ASSERT_EQ(j["maps"].size(), 2u);
    EXPECT_EQ(j["controlSchemes"].size(), 5u);

    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::set<std::string> ids;
    std::size_t actions = 0, bindings = 0, idCount = 0;
    // Checks an id's form, then both stores and counts it. The set drops duplicates and the
    // counter does not, so equal totals at the end prove that no id is used twice.
    auto takeId = [&](const nlohmann::json& e) {
        const std::string id = e["id"];
        EXPECT_TRUE(std::regex_match(id, guid)) << id;
        ids.insert(id);
        ++idCount;
    };
    for (const auto& map : j["maps"]) {
        takeId(map);
        std::set<std::string> names;
        for (const auto& a : map["actions"]) {
            takeId(a);
            names.insert(a["name"].get<std::string>());
            ++actions;
        }
        // Starts afresh for each map, so a composite part cannot lean on a composite from the map
        // before.
        bool inComposite = false;
        for (const auto& b : map["bindings"]) {
            takeId(b);
            ++bindings;
            EXPECT_TRUE(names.count(b["action"].get<std::string>())) << b["action"];
            EXPECT_EQ(b["processors"], "");
            EXPECT_EQ(b["interactions"], "");
            if (b["isPartOfComposite"]) {
                EXPECT_TRUE(inComposite) << b["id"];
            }
            // Parts must follow their composite's head without a gap: the head or another part
            // keeps this true, and a plain binding ends the run.
            inComposite = b["isComposite"] || b["isPartOfComposite"];
            if (b["action"] == "TouchPosition") {
                EXPECT_EQ(b["groups"], "");
            }
        }
    }
    EXPECT_EQ(actions, 20u);
    EXPECT_EQ(bindings, 74u);
    EXPECT_EQ(j["maps"][0]["bindings"].size(), 36u);
    // Two maps, 20 actions and 74 bindings make 96 ids.
    EXPECT_EQ(idCount, 96u);
    EXPECT_EQ(ids.size(), 96u);

    PlayerControls controls;
    // The built object must report the same totals as the raw JSON.
    EXPECT_EQ(controls.bindings().size(), 74u);
    EXPECT_EQ(controls.GetEnumerator().size(), 20u);
    EXPECT_EQ(controls.KeyboardMouseScheme().name, "Keyboard&Mouse");
    EXPECT_EQ(controls.XRScheme().devices.at(0).devicePath, "<XRController>");
    EXPECT_TRUE(controls.Contains(controls.Player().TouchPosition()));
    EXPECT_EQ(controls.UI().TrackedDeviceOrientation()->ExpectedControlType(), "Quaternion");
    EXPECT_EQ(static_cast<engine::InputActionMap*>(controls.UI())->Name(), "UI");
}

namespace {

class CountingReceiver : public PlayerControls::IPlayerActions {
public:
    int calls = 0;
    void OnMove(const InputActionContext&) override { ++calls; }
    void OnLook(const InputActionContext&) override { ++calls; }
    void OnAttack(const InputActionContext&) override { ++calls; }
    void OnInteract(const InputActionContext&) override { ++calls; }
    void OnCrouch(const InputActionContext&) override { ++calls; }
    void OnJump(const InputActionContext&) override { ++calls; }
    void OnPrevious(const InputActionContext&) override { ++calls; }
    void OnNext(const InputActionContext&) override { ++calls; }
    void OnSprint(const InputActionContext&) override { ++calls; }
    void OnTouchPosition(const InputActionContext&) override { ++calls; }
};

// Handlers on one action's three notifications.
std::size_t HandlerCount(const InputAction* a) {
    // A receiver adds one handler to each of the three notifications, so the table expects 3 for
    // one receiver and 6 for two.
    return a->started.Count() + a->performed.Count() + a->canceled.Count();
}

} // namespace

TEST(PlayerControls, ReceiverTable) {
    struct Case {
        const char* label;
        // The view is passed by value, yet the handlers it adds are seen through the controls,
        // since a copy refers to the same map.
        std::function<void(PlayerControls::PlayerActions, CountingReceiver*, CountingReceiver*)> steps;
        std::size_t handlersPerAction; // on every "Player" action
    };
    const Case cases[] = {
        {"add one", [](auto v, auto a, auto) { v.AddCallbacks(a); }, 3},
        {"add null", [](auto v, auto, auto) { v.AddCallbacks(nullptr); }, 0},
        {"add twice",
         [](auto v, auto a, auto) {
             v.AddCallbacks(a);
             // The second call finds the receiver already listed and adds nothing, so the count
             // stays at 3.
             v.AddCallbacks(a);
         },
         3},
        {"add two",
         [](auto v, auto a, auto b) {
             v.AddCallbacks(a);
             v.AddCallbacks(b);
         },
         6},
        {"remove unregistered",
         [](auto v, auto a, auto b) {
             v.AddCallbacks(a);
             // Removing a receiver that was never added must leave the other one's handlers in
             // place.
             v.RemoveCallbacks(b);
         },
         3},
        {"remove registered",
         [](auto v, auto a, auto) {
             v.AddCallbacks(a);
             v.RemoveCallbacks(a);
         },
         0},
        {"set null clears",
         [](auto v, auto a, auto b) {
             v.AddCallbacks(a);
             v.AddCallbacks(b);
             v.SetCallbacks(nullptr);
         },
         0},
        {"set replaces",
         [](auto v, auto a, auto b) {
             v.AddCallbacks(a);
             // Setting drops the earlier receivers first, which gives 3 and not the 6 of adding
             // both.
             v.SetCallbacks(b);
         },
         3},
        {"unregister keeps the list",
         [](auto v, auto a, auto) {
             v.AddCallbacks(a);
             v.UnregisterCallbacks(a);
             // Unregistering takes the handlers away but leaves the receiver listed, so adding it
             // again is treated as a repeat and the count stays 0. Going through RemoveCallbacks
             // is what clears the listing as well.
             v.AddCallbacks(a);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PlayerControls controls;
        CountingReceiver a, b;
        c.steps(controls.Player(), &a, &b);
        for (const auto& action : controls.Player().Get()->Actions()) {
            EXPECT_EQ(HandlerCount(action.get()), c.handlersPerAction) << action->Name();
        }
        // Receivers of the "Player" map must not reach the actions of the other map.
        for (const auto& action : controls.UI().Get()->Actions())
            EXPECT_EQ(HandlerCount(action.get()), 0u);
    }
}

TEST(PlayerControls, ScriptedTapReportsOnceAtItsPosition) {
    engine::Input::Reset();
    engine::World world;
    PlayerControls controls;
    std::vector<engine::Vec2> taps;
    controls.Player().TouchPosition()->performed.Add(
        [&taps](const InputActionContext& c) { taps.push_back(c.ReadValueVec2()); });
    controls.Enable();
    EXPECT_TRUE(controls.Player().enabled() && controls.UI().enabled());
    // Down and up both arrive before the one step, so a touch that begins and ends within a frame
    // must still be reported, and only once.
    engine::Input::InjectTouchDown({640, 360});
    engine::Input::InjectTouchUp({640, 360});
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(taps, (std::vector<engine::Vec2>{{640, 360}}));

    controls.Dispose();
    // After disposal the accessors give null instead of pointing into the freed asset.
    EXPECT_EQ(controls.asset(), nullptr);
    EXPECT_EQ(controls.Player().TouchPosition(), nullptr);
    engine::Input::InjectTouchDown({1, 1});
    world.Step(1.0f / 60.0f); // the freed asset hears nothing
    // The handler was never removed, so a second entry at {1, 1} would mean the disposed action
    // still fired.
    EXPECT_EQ(taps.size(), 1u);
    engine::Input::Reset();
}
