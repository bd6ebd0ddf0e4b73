/*
 * Builds the canvas with the stats panel and the six side buttons, then hands them to a SidePanels
 * component that works them. The room must be built first, because the cupboard panel, its close
 * button and the money panel are passed in and only pointed to here. The stats panel refreshes
 * itself through StatsPanelLines, which reads the StatsManager instance while the panel is
 * enabled.
 */
#include "scenes/SidePanels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/PC/VidnookApp/StatsManager.h"
#include "game/UI/SidePanels.h"
#include "scenes/Room.h"
#include "scenes/art/ArtLibrary.h"
#include "scenes/art/Palette.h"

namespace scenes {

using namespace engine;

namespace {

// Layout units of the 1920x1080 reference.
constexpr float ButtonGap = 12;
constexpr float GroupGap = 36; // between the side column's six and the overlay panels' four
constexpr float RowBottom = 24;
constexpr int SlotCount = 10;
// Under the money label, ending above the windows' tops at 16:9 and 4:3.
constexpr Vec2 StatsPanelPos{24, -104};
// Wide enough for "Subscribers" beside the largest count, ten digits.
constexpr Vec2 StatsPanelSize{580, 130};

// The stats panel's two lines, filled when it shows and every second while it does.
class StatsPanelLines : public Component {
public:
    // Both handles are set by BuildStatsPanel after the component has been added, so Fill tests
    // each one before writing to it.
    Handle<Label> subscribers;
    Handle<Label> views;

    // Fills at once because the repeat first fires a second later; without that call a reopened
    // panel would show old counts until then.
    void OnEnable() override {
        Fill();
        InvokeRepeating("Fill", 1.0, 1.0, [this] { Fill(); });
    }
    // Uses the name given to InvokeRepeating. Without the cancel, the repeat could outlive the
    // hiding and each new showing could add another.
    void OnDisable() override { CancelInvoke("Fill"); }

private:
    // With no StatsManager the labels keep their last text, which is the builder's "0" at first.
    void Fill() {
        const StatsManager* stats = StatsManager::Instance.Get();
        if (!stats) return;
        if (subscribers) subscribers->text = Format("{0}", {stats->TotalSubs});
        if (views) views->text = Format("{0}", {stats->TotalViews});
    }
};

// The box is 540 wide, the panel's 580 less 20 on either side. A caption and its value share one
// box and differ only in alignment, so a longer count grows leftwards towards the caption.
Label* AddText(World& w, SceneObject* parent, const char* name, const std::string& text, TextAlign align,
               Vec2 pos, Color color) {
    SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<RectTransform>()->Place({0.5f, 0.5f}, pos, {StatsPanelSize.x - 40, 50});
    auto* label = o->AddComponent<Label>();
    label->text = text;
    label->fontSize = 36;
    label->bold = true;
    label->alignment = align;
    label->wrap = false;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

// The two lines sit at 28 above and below the middle. Being 56 apart and 50 high, they leave 6
// between them. The panel is left active, so the stats show from the start.
SceneObject* BuildStatsPanel(World& w, SceneObject* canvas) {
    SceneObject* panel = w.CreateObject(StatsPanelName, canvas);
    panel->GetOrAddComponent<RectTransform>()->Place({0, 1}, StatsPanelPos, StatsPanelSize);
    auto* back = panel->AddComponent<Image>();
    back->sprite = ArtLibrary::Get("panel");
    back->sliced = true;
    back->color = {0.26f, 0.27f, 0.36f, 0.90f};
    back->raycastTarget = false;
    auto* lines = panel->AddComponent<StatsPanelLines>();
    AddText(w, panel, "SubscribersCaption", "Subscribers", TextAlign::Left, {0, 28}, palette::CaptionInk);
    lines->subscribers =
        AddText(w, panel, "SubscribersValue", "0", TextAlign::Right, {0, 28}, palette::White);
    AddText(w, panel, "ViewsCaption", "Views", TextAlign::Left, {0, -28}, palette::CaptionInk);
    lines->views = AddText(w, panel, "ViewsValue", "0", TextAlign::Right, {0, -28}, palette::White);
    return panel;
}

// The anchor must stay at the bottom centre, since ColumnSlotPosition measures from there.
Button* AddColumnButton(World& w, SceneObject* canvas, const char* name, int row, const char* art) {
    SceneObject* o = w.CreateObject(name, canvas);
    o->GetOrAddComponent<RectTransform>()->Place({0.5f, 0}, ColumnSlotPosition(row),
                                                 {ColumnButtonSize, ColumnButtonSize});
    o->AddComponent<Image>()->sprite = ArtLibrary::Get(art);
    return o->AddComponent<Button>();
}

} // namespace

Vec2 ColumnSlotPosition(int slot) {
    // Ten slots have nine gaps, eight ordinary and one wide: 880 + 96 + 36 = 1012 units.
    constexpr float width = SlotCount * ColumnButtonSize + (SlotCount - 2) * ButtonGap + GroupGap;
    // From slot 6 on, the wide gap replaces one ordinary gap, so 24 is added. Slot 5 ends at x =
    // 82 and slot 6 starts at 118, which is 36 apart. The centres run from -462 for slot 0 to 462
    // for slot 9, so the row is symmetrical. The slot is not range-checked.
    const float left = -width / 2 + static_cast<float>(slot) * (ColumnButtonSize + ButtonGap) +
                       (slot >= 6 ? GroupGap - ButtonGap : 0.0f);
    return {left + ColumnButtonSize / 2, RowBottom};
}

SidePanels* BuildSidePanels(World& w, const RoomHud& room, SceneObject* moneyPanel) {
    SceneObject* canvas = w.CreateObject(SidePanelsHudName);
    // Negative, so that canvases with an order of zero or more draw over this one.
    canvas->AddComponent<Canvas>()->sortingOrder = -1;
    canvas->GetOrAddComponent<RectTransform>()->Stretch();

    // The logic beside the buttons, not on one of them: the tutorial hides every button.
    SceneObject* logic = w.CreateObject("SidePanelsLogic", canvas);
    logic->GetOrAddComponent<RectTransform>();
    auto* panels = logic->AddComponent<SidePanels>();
    panels->statsPanel = BuildStatsPanel(w, canvas);
    panels->moneyPanel = moneyPanel;
    panels->inventoryPanel = room.cupboardPanel;
    panels->inventoryCloseButton = room.cupboardCloseButton;

    // The number is the slot in the row, and 0 to 5 are used here. Stats starts with its "on"
    // picture because its panel is built active; the others start "off".
    panels->statsToggleButton = AddColumnButton(w, canvas, "StatsToggleButton", 0, "side_stats_on");
    panels->pcButton = AddColumnButton(w, canvas, "DeskButton", 1, "side_pc_off");
    panels->bedButton = AddColumnButton(w, canvas, "BedButton", 2, "side_bed_off");
    panels->foodButton = AddColumnButton(w, canvas, "FoodButton", 3, "side_food_off");
    panels->inventoryButton = AddColumnButton(w, canvas, "InventoryButton", 4, "side_inventory_off");
    panels->cameraButton = AddColumnButton(w, canvas, "CameraButton", 5, "side_camera_off");

    const auto art = [](const char* name) { return ArtLibrary::Get(name); };
    // The names repeat the ones the buttons were built with, so swapping back to a button's first
    // state restores the same picture. A renamed picture has to be changed in both places.
    panels->statsOnSprite = art("side_stats_on");
    panels->statsOffSprite = art("side_stats_off");
    panels->pcOnSprite = art("side_pc_on");
    panels->pcOffSprite = art("side_pc_off");
    panels->bedOnSprite = art("side_bed_on");
    panels->bedOffSprite = art("side_bed_off");
    panels->foodOnSprite = art("side_food_on");
    panels->foodOffSprite = art("side_food_off");
    panels->inventoryOnSprite = art("side_inventory_on");
    panels->inventoryOffSprite = art("side_inventory_off");
    panels->cameraModeOnSprite = art("side_camera_on");
    panels->cameraModeOffSprite = art("side_camera_off");
    panels->emptyButtonSprite = art("side_empty");
    return panels;
}

} // namespace scenes
