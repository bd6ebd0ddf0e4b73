/*
 * Creates the computer's object tree once and fills the fields of the game components that run it.
 * BuildComputerScreen puts Taskbar, AppManager and Settings on the root, then passes them to
 * helpers that build each part and store the buttons, labels and panels they made. The Apps table
 * drives the desktop icons, the windows and the search entries, and its index ties the three
 * together. Clicks on an app's icon or entry go through AppManager, which also gets each window's
 * group in allPanels. Pages for the tabs other than Home come afterwards through SetVidnookPage.
 */
#include "scenes/ComputerScreen.h"

#include <functional>
#include <iterator>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/PC/AppManager.h"
#include "game/PC/PCSettings.h"
#include "game/PC/PanelManager.h"
#include "game/PC/Taskbar.h"
#include "scenes/CloseButtonLook.h"
#include "scenes/Room.h"
#include "scenes/art/ArtLibrary.h"
#include "scenes/art/Palette.h"

namespace scenes {

using namespace engine;

namespace {

// Lies between the two canvases of OverlayPanels.cpp, whose buttons use -1 and panels 30, so the
// computer covers the first and stays under the second.
constexpr int ComputerSortOrder = 10;
constexpr float TaskbarHeight = 80.0f;
// The windows fill the screen between the taskbar and the room's money label, which stays on top.
constexpr float WindowTop = 108.0f; // from the top of the screen
constexpr float WindowGap = 8.0f;   // above the taskbar
// The height is what remains of a 1080-unit screen: 1080 - 108 - 80 - 8 = 884. The title bar and
// the tab column compute their insets from this size, so a window must be placed with exactly
// these dimensions.
constexpr Vec2 WindowSize{1640, 1080.0f - WindowTop - TaskbarHeight - WindowGap};
constexpr float TitleBarHeight = 64.0f;
constexpr float IconSize = 160.0f;
constexpr float IconCaptionHeight = 48.0f;
constexpr Vec2 StartMenuSize{420, 600};
constexpr float TabBarWidth = 200.0f;
constexpr Vec2 TabSize{184, 72};
// The selected tab's bar runs down its left edge: captions start clear of it.
constexpr float TabCaptionInsetLeft = 18.0f;
constexpr float TabCaptionInsetRight = 8.0f;

// The name serves as window title, caption and object-name prefix, and BuildComputerScreen
// compares it to pick the content field. The icon is an ArtLibrary key.
struct App {
    const char* name;
    const char* icon;
};
// The position in this table is also the index into the windows and icons lists. The settings icon
// takes desktop row 3, so a fourth app needs that row number moved too.
constexpr App Apps[] = {
    {"Vidnook", "pc_icon_vidnook"}, {"Walloo", "pc_icon_walloo"}, {"Shop", "pc_icon_shop"}};
// The first entry is special: it is the default panel and gets its page while the tabs are built.
// The others stay without a page until SetVidnookPage is called with exactly this text.
constexpr const char* VidnookTabs[] = {"Home", "Analytics", "Monetize", "Payout", "Profile"};

SceneObject* Rect(World& w, SceneObject* parent, const std::string& name) {
    SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<RectTransform>();
    return o;
}

SceneObject* Placed(World& w, SceneObject* parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size) {
    SceneObject* o = Rect(w, parent, name);
    o->GetComponent<RectTransform>()->Place(anchor, position, size);
    return o;
}

// Leaves raycastTarget at the Image's default, so callers whose picture must not take the pointer
// switch it off on the returned image.
Image* Picture(SceneObject* o, const std::string& art, Color color = {1, 1, 1, 1}, bool sliced = false) {
    auto* image = o->AddComponent<Image>();
    image->sprite = ArtLibrary::Get(art);
    image->color = color;
    image->sliced = sliced;
    return image;
}

// Fills its parent, so a text is placed through its parent, or by changing the label's own
// rectangle afterwards as the tab captions do.
Label* Text(World& w, SceneObject* parent, const std::string& name, const std::string& text, float size,
            TextAlign align, Color color, bool bold = false) {
    SceneObject* o = Rect(w, parent, name);
    o->GetComponent<RectTransform>()->Stretch();
    auto* label = o->AddComponent<Label>();
    label->text = text;
    label->fontSize = size;
    label->alignment = align;
    label->color = color;
    label->bold = bold;
    label->wrap = false;
    label->raycastTarget = false;
    return label;
}

// The three settings belong together: alpha alone would leave an invisible panel that can still
// take taps. The object itself stays active.
CanvasGroup* HiddenGroup(SceneObject* o) {
    auto* group = o->GetOrAddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksRaycasts = false;
    return group;
}

// A desktop icon: the picture with its caption underneath; the whole column is the button.
Button* AddDesktopIcon(World& w, SceneObject* desktop, const std::string& name, const std::string& art,
                       int row) {
    // Below the room's money label, which stays on top of the screen.
    const float top = 130.0f + static_cast<float>(row) * (IconSize + IconCaptionHeight + 8.0f);
    // The step is 160 + 48 + 8 = 216, so rows 0 to 3 sit 130, 346, 562 and 778 units below the
    // desktop's top.
    SceneObject* icon = Placed(w, desktop, name + "Icon", {0, 1}, {48, -top}, {IconSize, IconSize});
    Picture(icon, art);
    SceneObject* caption = Placed(w, icon, "Caption", {0.5f, 0}, {0, -(IconCaptionHeight + 4)},
                                  {IconSize + 60, IconCaptionHeight});
    Text(w, caption, "Text", name, 34, TextAlign::Center, palette::LightInk, true);
    return icon->AddComponent<Button>();
}

struct Window {
    CanvasGroup* group = nullptr;
    SceneObject* content = nullptr;
};

// An app window centred above the taskbar, with a title bar and its close button.
Window AddWindow(World& w, SceneObject* root, AppManager& apps, const std::string& title) {
    SceneObject* window = Placed(w, root, title + "Window", {0.5f, 1}, {0, -WindowTop}, WindowSize);
    Picture(window, "white", palette::WindowDark);
    CanvasGroup* group = HiddenGroup(window);

    SceneObject* bar = Rect(w, window, "TitleBar");
    // The insets run left, bottom, right, top: a bottom inset of 884 - 64 = 820 leaves a 64-unit
    // strip at the window's top.
    bar->GetComponent<RectTransform>()->Stretch(0, WindowSize.y - TitleBarHeight, 0, 0);
    Picture(bar, "white", palette::TitleDark)->raycastTarget = false;
    SceneObject* titleArea = Rect(w, bar, "Title");
    titleArea->GetComponent<RectTransform>()->Stretch(100, 0, 100, 0);
    Text(w, titleArea, "Text", title, 36, TextAlign::Center, palette::LightInk, true);

    // The click comes after this function has returned, so the lambda holds handles by value and
    // does nothing when either is empty. Closing goes through AppManager instead of changing the
    // group directly.
    Handle<AppManager> manager = &apps;
    Handle<CanvasGroup> self = group;
    AddCloseButton(w, bar, title + "CloseButton", {1, 0.5f}, {-8, 0}, TitleBarHeight - 10)
        ->onClick.AddBinding([manager, self] {
            if (manager && self) manager->CloseApp(self.Get());
        });

    SceneObject* content = Rect(w, window, title + "Content");
    content->GetComponent<RectTransform>()->Stretch(0, 0, 0, TitleBarHeight);
    apps.allPanels.emplace_back(group);
    return {group, content};
}

// Desktop icons and start-menu entries share this binding, so both open a window the same way.
// Like the close binding, it checks its handles at click time.
std::function<void()> OpenBinding(AppManager& apps, CanvasGroup* window) {
    Handle<AppManager> manager = &apps;
    Handle<CanvasGroup> group = window;
    return [manager, group] {
        if (manager && group) manager->OpenAppByReference(group.Get());
    };
}

// The Vidnook window's tab column and its page area; the pages join later (SetVidnookPage).
void BuildVidnookTabs(World& w, SceneObject* window, SceneObject* content, ComputerScreen& screen) {
    auto* tabs = window->AddComponent<PanelManager>();
    tabs->activeSprite = ArtLibrary::Get("pc_tab_active");
    tabs->defaultPanelName = VidnookTabs[0];
    SceneObject* bar = Rect(w, content, "VidnookTabBar");
    bar->GetComponent<RectTransform>()->Stretch(0, 0, WindowSize.x - TabBarWidth, 0);
    Picture(bar, "white", {0.10f, 0.10f, 0.14f, 1})->raycastTarget = false;
    for (int i = 0; i < static_cast<int>(std::size(VidnookTabs)); ++i) {
        const std::string name = VidnookTabs[i];
        // Tabs step by 72 + 16 = 88 units, so the five sit at 24, 112, 200, 288 and 376 below the
        // column's top.
        SceneObject* tab = Placed(w, bar, name + "Tab", {0.5f, 1},
                                  {0, -(24 + static_cast<float>(i) * (TabSize.y + 16))}, TabSize);
        Image* face = Picture(tab, "pc_tab", {1, 1, 1, 1}, true);
        Label* caption = Text(w, tab, "Caption", name, 28, TextAlign::Center, palette::LightInk, true);
        caption->Owner().GetComponent<RectTransform>()->Stretch(TabCaptionInsetLeft, 0, TabCaptionInsetRight,
                                                                0);
        auto* button = tab->AddComponent<Button>();
        button->targetGraphic = face;
        // The item has no panel yet. Home's is set at the end of this function through index 0 and
        // the rest by SetVidnookPage, so navItems must keep the order of VidnookTabs.
        tabs->navItems.push_back({name, button, {}, {}});
    }
    SceneObject* pages = Rect(w, content, "VidnookPageArea");
    pages->GetComponent<RectTransform>()->Stretch(TabBarWidth, 0, 0, 0);
    SceneObject* home = Rect(w, pages, VidnookTabs[0]);
    home->GetComponent<RectTransform>()->Stretch();
    home->AddComponent<CanvasGroup>();
    screen.vidnookTabs = tabs;
    screen.vidnookPageArea = pages;
    screen.vidnookHome = home;
    tabs->navItems[0].panel = home->GetComponent<CanvasGroup>();
}

// "About this PC": the system's name, the game's version and the wallpaper.
SceneObject* BuildSettingsPanel(World& w, SceneObject* root, Settings& settings) {
    // The middle of the area above the taskbar lies 40 units higher than the middle of the screen,
    // hence the offset of half the taskbar's height.
    SceneObject* panel =
        Placed(w, root, "ComputerSettingsPanel", {0.5f, 0.5f}, {0, TaskbarHeight / 2}, {1000, 680});
    Picture(panel, "panel", palette::WindowDark, true);
    SceneObject* title = Placed(w, panel, "Title", {0.5f, 1}, {0, -60}, {900, 80});
    Text(w, title, "Text", "About this PC", 52, TextAlign::Center, palette::LightInk, true);
    SceneObject* os = Placed(w, panel, "SystemName", {0.5f, 1}, {-200, -170}, {460, 60});
    Text(w, os, "Text", "Flatcast OS", 44, TextAlign::Left, palette::LightInk, true);
    SceneObject* version = Placed(w, panel, "Version", {0.5f, 1}, {-200, -240}, {460, 60});
    Text(w, version, "Text", "Version " + DeviceInfo::Get()->AppVersion(), 36, TextAlign::Left,
         palette::DeskMuted);
    SceneObject* preview = Placed(w, panel, "WallpaperPreview", {0.5f, 1}, {260, -260}, {384, 216});
    Picture(preview, "pc_wallpaper")->raycastTarget = false;
    SceneObject* back = Placed(w, panel, "ComputerSettingsBackButton", {0.5f, 0}, {0, 90}, {300, 96});
    Picture(back, "button", {0.20f, 0.42f, 0.85f, 1}, true);
    Text(w, back, "Text", "Back", 40, TextAlign::Center, palette::LightInk, true);
    settings.backButton = back->AddComponent<Button>();
    settings.settingsPanel = panel;
    // Unlike the app windows, this panel is deactivated instead of hidden by a group. The Settings
    // component that refers to it sits on the root, so it does not go inactive along with the
    // panel.
    panel->SetActive(false);
    return panel;
}

void BuildTaskbar(World& w, SceneObject* root, Taskbar& taskbar) {
    SceneObject* bar = Rect(w, root, "Taskbar");
    auto* rect = bar->GetComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 0};
    rect->pivot = {0.5f, 0};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {0, TaskbarHeight};
    Picture(bar, "white", palette::BarDark);

    SceneObject* start = Placed(w, bar, ComputerStartButtonName, {0, 0.5f}, {50, 0}, {72, 72});
    Picture(start, "pc_logo");
    taskbar.startMenuButton = start->AddComponent<Button>();

    // Positions grow upwards, so the date at -16 sits under the clock at 16. Both texts start
    // empty and are handed to Taskbar.
    SceneObject* date = Placed(w, bar, "Date", {1, 0.5f}, {-100, -16}, {170, 40});
    taskbar.dateText = Text(w, date, "Text", "", 28, TextAlign::Center, palette::DeskMuted);
    SceneObject* time = Placed(w, bar, "Clock", {1, 0.5f}, {-100, 16}, {170, 40});
    taskbar.timeText = Text(w, time, "Text", "", 34, TextAlign::Center, palette::LightInk, true);
    SceneObject* battery = Placed(w, bar, "BatteryIcon", {1, 0.5f}, {-250, 0}, {80, 40});
    taskbar.batteryIcon = Picture(battery, "pc_battery_4");
    taskbar.batteryIcon->raycastTarget = false;
    SceneObject* wifi = Placed(w, bar, "WifiIcon", {1, 0.5f}, {-330, 0}, {52, 52});
    taskbar.wifiIcon = Picture(wifi, "pc_wifi_0");
    taskbar.wifiIcon->raycastTarget = false;
    // Both sprite lists are filled in number order, so an index equals the number in the art name:
    // batterySprites[4] is pc_battery_4, the picture the icon starts with.
    for (const char* art : {"pc_wifi_0", "pc_wifi_1"})
        taskbar.wifiSprites.push_back(ArtLibrary::Get(art));
    for (int i = 0; i < 5; ++i)
        taskbar.batterySprites.push_back(ArtLibrary::Get("pc_battery_" + std::to_string(i)));
}

// A start-menu row: icon and name on a flat button.
SceneObject* AddMenuRow(World& w, SceneObject* parent, const std::string& name, const std::string& caption,
                        const std::string& art, float y) {
    SceneObject* row = Placed(w, parent, name, {0.5f, 1}, {0, y}, {380, 80});
    Picture(row, "button", palette::EntryIdle, true);
    SceneObject* icon = Placed(w, row, "Icon", {0, 0.5f}, {20, 0}, {56, 56});
    Picture(icon, art)->raycastTarget = false;
    SceneObject* text = Rect(w, row, "Name");
    text->GetComponent<RectTransform>()->Stretch(96, 0, 16, 0);
    Text(w, text, "Text", caption, 34, TextAlign::Left, palette::LightInk);
    row->AddComponent<Button>();
    return row;
}

// Expects one group per Apps entry in the same order, since entry i opens windows[i]; a shorter
// list would be read past its end.
SceneObject* BuildStartMenu(World& w, SceneObject* root, Taskbar& taskbar, Settings& settings,
                            AppManager& apps, const std::vector<CanvasGroup*>& windows) {
    SceneObject* menu = Placed(w, root, ComputerStartMenuName, {0, 0}, {8, TaskbarHeight + 8}, StartMenuSize);
    Picture(menu, "white", palette::MenuDark);

    SceneObject* fieldObject = Placed(w, menu, ComputerSearchFieldName, {0.5f, 1}, {0, -24}, {380, 76});
    Picture(fieldObject, "button", {0.95f, 0.95f, 0.97f, 1}, true);
    SceneObject* glass = Placed(w, fieldObject, "Glass", {0, 0.5f}, {20, 0}, {40, 40});
    Picture(glass, "pc_search")->raycastTarget = false;
    SceneObject* textArea = Rect(w, fieldObject, "TextArea");
    textArea->GetComponent<RectTransform>()->Stretch(70, 0, 20, 0);
    auto* field = fieldObject->AddComponent<InputField>();
    field->textComponent = Text(w, textArea, "Text", "", 34, TextAlign::Left, {0.12f, 0.12f, 0.16f, 1});
    field->placeholder =
        Text(w, textArea, "Placeholder", "Search apps", 34, TextAlign::Left, palette::Placeholder);
    field->characterLimit = 40;
    taskbar.searchInputField = field;

    // The search shows at most one entry, so every entry sits in the same row.
    SceneObject* results = Rect(w, menu, "AppResults");
    results->GetComponent<RectTransform>()->Stretch(0, 200, 0, 120);
    for (size_t i = 0; i < std::size(Apps); ++i) {
        SceneObject* row = AddMenuRow(w, results, Apps[i].name, Apps[i].name, Apps[i].icon, 0);
        row->GetComponent<Button>()->onClick.AddBinding(OpenBinding(apps, windows[i]));
    }
    // The label is itself a child of the list, so the search can tell it from the app entries.
    Label* none = Text(w, results, "NoAppsFound", "No apps found", 32, TextAlign::Center, palette::DeskMuted);
    // Replaces the stretch that Text applied and puts the message exactly where an entry with a y
    // of 0 sits.
    none->Owner().GetComponent<RectTransform>()->Place({0.5f, 1}, {0, 0}, {380, 80});
    taskbar.noAppsFoundText = none;
    taskbar.appsContainer = results;

    SceneObject* gear =
        AddMenuRow(w, menu, "ComputerSettingsButton", "Settings", "pc_gear", -(StartMenuSize.y - 200));
    settings.settingsButton = gear->GetComponent<Button>();
    SceneObject* power =
        AddMenuRow(w, menu, ComputerShutdownButtonName, "Shut down", "pc_power", -(StartMenuSize.y - 100));
    taskbar.shutdownButton = power->GetComponent<Button>();
    taskbar.startMenuPanel = menu;
    settings.startMenuPanel = menu;
    return menu;
}

} // namespace

// The order of steps matters. The windows come before the icon bindings and the start menu, which
// index into them, and the settings panel and start menu come before the second Settings
// component, which copies their pointers. The result holds plain pointers, useful only as long as
// the objects in the world exist.
ComputerScreen BuildComputerScreen(World& w) {
    ComputerScreen screen;
    SceneObject* canvas = w.CreateObject(ComputerCanvasName);
    canvas->AddComponent<Canvas>()->sortingOrder = ComputerSortOrder;
    canvas->GetOrAddComponent<RectTransform>()->Stretch();

    // The wallpaper is a pointer target: while the screen shows, taps never reach the room.
    SceneObject* root = Rect(w, canvas, ComputerScreenName);
    root->GetComponent<RectTransform>()->Stretch();
    Picture(root, "pc_wallpaper")->cover = true;
    HiddenGroup(root);
    screen.root = root;
    screen.taskbar = root->AddComponent<Taskbar>();
    screen.taskbar->pcUIRoot = root;
    screen.apps = root->AddComponent<AppManager>();
    auto* settings = root->AddComponent<Settings>();

    SceneObject* desktop = Rect(w, root, "Desktop");
    desktop->GetComponent<RectTransform>()->Stretch(0, TaskbarHeight, 0, 0);
    std::vector<CanvasGroup*> windows;
    std::vector<Button*> icons;
    for (int i = 0; i < static_cast<int>(std::size(Apps)); ++i)
        icons.push_back(AddDesktopIcon(w, desktop, Apps[i].name, Apps[i].icon, i));
    Button* settingsIcon = AddDesktopIcon(w, desktop, "Settings", "pc_icon_settings", 3);

    for (const App& app : Apps) {
        Window window = AddWindow(w, root, *screen.apps, app.name);
        windows.push_back(window.group);
        const std::string name = app.name;
        // These comparisons rely on the names in Apps: renaming an app there without changing it
        // here leaves its field in the result null.
        if (name == "Vidnook") BuildVidnookTabs(w, &window.group->Owner(), window.content, screen);
        if (name == "Walloo") screen.wallooContent = window.content;
        if (name == "Shop") screen.shopContent = window.content;
    }
    // At this point icons holds just the app buttons. The settings icon has no window and joins
    // the result's list after this loop, otherwise windows[3] would be read out of range.
    for (size_t i = 0; i < icons.size(); ++i)
        icons[i]->onClick.AddBinding(OpenBinding(*screen.apps, windows[i]));

    BuildSettingsPanel(w, root, *settings);
    BuildTaskbar(w, root, *screen.taskbar);
    BuildStartMenu(w, root, *screen.taskbar, *settings, *screen.apps, windows);
    // The desktop's gear opens the same panel as the start menu's.
    auto* desktopSettings = root->AddComponent<Settings>();
    // The pointers below come from the first Settings component, filled by BuildSettingsPanel and
    // BuildStartMenu. The Back button is held by that first component alone.
    desktopSettings->settingsButton = settingsIcon;
    desktopSettings->settingsPanel = settings->settingsPanel;
    desktopSettings->startMenuPanel = settings->startMenuPanel;
    screen.desktopIcons = icons;
    screen.desktopIcons.push_back(settingsIcon);
    return screen;
}

// A null page, a screen without tabs or a name that matches no tab changes nothing and reports
// nothing. A page that already has a CanvasGroup keeps it. Setting a tab again replaces the group
// the item points to but does not remove the earlier page.
void SetVidnookPage(const ComputerScreen& screen, const std::string& tabName, SceneObject* page) {
    if (!screen.vidnookTabs || !page) return;
    for (NavItem& item : screen.vidnookTabs->navItems) {
        if (item.name == tabName) item.panel = page->GetOrAddComponent<CanvasGroup>();
    }
}

} // namespace scenes
