/*
 * Builds the overlay's four buttons and the panels they belong to: settings, inbox, daily reward
 * and feedback. BuildOverlayPanels makes the buttons first, then hands each one to its builder. A
 * builder makes its dimmed card with MakePanel, which leaves it inactive, and puts the game
 * component on a separate object from Logic, filling its fields with the buttons, labels and
 * sprites. No click is bound here: opening, closing and claiming are left to those components.
 * Link and form settings are read from SettingsStore while building.
 */
#include "scenes/OverlayPanels.h"

#include <array>
#include <string>
#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/SettingsStore.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/DailyReward.h"
#include "game/UI/Feedback.h"
#include "game/UI/InboxMessage.h"
#include "game/UI/UIInbox.h"
#include "game/UI/UISettings.h"
#include "scenes/CloseButtonLook.h"
#include "scenes/SidePanels.h"
#include "scenes/VolumeRow.h"
#include "scenes/art/ArtLibrary.h"
#include "scenes/art/Palette.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Handle;
using engine::SceneObject;
using engine::TextAlign;
using engine::Vec2;
using engine::World;

// Behind the room's own interface and the computer, as the side column is.
constexpr int ButtonsOrder = -1;
// Over the computer, under the money label, so a reward visibly lands.
constexpr int PanelsOrder = 30;
constexpr Vec2 CardSize{1100, 720};

SceneObject* Placed(World& w, SceneObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<engine::RectTransform>()->Place(anchor, pos, size);
    return o;
}

// Turns the pointer off so that decoration does not swallow taps. A picture that must take them,
// such as a button's face or the dimmer, has to switch raycastTarget back on.
engine::Image* Picture(SceneObject* o, const std::string& art, Color c = Color::White(),
                       bool sliced = false) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = ArtLibrary::Get(art);
    image->color = c;
    image->sliced = sliced;
    image->raycastTarget = false;
    return image;
}

engine::Label* Text(World& w, SceneObject* parent, const char* name, const std::string& text, float size,
                    Color c, TextAlign align = TextAlign::Center) {
    SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<engine::RectTransform>()->Stretch();
    auto* label = o->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = size;
    label->bold = true;
    label->color = c;
    label->alignment = align;
    label->raycastTarget = false;
    return label;
}

// The given name goes to the placed box, and the label sits on a child of it called Text. Code
// that moves the label or looks it up by name has to allow for this extra level.
engine::Label* TextAt(World& w, SceneObject* parent, const char* name, const std::string& text, float size,
                      Color c, Vec2 anchor, Vec2 pos, Vec2 box) {
    return Text(w, Placed(w, parent, name, anchor, pos, box), "Text", text, size, c);
}

// An empty caption makes no label at all; the social buttons and the send button use this and add
// their own texts.
engine::Button* MakeButton(World& w, SceneObject* parent, const char* name, const std::string& caption,
                           Vec2 anchor, Vec2 pos, Vec2 size, Color c, float captionSize = 44) {
    SceneObject* o = Placed(w, parent, name, anchor, pos, size);
    Picture(o, "button", c, true)->raycastTarget = true;
    auto* button = o->AddComponent<engine::Button>();
    if (!caption.empty()) Text(w, o, "Caption", caption, captionSize, Color::White());
    return button;
}

// root is the full-screen object that is switched on and off, card is where the builders put their
// content, and close goes into the game component.
struct Panel {
    SceneObject* root;
    SceneObject* card;
    engine::Button* close;
};

// A full-screen dimmer that takes the pointer (the room underneath ignores taps) with a card, a title and
// the close button.
Panel MakePanel(World& w, SceneObject* hud, const char* name, const std::string& title, const char* closeName,
                Vec2 cardSize = CardSize) {
    SceneObject* root = w.CreateObject(name, hud);
    root->GetOrAddComponent<engine::RectTransform>()->Stretch();
    Picture(root, "white", {0.05f, 0.06f, 0.10f, 0.72f})->raycastTarget = true;
    SceneObject* card = Placed(w, root, "Card", {0.5f, 0.5f}, {0, 0}, cardSize);
    Picture(card, "panel", palette::Card, true);
    // The title is 260 units narrower than the card: 840 on a card of 1100. That leaves 130 on
    // each side, more than the 108 the close button and its margin take.
    TextAt(w, card, "Title", title, 64, palette::DarkInk, {0.5f, 1}, {0, -20}, {cardSize.x - 260, 100});
    engine::Button* close = AddCloseButton(w, card, closeName, {1, 1}, {-20, -20}, 88);
    root->SetActive(false);
    return {root, card, close};
}

// Rows 0 to 3 become slots 6 to 9 of the side column's layout. If the column gains or loses a
// button, the 6 has to change with it, or the buttons overlap or leave a hole.
engine::Button* OverlayButton(World& w, SceneObject* hud, const char* name, const char* art, int row) {
    // In the row of the side column's buttons, after its own six.
    SceneObject* o =
        Placed(w, hud, name, {0.5f, 0}, ColumnSlotPosition(6 + row), {ColumnButtonSize, ColumnButtonSize});
    Picture(o, art)->raycastTarget = true;
    return o->AddComponent<engine::Button>();
}

// The dot is a child of the button, shifted 10 units past its top right corner. It ignores the
// pointer, so it does not block a tap on the button beneath it.
engine::Image* Badge(World& w, engine::Button* button, const char* name) {
    return Picture(Placed(w, &button->Owner(), name, {1, 1}, {10, 10}, {36, 36}), "notification_dot");
}

// Gives a component an object of its own beside the panel, not inside it. On the panel it would go
// inactive whenever the panel is closed and could not react to the button that opens it.
SceneObject* Logic(World& w, SceneObject* hud, const char* name) {
    SceneObject* o = w.CreateObject(name, hud);
    o->GetOrAddComponent<engine::RectTransform>();
    return o;
}

struct MessageText {
    const char* title;
    const char* description; // {0}: the reward, so the message says what it gives
    int reward;
    const char* key;
};

// The messages of our own writing, each with its own mark.
constexpr std::array<MessageText, 2> Messages = {{
    {"Welcome to your flat!", "A gift of {0:N0} \u00D0 to start your channel.", 40000,
     "InboxMessage_Claimed"},
    {"Thanks for playing", "{0:N0} \u00D0 as a bonus for your next video.", 5000,
     "InboxMessage_Thanks_Claimed"},
}};

// Makes a list panel with one entry per message and a single detail panel that the entries share.
// Each InboxMessage gets the same title, description, claim and close widgets, so these can show
// just one message at a time.
void BuildInbox(World& w, SceneObject* hud, engine::Button* inboxButton) {
    Panel list = MakePanel(w, hud, "InboxPanel", "Inbox", "InboxBackButton");
    // The panel's own title stays empty, because the message's title has a separate label lower on
    // the card, which is handed to the entries.
    Panel detail = MakePanel(w, hud, "InboxMessagePanel", "", "InboxMessageCloseButton", {900, 560});
    engine::Label* detailTitle = TextAt(w, detail.card, "InboxMessageTitle", "Title", 56, palette::DarkInk,
                                        {0.5f, 1}, {0, -120}, {800, 90});
    engine::Label* detailText = TextAt(w, detail.card, "InboxMessageDescription", "Description", 40,
                                       palette::CardMuted, {0.5f, 0.5f}, {0, 10}, {780, 160});
    engine::Button* detailClaim = MakeButton(w, detail.card, "InboxMessageClaimButton", "Claim", {0.5f, 0},
                                             {0, 50}, {340, 100}, palette::OverlayGreen);

    auto* inbox = Logic(w, hud, "InboxLogic")->AddComponent<UIInbox>();
    inbox->inboxButton = inboxButton;
    inbox->backButton = list.close;
    inbox->inboxPanel = list.root;
    inbox->notificationIcon = Badge(w, inboxButton, "InboxBadge");

    for (std::size_t i = 0; i < Messages.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // The product is computed in float, so the unsigned index cannot wrap: the entries sit at
        // -150 and -290, and their height of 120 leaves a gap of 20.
        SceneObject* entry = Placed(w, list.card, ("InboxEntry" + n).c_str(), {0.5f, 1},
                                    {0, -150.0f - 140.0f * i}, {1000, 120});
        Picture(entry, "panel", {0.90f, 0.89f, 0.86f, 1}, true);
        // Sits on the entry inside the list card, so unlike UIInbox it is inactive while the list
        // is closed.
        auto* message = entry->AddComponent<InboxMessage>();
        const MessageText& m = Messages[i];
        message->messageTitle = m.title;
        // One number fills both the text and rewardAmount, so the two cannot disagree: the first
        // message uses 40000 for both.
        message->messageDescription = engine::Format(m.description, {m.reward});
        message->rewardAmount = m.reward;
        message->claimKey = m.key;
        message->messageButton = MakeButton(w, entry, ("InboxOpenButton" + n).c_str(), m.title, {0, 0.5f},
                                            {16, 0}, {700, 96}, palette::OverlayBlue, 40);
        message->claimButton = MakeButton(w, entry, ("InboxClaimButton" + n).c_str(), "Claim", {1, 0.5f},
                                          {-16, 0}, {250, 96}, palette::OverlayGreen);
        message->messageOpenPanel = detail.root;
        message->openPanelTitle = detailTitle;
        message->openPanelDescription = detailText;
        message->openPanelClaimButton = detailClaim;
        message->openPanelCloseButton = detail.close;
    }
}

void BuildDailyReward(World& w, SceneObject* hud, engine::Button* calendarButton) {
    Panel panel = MakePanel(w, hud, "DailyRewardPanel", "Daily Reward", "DailyRewardCloseButton");
    auto* daily = Logic(w, hud, "DailyRewardLogic")->AddComponent<DailyReward>();
    daily->openPanelButton = calendarButton;
    daily->closeButton = panel.close;
    daily->panelRoot = panel.root;
    daily->selectedItemPanelSprite = ArtLibrary::Get("overlay_day_selected");
    constexpr float DayWidth = 140, DayGap = 12;
    // Centres the row: seven days of 140 and six gaps of 12 make 1052, so the first day is at -526
    // + 70 = -456 and, in steps of 152, the seventh at 456.
    const float first = -(DayWidth * 7 + DayGap * 6) / 2 + DayWidth / 2;
    // Day i + 1 has index i in rewards, itemPanels and claimedIcons alike, so the days must be
    // added in order and rewards needs at least seven entries.
    for (int i = 0; i < 7; ++i) {
        const std::string n = std::to_string(i + 1);
        SceneObject* day = Placed(w, panel.card, ("DayPanel" + n).c_str(), {0.5f, 0.5f},
                                  {first + i * (DayWidth + DayGap), 30}, {DayWidth, 200});
        Picture(day, "panel", {0.92f, 0.93f, 0.97f, 1}, true);
        TextAt(w, day, "DayName", "Day " + n, 32, palette::DarkInk, {0.5f, 1}, {0, -12}, {130, 44});
        TextAt(w, day, "DayAmount", engine::Format("{0} \u00D0", {DailyReward::rewards[i]}), 32,
               palette::OverlayGold, {0.5f, 0.5f}, {0, 4}, {136, 44});
        SceneObject* mark = Placed(w, day, ("DayClaimed" + n).c_str(), {0.5f, 0}, {0, 12}, {56, 56});
        Picture(mark, "overlay_claimed");
        daily->itemPanels.push_back(day);
        daily->claimedIcons.push_back(mark);
    }
    daily->claimButton = MakeButton(w, panel.card, "DailyClaimButton", "Claim", {0.5f, 0}, {-200, 60},
                                    {340, 100}, palette::OverlayGreen);
    daily->claimX2Button = MakeButton(w, panel.card, "DailyClaimX2Button", "Claim x2", {0.5f, 0}, {200, 60},
                                      {340, 100}, palette::OverlayGold);
    daily->notificationIcon = Badge(w, calendarButton, "CalendarBadge");
}

// fallback is the default handed to SettingsStore. The table below is sized by
// UISettings::LinkCount, so raising that count without adding a row leaves null pointers, which
// cannot be turned into the strings BuildSettings needs.
struct SocialLink {
    const char* caption;
    const char* art;
    const char* fallback;
};

// Placeholders under the reserved example domain until the game's own accounts are configured.
constexpr std::array<SocialLink, UISettings::LinkCount> Links = {{
    {"YouTube", "social_video", "https://video.flatcast.example/channel"},
    {"Instagram", "social_photos", "https://photos.flatcast.example/profile"},
    {"Discord", "social_chat", "https://chat.flatcast.example/invite"},
    {"X", "social_x", "https://x.flatcast.example/profile"},
}};

void BuildSettings(World& w, SceneObject* hud, engine::Button* settingsButton) {
    // Taller than the other cards: the two volume rows above the social buttons.
    Panel panel = MakePanel(w, hud, "OverlaySettingsPanel", "Settings", "SettingsBackButton", {1100, 840});
    auto* settings = Logic(w, hud, "SettingsLogic")->AddComponent<UISettings>();
    settings->settingsPanel = panel.root;
    settings->settingsButton = settingsButton;
    settings->backButton = panel.close;
    const VolumeRowLook look{44, palette::DarkInk, palette::OverlayGold, 300, 560};
    AddVolumeRow(w, panel.card, "OverlayMusicSlider", "Music", Audio::VolumeType::Music, 240, look);
    AddVolumeRow(w, panel.card, "OverlaySfxSlider", "Sounds", Audio::VolumeType::SFX, 140, look);
    TextAt(w, panel.card, "SocialHint", "Follow us: the first visit of each pays a reward.", 36,
           palette::CardMuted, {0.5f, 0.5f}, {0, 30}, {1000, 60});
    for (int i = 0; i < UISettings::LinkCount; ++i) {
        const std::string n = std::to_string(i + 1);
        // The remainder picks the left or right column and i < 2 the upper row, so index 2 lands
        // at (-250, -260). A fifth link would land on that same spot.
        const Vec2 pos{i % 2 == 0 ? -250.0f : 250.0f, i < 2 ? -90.0f : -260.0f};
        engine::Button* button = MakeButton(w, panel.card, ("SocialButton" + n).c_str(), "", {0.5f, 0.5f},
                                            pos, {440, 130}, {0.30f, 0.32f, 0.42f, 1});
        Picture(Placed(w, &button->Owner(), "Icon", {0, 0.5f}, {24, 0}, {88, 88}), Links[i].art);
        TextAt(w, &button->Owner(), "Caption", Links[i].caption, 44, Color::White(), {0, 0.5f}, {130, 0},
               {290, 100})
            ->alignment = TextAlign::Left;
        SceneObject* tag =
            Placed(w, &button->Owner(), ("SocialReward" + n).c_str(), {1, 1}, {18, 22}, {150, 56});
        Picture(tag, "panel", palette::OverlayGold, true);
        // The amount is fixed text, so it has to be kept in step by hand with what a visit pays.
        Text(w, tag, "Text", "+500 \u00D0", 32, Color::White());
        settings->socialButtons[i] = button;
        settings->socialPanels[i] = tag;
        // A value stored under UISettings.Link0 to UISettings.Link3 takes the place of the table's
        // link. These keys count from 0, while the object names count from 1.
        settings->urls[i] =
            engine::SettingsStore::GetString("UISettings.Link" + std::to_string(i), Links[i].fallback);
    }
}

void BuildFeedback(World& w, SceneObject* hud, engine::Button* feedbackButton) {
    Panel panel = MakePanel(w, hud, "FeedbackPanel", "Feedback", "FeedbackCloseButton");
    auto* form = Logic(w, hud, "FeedbackLogic")->AddComponent<Feedback>();
    form->openButton = feedbackButton;
    form->closeButton = panel.close;
    form->feedbackPanel = panel.root;
    form->activeTabSprite = ArtLibrary::Get("overlay_tab_active");
    // Each tuple holds the address of a field of the form, so assigning through tab fills the form
    // itself although the tuples are copies. Both tuples must have the same type to share one
    // list, so both x values have to be floats.
    for (auto [tab, name, caption, x] :
         {std::tuple{&form->suggestFeatureButton, "SuggestFeatureTab", "Suggest Feature", -225.0f},
          std::tuple{&form->reportBugButton, "ReportBugTab", "Report Bug", 225.0f}}) {
        *tab = MakeButton(w, panel.card, name, caption, {0.5f, 1}, {x, -130}, {430, 84}, Color::White(), 38);
        (*tab)->Owner().GetComponent<engine::Image>()->sprite = ArtLibrary::Get("overlay_tab");
    }
    // The status keeps its green and red; a near-black chip behind it keeps either readable on the card.
    Picture(Placed(w, panel.card, "FeedbackStatusChip", {0.5f, 1}, {30, -221}, {300, 50}), "panel",
            {0.06f, 0.06f, 0.08f, 1}, true);
    form->onlineSprite = ArtLibrary::Get("overlay_online");
    form->offlineSprite = ArtLibrary::Get("overlay_offline");
    // Picture and text both start as offline, so they agree before Feedback changes either of
    // them.
    form->statusImage = Picture(
        Placed(w, panel.card, "FeedbackStatusImage", {0.5f, 1}, {-80, -222}, {44, 44}), "overlay_offline");
    form->statusText = TextAt(w, panel.card, "FeedbackStatusText", "Offline", 36, {1, 0, 0, 1}, {0.5f, 1},
                              {60, -220}, {200, 48});
    form->statusText->alignment = TextAlign::Left;

    SceneObject* field = Placed(w, panel.card, "FeedbackInput", {0.5f, 1}, {0, -282}, {900, 290});
    Picture(field, "panel", {0.90f, 0.91f, 0.94f, 1}, true)->raycastTarget = true;
    SceneObject* area = w.CreateObject("TextArea", field);
    area->GetOrAddComponent<engine::RectTransform>()->Stretch(24, 20, 24, 20);
    auto* input = field->AddComponent<engine::InputField>();
    input->characterLimit = 1000;
    input->textComponent = Text(w, area, "Text", "", 36, palette::DarkInk, TextAlign::TopLeft);
    input->placeholder = Text(w, area, "Placeholder", "Tell us what you would like, or what went wrong.", 36,
                              palette::CardMuted, TextAlign::TopLeft);
    form->feedbackInput = input;

    // Made without a caption so that the label can be created separately and kept in
    // sendButtonText; MakeButton returns just the button.
    form->sendFeedbackButton = MakeButton(w, panel.card, "SendFeedbackButton", "", {0.5f, 0}, {0, 30},
                                          {420, 100}, palette::OverlayGreen);
    form->sendButtonText =
        Text(w, &form->sendFeedbackButton->Owner(), "SendFeedbackText", "Send Feedback", 44, Color::White());
    form->formUrl = engine::SettingsStore::GetString(FeedbackFormUrlKey);
    form->probeUrl = engine::SettingsStore::GetString(FeedbackProbeUrlKey);
    // The entry ids pass the component's present value as the default, so a missing key leaves
    // them as they are. The two addresses above are read without a default.
    form->categoryEntryId =
        engine::SettingsStore::GetString("Feedback.CategoryEntryId", form->categoryEntryId);
    form->textEntryId = engine::SettingsStore::GetString("Feedback.TextEntryId", form->textEntryId);
    form->deviceIdEntryId =
        engine::SettingsStore::GetString("Feedback.DeviceIdEntryId", form->deviceIdEntryId);
    form->gameVersionEntryId =
        engine::SettingsStore::GetString("Feedback.GameVersionEntryId", form->gameVersionEntryId);
}

} // namespace

// The buttons come first because each builder stores its button in a component. Two canvases are
// needed because each has a single sortingOrder, and the buttons belong behind the computer while
// the panels belong over it. The result is filled by position, so its order must match the fields
// of OverlayButtons.
OverlayButtons BuildOverlayPanels(World& w) {
    SceneObject* buttonsHud = w.CreateObject("OverlayButtonsHUD");
    buttonsHud->AddComponent<engine::Canvas>()->sortingOrder = ButtonsOrder;
    buttonsHud->GetOrAddComponent<engine::RectTransform>()->Stretch();
    engine::Button* settings = OverlayButton(w, buttonsHud, "SettingsButton", "overlay_settings", 0);
    settings->Owner().SetTag("SettingsButton");
    engine::Button* inbox = OverlayButton(w, buttonsHud, "InboxButton", "overlay_inbox", 1);
    engine::Button* calendar = OverlayButton(w, buttonsHud, "CalendarButton", "overlay_calendar", 2);
    engine::Button* feedback = OverlayButton(w, buttonsHud, "FeedbackButton", "overlay_feedback", 3);

    SceneObject* panelsHud = w.CreateObject("OverlayPanelsHUD");
    panelsHud->AddComponent<engine::Canvas>()->sortingOrder = PanelsOrder;
    panelsHud->GetOrAddComponent<engine::RectTransform>()->Stretch();
    BuildSettings(w, panelsHud, settings);
    BuildInbox(w, panelsHud, inbox);
    BuildDailyReward(w, panelsHud, calendar);
    BuildFeedback(w, panelsHud, feedback);
    return {settings, inbox, calendar, feedback};
}

} // namespace scenes
