// The home computer in the real game: the desk opens the screen after its delay with a ticking clock,
// the start menu finds an app by a typed prefix, each window opens alone, and shutting down walks the
// character off the desk while the screen's objects stay active.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/time/Clock.h"
#include "engine/time/FakeClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/Data/GameManager.h"
#include "game/Furniture/IFurnitureInteraction.h"
#include "game/House/PlayerMovement.h"
#include "game/PC/WallooApp/PayApp.h"
#include "scenes/ComputerScreen.h"
#include "scenes/Room.h"
#include "scenes/Scenes.h"
#include "tests/e2e/ComputerPlay.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/SeededSave.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

using e2etest::ShownByGroups;

// Runs each test in a freshly started game with its own save folder and a clock that the test
// moves by hand. Clock, data path, seeded save and settings are put in place before the scenes are
// registered and Play is tapped, so that the game loads with them.
class ComputerScreenGame : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::FakeClock>();
        clock->SetUtcNow(engine::DateTime::FromParts(2026, 4, 3, 9, 5));
        engine::Clock::Set(clock);
        engine::Files::SetPersistentDataPath(dir.path);
        ASSERT_TRUE(e2etest::SeedSeenTutorial(dir.path));
        engine::SettingsStore::ResetForTests(dir.path);
        scenes::RegisterScenes(world);
        ASSERT_TRUE(e2etest::PlayFromTitle(world, player));
    }
    void TearDown() override {
        // Quitting comes first, while the game's objects still exist to react to it. The clock is
        // taken away last, after everything that might read it has been destroyed.
        world.SendQuit();
        world.DestroyEverything();
        engine::Clock::Set(nullptr);
    }
    std::string Text(const std::string& name) const {
        const engine::SceneObject* o = world.FindByName(name);
        const engine::Label* label = o ? o->GetComponentInChildren<engine::Label>(true) : nullptr;
        // A missing object or label gives a marker text and no null access, so a failed comparison
        // shows what was absent.
        return label ? label->text : "<none>";
    }
    // The tests treat being found by name as being active: a closed start menu is expected not to
    // be found. Whether an active object can be seen depends on its groups, which ShownByGroups
    // checks.
    bool Active(const std::string& name) const { return world.FindByName(name) != nullptr; }

    std::shared_ptr<engine::FakeClock> clock;
    TempSaveFolder dir;
    engine::World world;
    // Declared after the world it refers to, so it is built later and destroyed earlier. The
    // folder comes before both and outlives them.
    testsupport::ScriptedPlayer player{world};
};

TEST_F(ComputerScreenGame, DeskOpensTheScreenSearchFindsAnAppWindowsOpenAloneShutdownLeaves) {
    ASSERT_TRUE(Active(scenes::ComputerScreenName)) << "the root is active, hidden by its group";
    EXPECT_FALSE(ShownByGroups(world, scenes::ComputerScreenName));

    ASSERT_TRUE(e2etest::SitAtComputer(world, player));
    ASSERT_TRUE(PlayerMovement::Instance);
    EXPECT_EQ(PlayerMovement::Instance->GetCurrentInteractingFurniture(),
              world.FindByName(scenes::DeskName)->GetComponent<IFurnitureInteraction>());
    const std::string shownAt = Text("Clock");
    EXPECT_EQ(Text("Date").size(), 8u);
    // Two whole minutes change even a clock that shows no seconds, and the frames stepped next
    // give the label time to follow.
    clock->AdvanceSeconds(120);
    player.StepSeconds(1.1);
    EXPECT_NE(Text("Clock"), shownAt) << "the clock ticks";

    ASSERT_TRUE(player.TapObject(scenes::ComputerStartButtonName));
    EXPECT_TRUE(Active(scenes::ComputerStartMenuName));
    ASSERT_TRUE(player.TapObject(scenes::ComputerSearchFieldName));
    // Typed in capitals, so the match has to ignore case.
    player.Type("VID");
    EXPECT_TRUE(Active("Vidnook"));
    EXPECT_FALSE(Active("Walloo"));
    EXPECT_FALSE(Active("NoAppsFound"));
    ASSERT_TRUE(player.TapObject("Vidnook"));
    EXPECT_FALSE(Active(scenes::ComputerStartMenuName));
    EXPECT_TRUE(ShownByGroups(world, "VidnookWindow"));

    // Vidnook comes last on purpose: the Monetize tab tapped after the loop belongs to its window.
    for (const char* app : {"Walloo", "Shop", "Vidnook"}) {
        SCOPED_TRACE(app);
        ASSERT_TRUE(e2etest::OpenComputerApp(world, player, app));
        for (const char* other : {"Vidnook", "Walloo", "Shop"})
            EXPECT_EQ(ShownByGroups(world, std::string(other) + "Window"), std::string(other) == app)
                << other;
    }
    ASSERT_TRUE(player.TapObject("MonetizeTab"));
    EXPECT_TRUE(ShownByGroups(world, "Monetize"));
    EXPECT_FALSE(ShownByGroups(world, "Home"));

    ASSERT_TRUE(player.TapObject(scenes::ComputerStartButtonName));
    ASSERT_TRUE(player.TapObject(scenes::ComputerShutdownButtonName));
    player.Step(2);
    EXPECT_FALSE(ShownByGroups(world, scenes::ComputerScreenName));
    EXPECT_EQ(PlayerMovement::Instance->GetCurrentInteractingFurniture(), nullptr);
    // Everything behind the screen keeps running.
    for (const char* name : {scenes::ComputerScreenName, "VidnookWindow", "WallooWindow", "Home", "Monetize"})
        EXPECT_TRUE(Active(name)) << name;
    EXPECT_TRUE(PayApp::Instance);
}

// Every prefix a player may type: the one app it names, or the empty label and no entry at all.
TEST_F(ComputerScreenGame, SearchShowsTheMatchingAppOrTheEmptyLabel) {
    ASSERT_TRUE(e2etest::SitAtComputer(world, player));
    ASSERT_TRUE(player.TapObject(scenes::ComputerStartButtonName));
    ASSERT_TRUE(player.TapObject(scenes::ComputerSearchFieldName));
    struct Case {
        const char* typed;
        const char* shown; // nullptr: no app matches
    };
    // The cases go beyond prefixes: "NOOK", "loo" and "hop" match inside or at the end of a name.
    // "o" occurs in all three names, yet Vidnook alone must appear, so the search offers a single
    // entry.
    const Case cases[] = {{"v", "Vidnook"},    {"vid", "Vidnook"}, {"NOOK", "Vidnook"}, {"w", "Walloo"},
                          {"loo", "Walloo"},   {"s", "Shop"},      {"hop", "Shop"},     {"o", "Vidnook"},
                          {"n", "Vidnook"},    {"f", nullptr},     {"ps", nullptr},     {"zzz", nullptr},
                          {"no apps", nullptr}};
    auto* field = world.FindByName(scenes::ComputerSearchFieldName)->GetComponent<engine::InputField>();
    ASSERT_TRUE(field);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case, or the typed texts would pile up: "v" followed by "vid" would
        // search for "vvid".
        field->SetText("");
        player.Type(c.typed);
        // In the check below, c.shown is tested before the comparison because a std::string must
        // not be compared with a null pointer. With no match expected, all three apps must be
        // absent.
        for (const char* app : {"Vidnook", "Walloo", "Shop"})
            EXPECT_EQ(Active(app), c.shown && std::string(app) == c.shown) << app;
        EXPECT_EQ(Active("NoAppsFound"), c.shown == nullptr);
    }
    // An empty search is a state of its own: neither the empty label nor the result list may show.
    field->SetText("");
    EXPECT_FALSE(Active("NoAppsFound"));
    EXPECT_FALSE(Active("AppResults"));
}

// The room's interface stays above the computer screen, so it must keep clear of every app window.
TEST_F(ComputerScreenGame, NothingOfTheRoomInterfaceCoversAnOpenAppWindow) {
    const engine::Canvas* computer =
        world.FindByName(scenes::ComputerScreenName)->GetComponent<engine::RectTransform>()->GetCanvas();
    ASSERT_TRUE(computer);
    for (const char* app : {"Vidnook", "Walloo", "Shop"}) {
        SCOPED_TRACE(app);
        ASSERT_TRUE(e2etest::OpenComputerApp(world, player, app));
        player.Step();
        const engine::FRect window = world.FindByName(std::string(app) + "Window")
                                         ->GetComponent<engine::RectTransform>()
                                         ->ScreenRect();
        for (engine::Graphic* g : world.FindAll<engine::Graphic>()) {
            const engine::RectTransform* rt = g->Transform();
            const engine::Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
            // Canvases at or below the computer's order cannot hide the window, so only graphics
            // of higher ones are measured.
            if (!canvas || canvas->sortingOrder <= computer->sortingOrder) continue;
            // Visibility is judged by the group's alpha and not by the graphic's own colour, so an
            // active image with a clear colour still counts as covering.
            if (!g->IsActiveAndEnabled() || engine::CanvasGroup::StateAt(g->Owner()).alpha <= 0.0f) continue;
            const engine::FRect r = rt->ScreenRect().Intersect(window);
            // Both sides of the overlap must exceed half a pixel, so shared edges and rounding
            // pass: 40 by 0.3 is no overlap.
            EXPECT_FALSE(r.w > 0.5f && r.h > 0.5f) << g->Owner().Name() << " lies over the window";
        }
    }
}

// WCAG's relative luminance and contrast ratio, from the scene's own colours.
double Luminance(engine::Color c) {
    // Undoes the sRGB curve, as the weights below apply to linear light. They add up to 1, so
    // white gives 1 and black 0.
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// The lower colour is taken as opaque and the result always is. White at alpha 0.25 over black
// gives 0.25 in each channel.
engine::Color Over(engine::Color top, engine::Color under) {
    const float a = top.a;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

// What an image looks like on average: its colour times its picture's mean opaque pixel.
std::optional<engine::Color> FaceOf(const engine::Image& image) {
    engine::Color c = image.color;
    if (image.sprite && image.sprite->texture) {
        const engine::Texture& t = *image.sprite->texture;
        // A region without width stands for the whole texture.
        const engine::IntRect r =
            image.sprite->region.w > 0 ? image.sprite->region : engine::IntRect{0, 0, t.Width(), t.Height()};
        double sr = 0, sg = 0, sb = 0, sa = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                const engine::Color p = t.Pixel(x, y).ToColor();
                // Colours are weighted by alpha, so clear pixels do not darken the mean. A picture
                // that is half opaque white and half clear comes out as white with alpha 0.5.
                sr += p.r * p.a, sg += p.g * p.a, sb += p.b * p.a, sa += p.a;
            }
        // A fully clear picture has no colour to average, and going on would divide by zero.
        if (sa <= 0) return std::nullopt;
        const double n = static_cast<double>(r.w) * r.h;
        // Colour is divided by the summed alpha, but alpha by the pixel count, so cut corners
        // lower it. A 64-pixel panel of radius 20 loses about 8% of its area and ends near 0.92,
        // below the 0.99 that BackgroundOf takes as opaque.
        c = {static_cast<float>(c.r * sr / sa), static_cast<float>(c.g * sg / sa),
             static_cast<float>(c.b * sb / sa), static_cast<float>(c.a * sa / n)};
    }
    return c;
}

// The colour behind a label: the images of its ancestors, the nearest on top.
std::optional<engine::Color> BackgroundOf(const engine::SceneObject& label) {
    std::vector<engine::Color> faces;
    const engine::FRect own = label.GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Vec2 centre{own.x + own.w / 2, own.y + own.h / 2};
    // The walk starts at the label's own object, so an image there counts as well, and it stops at
    // the first opaque face because nothing behind that shows through.
    for (const engine::SceneObject* o = &label; o; o = o->Parent()) {
        const auto* image = o->GetComponent<engine::Image>();
        if (!image || !image->Enabled()) continue;
        // A parent's picture lies behind the label only where the label is drawn.
        if (!o->GetComponent<engine::RectTransform>()->ScreenRect().Contains(centre)) continue;
        if (auto face = FaceOf(*image)) {
            faces.push_back(*face);
            if (face->a >= 0.99f) break;
        }
    }
    if (faces.empty() || faces.back().a < 0.99f) return std::nullopt; // over the room's own pictures
    engine::Color c = faces.back();
    // The faces are stored nearest first, so blending runs backwards from the opaque one to the
    // nearest. The first step is skipped because that face is already in c.
    for (auto it = std::next(faces.rbegin()); it != faces.rend(); ++it)
        c = Over(*it, c);
    return c;
}

// Every label of the built screens, in every state they are built in, is readable on what lies behind it.
TEST_F(ComputerScreenGame, EveryLabelStandsOutFromItsBackground) {
    int checked = 0;
    for (const engine::Label* label : world.FindAll<engine::Label>(true)) {
        if (label->text.empty()) continue;
        const auto back = BackgroundOf(label->Owner());
        if (!back) continue;
        // A label can be translucent, so its contrast is measured with the colour it has once
        // blended onto the background.
        const engine::Color ink = Over(label->color, *back);
        const double a = Luminance(ink), b = Luminance(*back);
        // The 0.05 terms keep the ratio finite on black: white on black gives 1.05 / 0.05 = 21,
        // and equal colours give 1.
        const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
        ++checked;
        EXPECT_GE(ratio, 4.5) << "\"" << label->text << "\" on " << label->Owner().Name();
    }
    // Labels without a known background are skipped above, so this keeps the test from passing
    // with hardly anything measured.
    EXPECT_GT(checked, 50);
}

} // namespace
