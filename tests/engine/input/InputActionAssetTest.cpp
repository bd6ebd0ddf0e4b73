// Building action assets from text: a good asset builds, and each kind of damage is reported by name
// instead of crashing or yielding a half-built asset.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputActionAsset.h"
#include "engine/io/Log.h"

using namespace engine;

namespace {

// Holds one binding of each kind: a composite, a part that follows it, and a plain one. The bad
// cases are cut from this text by exact match, so changing its spacing or key order breaks their
// replacements.
constexpr const char* Valid =
    R"json({"version":1,"name":"Test","maps":[{"name":"Player","id":"m1","actions":[
 {"name":"Move","type":"Value","id":"a1","expectedControlType":"Vector2","processors":"","interactions":"","initialStateCheck":true},
 {"name":"Use","type":"Button","id":"a2","expectedControlType":"Button","processors":"","interactions":"Hold(duration=0.5)","initialStateCheck":false}],
 "bindings":[
 {"name":"WASD","id":"b1","path":"Dpad","interactions":"","processors":"","groups":"","action":"Move","isComposite":true,"isPartOfComposite":false},
 {"name":"up","id":"b2","path":"<Keyboard>/w","interactions":"","processors":"","groups":";Keyboard&Mouse","action":"Move","isComposite":false,"isPartOfComposite":true},
 {"name":"","id":"b3","path":"*/{Submit}","interactions":"","processors":"","groups":"Keyboard&Mouse","action":"Use","isComposite":false,"isPartOfComposite":false}]}],
 "controlSchemes":[{"name":"Keyboard&Mouse","bindingGroup":"Keyboard&Mouse","devices":[{"devicePath":"<Keyboard>","isOptional":false,"isOR":false}]}]})json";

// Changes only the first match. A fragment that isn't found fails the test at once, since the
// unchanged text would be valid and the case would test nothing.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The text is an owned string because many cases are built at run time; the other two fields point
// at literals.
struct BadCase {
    const char* label;
    std::string text;
    const char* mentions; // the error line names what is wrong
};

} // namespace

TEST(InputActionAsset, ValidTextBuildsEveryPiece) {
    auto read = InputActionAsset::FromJson(Valid);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_TRUE(read.Error().empty());
    // Moves the asset out of the result, so the error is checked before this and the result isn't
    // used again.
    const std::unique_ptr<InputActionAsset> asset = std::move(read).Value();
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->Name(), "Test");
    ASSERT_EQ(asset->ActionMaps().size(), 1u);
    EXPECT_EQ(asset->Bindings().size(), 3u);
    ASSERT_EQ(asset->ControlSchemes().size(), 1u);
    EXPECT_EQ(asset->ControlSchemes()[0].devices[0].devicePath, "<Keyboard>");
    // Names match without regard to case, and a path of map and action finds the same action as
    // the bare name.
    EXPECT_EQ(asset->FindAction("player/move"), asset->FindAction("Move"));
    // Braces mark an id instead of a name: a2 is the id of "Use".
    EXPECT_EQ(asset->FindAction("{a2}"), asset->FindAction("Use"));
    EXPECT_EQ(asset->FindAction("Nope"), nullptr);
    // The second argument turns a missing name from a null result into an exception.
    EXPECT_THROW(asset->FindAction("Nope", true), std::invalid_argument);
    EXPECT_THROW(asset->FindActionMap("UI", true), std::invalid_argument);

    InputAction* action = nullptr;
    InputBinding mask;
    mask.path = "*/{Submit}";
    // The index counts all bindings from zero, composites and parts included, so the third gives
    // 2. The action it belongs to comes back through the second argument.
    EXPECT_EQ(asset->FindBinding(mask, action), 2);
    EXPECT_EQ(action, asset->FindAction("Use"));
    mask.path = "<Mouse>/x";
    EXPECT_EQ(asset->FindBinding(mask, action), -1);
    // A failed search also clears the action, which still pointed at "Use" from the search before.
    EXPECT_EQ(action, nullptr);
}

TEST(InputActionAsset, MalformedTextIsReportedNotBuilt) {
    const std::string v = Valid;
    // Each case damages one thing. Turning the Dpad entry into a part, for example, leaves it with
    // no composite before it, and giving binding b3 the id a1 clashes with an action, so ids are
    // unique across both kinds. The 40 brackets inside the outer object pass the limit of 32
    // levels.
    const BadCase cases[] = {
        {"not json", "{\"maps\": [", "not valid JSON"},
        // Past the depth any asset needs, refused before the parser builds anything.
        {"nested too deep", "{\"maps\":[],\"junk\":" + std::string(40, '[') + std::string(40, ']') + "}",
         "nests deeper than 32 levels"},
        {"top level not an object", "[1,2]", "not an object"},
        {"nested deeper than any asset",
         "{\"maps\":" + std::string(100000, '[') + std::string(100000, ']') + "}", "nests deeper"},
        {"no maps", R"({"version":1,"name":"x"})", "\"maps\" is missing"},
        {"wrong version", Replace(v, "\"version\":1", "\"version\":2"), "\"version\" must be 1"},
        {"maps not an array", R"({"maps":{}})", "wrong type"},
        {"map without name", Replace(v, "\"name\":\"Player\",", ""), "\"name\" is missing"},
        {"unknown action type", Replace(v, "\"type\":\"Button\"", "\"type\":\"Toggle\""), "\"Toggle\""},
        {"binding names a missing action", Replace(v, "\"action\":\"Use\"", "\"action\":\"Fly\""), "\"Fly\""},
        {"unknown composite", Replace(v, "\"path\":\"Dpad\"", "\"path\":\"3DVector\""), "\"3DVector\""},
        {"part without composite",
         Replace(v, "\"isComposite\":true,\"isPartOfComposite\":false",
                 "\"isComposite\":false,\"isPartOfComposite\":true"),
         "follows no composite"},
        {"part with an unknown direction", Replace(v, "\"name\":\"up\"", "\"name\":\"upward\""),
         "\"upward\""},
        {"unclosed device", Replace(v, "<Keyboard>/w", "<Keyboard/w"), "closing '>'"},
        {"empty control", Replace(v, "<Keyboard>/w", "<Keyboard>//w"), "control name is empty"},
        {"unclosed usage", Replace(v, "*/{Submit}", "*/{Submit"), "not closed"},
        {"bad interactions", Replace(v, "Hold(duration=0.5)", "Hold(duration=0.5"), "unclosed"},
        {"duplicate id", Replace(v, "\"id\":\"b3\"", "\"id\":\"a1\""), "\"a1\" is used twice"},
        {"flag of the wrong type", Replace(v, "\"initialStateCheck\":true", "\"initialStateCheck\":\"yes\""),
         "\"initialStateCheck\" has the wrong type"},
        {"scheme device path", Replace(v, "\"devicePath\":\"<Keyboard>\"", "\"devicePath\":\"Keyboard\""),
         "control scheme \"Keyboard&Mouse\", device 1"},
    };
    std::string logged;
    // Keeps only the latest error line. It is emptied before each case, so a line left by the case
    // before can't pass for a new one.
    const int sink = Log::AddSink([&logged](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) logged = std::string(line);
    });
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.label);
        logged.clear();
        const auto read = InputActionAsset::FromJson(c.text);
        EXPECT_FALSE(read);
        // A reference into the result, valid only for this round of the loop.
        const std::string& error = read.Error();
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // The log must carry exactly the returned text, so the two can't drift apart.
        EXPECT_EQ(logged, error);
    }
    // The sink writes to a local string, so it has to go before that string does.
    Log::RemoveSink(sink);
}
