/*
 * Runs the desktop around the apps: clock and status icons on repeating timers, the start menu,
 * the app search, and showing or hiding the desktop as a whole. Start fetches or adds the root's
 * canvas group, which the show and shutdown methods share, and then wires the buttons and the
 * search field. The start menu and shutdown buttons are refused during the tutorial's in-computer
 * step, while OpenUI and ShutdownUI do not check it.
 */
#include "game/PC/Taskbar.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/text/DateFormat.h"
#include "engine/text/Unicode.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/util/MathUtil.h"
#include "game/House/IRoomTutorial.h"
#include "game/House/PlayerMovement.h"
#include "game/House/SidePanelsRefresh.h"

namespace {

constexpr const char* TimeTimer = "UpdateTime";
constexpr const char* StatusTimer = "UpdateStatus";
constexpr const char* ShowTimer = "ShowUIPanel";

} // namespace

int Taskbar::BatteryPercent(float level) {
    const float percent = level * 100.0f;
    return engine::RoundToInt(percent);
}

// Maps the level, a fraction of 1, to five sprites: 0.05 is 5 percent and gives 0, 0.2 gives 1,
// 0.5 gives 2, 0.85 gives 3, and anything above gives 4. A negative level is not a charge and
// shares the top sprite.
int Taskbar::BatterySpriteIndex(float level) {
    if (level < 0.0f) return 4;
    const int p = BatteryPercent(level);
    if (p < 6) return 0;
    if (p <= 20) return 1;
    if (p <= 50) return 2;
    if (p <= 85) return 3;
    return 4;
}

void Taskbar::OnStart() {
    IRoomTutorial* tutorial = Owner().GetWorld().FindFirst<IRoomTutorial>();
    tutorial_ = dynamic_cast<engine::Component*>(tutorial);
    if (engine::SceneObject* root = pcUIRoot.Get())
        rootGroup_ = root->GetOrAddComponent<engine::CanvasGroup>();

    // Both are called once directly, because the timers are given a full interval as their first
    // delay and the labels would show scene text until then.
    UpdateTime();
    UpdateStatus();
    InvokeRepeating(TimeTimer, timeUpdateInterval, timeUpdateInterval, [this] { UpdateTime(); });
    InvokeRepeating(StatusTimer, statusUpdateInterval, statusUpdateInterval, [this] { UpdateStatus(); });

    if (startMenuButton) startMenuButton->onClick.AddListener(this, &Taskbar::ToggleStartMenu);
    if (shutdownButton) shutdownButton->onClick.AddListener(this, &Taskbar::ShutdownPCUI);
    if (searchInputField) searchInputField->onValueChanged.AddListener(this, &Taskbar::FilterApps);

    // The message may be a child of the app container, so here and in FilterApps it is left out
    // wherever the entries are walked.
    engine::SceneObject* noApps = noAppsFoundText ? &noAppsFoundText->Owner() : nullptr;
    if (startMenuPanel) startMenuPanel->SetActive(false);
    if (appsContainer) appsContainer->SetActive(false);
    if (noApps) noApps->SetActive(false);

    if (!appsContainer) return;
    for (engine::SceneObject* entry : appsContainer->Children()) {
        if (entry == noApps) continue;
        if (auto* button = entry->GetComponent<engine::Button>())
            button->onClick.AddListener(this, &Taskbar::OnAppClicked);
    }
}

void Taskbar::OpenUI() {
    // Dropping an earlier request first keeps repeated calls to one pending show. ShutdownUI
    // cancels by the same name.
    CancelInvoke(ShowTimer);
    Invoke(ShowTimer, 0.0, [this] { ShowUIPanel(); });
}

void Taskbar::ShutdownUI() {
    CancelInvoke(ShowTimer);
    if (pcUIRoot) pcUIRoot->SetActive(false);
    SetCanvasGroup(rootGroup_.Get(), false);
    RefreshSidePanels();
}

void Taskbar::UpdateTime() {
    const engine::DateTime now = engine::Clock::LocalNow();
    if (timeText) timeText->text = engine::FormatDate(now, "HH:mm");
    if (dateText) dateText->text = engine::FormatDate(now, "dd-MM-yy");
}

void Taskbar::UpdateStatus() {
    const auto device = engine::DeviceInfo::Get();
    // Index 0 is the offline sprite and 1 the online one; with fewer than two the icon stays as it
    // is.
    if (wifiSprites.size() >= 2 && wifiIcon) {
        const bool online = device->Reachability() != engine::NetworkReachability::NotReachable;
        wifiIcon->sprite = wifiSprites[online ? 1 : 0];
    }
    // BatterySpriteIndex returns 0 to 4, so a list shorter than five could be read past its end.
    if (batterySprites.size() >= 5 && batteryIcon)
        batteryIcon->sprite = batterySprites[static_cast<size_t>(BatterySpriteIndex(device->BatteryLevel()))];
}

void Taskbar::TogglePanel(engine::SceneObject* panel) {
    if (panel) panel->SetActive(!panel->ActiveSelf());
}

void Taskbar::ToggleStartMenu() {
    if (InPcTutorial()) return;
    TogglePanel(startMenuPanel.Get());
}

void Taskbar::ShutdownPCUI() {
    if (InPcTutorial()) return;
    if (PlayerMovement::Instance) PlayerMovement::Instance->HandleShutdown();
    if (startMenuPanel) startMenuPanel->SetActive(false);
    // Unlike ShutdownUI, this hides the root through its group alone and leaves the object active.
    SetCanvasGroup(rootGroup_.Get(), false);
    RefreshSidePanels();
}

void Taskbar::SetCanvasGroup(engine::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

// Narrows the list to one entry: the first whose name starts with the text, else the first that
// contains it, ignoring case. With Notepad listed before Paint, "pa" picks Paint, because the
// whole prefix pass runs before the weaker one.
void Taskbar::FilterApps(const std::string& text) {
    engine::SceneObject* container = appsContainer.Get();
    if (container) container->SetActive(!text.empty());
    engine::SceneObject* noApps = noAppsFoundText ? &noAppsFoundText->Owner() : nullptr;
    // The entries keep the states of the last search, hidden along with their container; the next
    // search sets each of them again.
    if (text.empty()) {
        if (noApps) noApps->SetActive(false);
        return;
    }
    // The search needs the list; without one there is nothing to narrow.
    if (!container) return;

    const std::string query = engine::ToLowerInvariant(text);
    const std::vector<engine::SceneObject*> entries = container->Children();
    engine::SceneObject* match = nullptr;
    for (engine::SceneObject* entry : entries) {
        if (entry == noApps) continue;
        if (engine::StartsWithCulture(engine::ToLowerInvariant(entry->Name()), query)) {
            match = entry;
            break;
        }
    }
    if (!match) {
        for (engine::SceneObject* entry : entries) {
            if (entry == noApps) continue;
            if (engine::ContainsOrdinal(engine::ToLowerInvariant(entry->Name()), query)) {
                match = entry;
                break;
            }
        }
    }
    for (engine::SceneObject* entry : entries) {
        // Setting both states also brings back an entry that an earlier search had hidden.
        if (entry != noApps) entry->SetActive(entry == match);
    }
    if (noApps) noApps->SetActive(match == nullptr);
}

void Taskbar::OnAppClicked() {
    if (startMenuPanel) startMenuPanel->SetActive(false);
}

void Taskbar::ShowUIPanel() {
    engine::CanvasGroup* group = rootGroup_.Get();
    if (group && !group->interactable) return;
    if (pcUIRoot) pcUIRoot->SetActive(true);
    SetCanvasGroup(group, true);
    RefreshSidePanels();
}

// False when the world had no tutorial at start, so nothing is blocked then.
bool Taskbar::InPcTutorial() const {
    auto* tutorial = dynamic_cast<IRoomTutorial*>(tutorial_.Get());
    return tutorial && tutorial->IsInPcTutorialActive();
}
