/*
 * Builds the object tree of the video app's posting screen: a page with one button per
 * VideoConfigs entry, and a hidden panel with the video, its figures and the chat.
 * PostPanelController is the shared hub: BuildVidnookPost adds it to content first, the page gives
 * each post button a pointer to it, and the live panel's builders store their labels, slider,
 * rects and chat prefab in its fields. Small helpers place rects from the top left and add text
 * and images, which the larger builders then adjust. No click handlers are set here.
 */
#include "scenes/VidnookPost.h"

#include <array>
#include <string>

#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FlowLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/PC/VidnookApp/ChatLineDatabase.h"
#include "game/PC/VidnookApp/LiveBadge.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/PostButton.h"
#include "game/PC/VidnookApp/PostPanelController.h"
#include "game/PC/VidnookApp/VideoConfigs.h"
#include "scenes/art/ArtLibrary.h"
#include "scenes/art/Palette.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Image;
using engine::Label;
using engine::RectTransform;
using engine::SceneObject;
using engine::TextAlign;
using engine::Vec2;
using engine::World;

// Post page: a 4 x 2 grid of post buttons under the header.
constexpr Vec2 PostTileSize{300, 160};
constexpr float PostTileGap = 36.0f;
constexpr int PostColumns = 4;
// Indexed by config, so the names must follow the order of VideoConfigs::configs. std::array fills
// missing trailing entries with null, and a null pointer must not reach the std::string that
// AddText takes, so a higher Count needs a new name here too.
constexpr std::array<const char*, VideoConfigs::Count> LengthNames{"10 sec", "30 sec", "1 min",  "2 min",
                                                                   "5 min",  "10 min", "30 min", "1 hour"};

// Live panel: the video and its figures on the left, the chat on the right.
constexpr float Margin = 16.0f;
constexpr Vec2 VideoSize{960, 540};
// Leaves room above the video for the row with the back button, which ends at 16 + 64 = 80.
constexpr float VideoTop = 96.0f;
// Narrow enough to sit beside the video in the app window's page area (about 1460 units wide).
constexpr Vec2 ChatSize{420, 800};
constexpr Vec2 BounceSize{80, 80};
constexpr float ChatFontSize = 28.0f;
constexpr float ChatLineHeight = 36.0f;

// Top-left corner at (x, y) below the parent's top-left, in layout units.
RectTransform* PlaceTopLeft(SceneObject* o, float x, float y, Vec2 size) {
    // Callers count y downwards while the layout's y axis points up, hence the minus sign: (18,
    // 14) becomes (18, -14) from the parent's top-left.
    RectTransform* t = o->GetOrAddComponent<RectTransform>();
    t->Place({0, 1}, {x, -y}, size);
    return t;
}

// The label gets an object of its own that fills the parent. Callers that want it elsewhere call
// Stretch with insets or PlaceTopLeft on the same rect afterwards.
Label* AddText(World& w, SceneObject* parent, const std::string& name, const std::string& text, float size,
               TextAlign align = TextAlign::Left, Color color = palette::LiveInk) {
    SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<RectTransform>()->Stretch();
    auto* label = o->AddComponent<Label>();
    label->text = text;
    label->fontSize = size;
    label->alignment = align;
    label->color = color;
    // Lets the pointer reach the button or panel underneath instead of stopping at the text.
    label->raycastTarget = false;
    return label;
}

// Makes sure of a RectTransform first, so an object fresh from CreateObject, such as the progress
// fill, has one afterwards. The image's raycastTarget keeps its default; callers turn it off on
// decoration that must not catch clicks.
Image* AddImage(SceneObject* o, const std::string& sprite, Color color, bool sliced = false) {
    o->GetOrAddComponent<RectTransform>();
    auto* image = o->AddComponent<Image>();
    image->sprite = ArtLibrary::Get(sprite);
    image->color = color;
    image->sliced = sliced;
    return image;
}

// The index picks both the grid cell and the config. Cells fill from left to right and then down:
// index 5 gives column 1, row 1.
PostButton* BuildPostButton(World& w, SceneObject* page, int index, PostPanelController* panel) {
    const int column = index % PostColumns;
    const int row = index / PostColumns;
    // Four tiles and three gaps: 4 * 300 + 3 * 36 = 1308.
    const float gridWidth = PostColumns * PostTileSize.x + (PostColumns - 1) * PostTileGap;
    SceneObject* o = w.CreateObject("PostButton" + std::to_string(index), page);
    RectTransform* t = o->GetOrAddComponent<RectTransform>();
    // The x offset is the tile's middle measured from the page's middle, which centres the row:
    // the columns fall at -504, -168, 168 and 504. The y offset is the tile's top edge, 140 below
    // the page's top for row 0 and 140 + 196 = 336 for row 1.
    t->Place({0.5f, 1},
             {-gridWidth / 2 + PostTileSize.x / 2 + column * (PostTileSize.x + PostTileGap),
              -(140 + row * (PostTileSize.y + PostTileGap))},
             PostTileSize);
    // The offsets above lead to the middle of the tile's top edge, so the pivot has to be there.
    t->pivot = {0.5f, 1};
    AddImage(o, "button", palette::AccentBlue, true);
    o->AddComponent<engine::Button>();

    // The index must lie in 0 to Count - 1, which the loop in BuildPostPage ensures.
    const VideoConfig& config = VideoConfigs::configs[static_cast<size_t>(index)];
    Label* length = AddText(w, o, "Length", LengthNames[static_cast<size_t>(index)], 40, TextAlign::Center);
    length->bold = true;
    // Insets run left, bottom, right, top. In the 160-high tile the length gets 160 - 80 - 16 = 64
    // units, the earnings below it 32 and the caption at the bottom 48, so moving one band affects
    // its neighbours.
    length->Transform()->Stretch(0, 80, 0, 16);
    // Written once, with one decimal: a multiplier of 1.5 reads "x1.5 earnings".
    Label* earnings =
        AddText(w, o, "Earnings", engine::Format("x{0:F1} earnings", {config.earningMultiplier}), 26,
                TextAlign::Center, palette::LiveInk);
    earnings->Transform()->Stretch(0, 52, 0, 76);
    Label* cooldown =
        AddText(w, o, "PostButton" + std::to_string(index) + "Caption", "Post", 34, TextAlign::Center);
    cooldown->bold = true;
    cooldown->Transform()->Stretch(0, 8, 0, 104);

    auto* button = o->AddComponent<PostButton>();
    button->configIndex = index;
    button->panelController = panel;
    // The label that starts as "Post" is the same one PostButton holds as its cooldown text.
    button->cooldownText = cooldown;
    return button;
}

void BuildPostPage(World& w, SceneObject* content, PostPanelController* panel) {
    SceneObject* page = w.CreateObject("PostPage", content);
    page->GetOrAddComponent<RectTransform>()->Stretch();
    Label* header = AddText(w, page, "PostHeader", "Go live", 56);
    header->bold = true;
    PlaceTopLeft(&header->Owner(), 40, 24, {900, 80});
    for (int i = 0; i < VideoConfigs::Count; ++i)
        BuildPostButton(w, page, i, panel);
}

SceneObject* BuildBackButton(World& w, SceneObject* parent) {
    SceneObject* back = w.CreateObject("LiveBackButton", parent);
    PlaceTopLeft(back, Margin, Margin, {200, 64});
    AddImage(back, "button", {0.32f, 0.30f, 0.42f, 1}, true);
    back->AddComponent<engine::Button>();
    SceneObject* arrow = w.CreateObject("Arrow", back);
    // 14 + 36 + 14 = 64 centres the arrow in the button's height.
    PlaceTopLeft(arrow, 18, 14, {36, 36});
    AddImage(arrow, "arrow_left", palette::LiveInk)->raycastTarget = false;
    Label* caption = AddText(w, back, "Caption", "Back", 32, TextAlign::Center);
    caption->bold = true;
    // The left inset moves the centred caption away from the arrow: its middle lies at 44 + 156 /
    // 2 = 122 of 200.
    caption->Transform()->Stretch(44, 0, 0, 0);
    return back;
}

// A Slider used for display only: the track image is on the bar itself, and the slider sizes the
// fill inside FillArea.
engine::Slider* BuildProgressBar(World& w, SceneObject* parent, float y) {
    SceneObject* bar = w.CreateObject("VideoProgress", parent);
    PlaceTopLeft(bar, Margin, y, {VideoSize.x, 16});
    // The same rounded track and fill as every other bar of the video app.
    AddImage(bar, "vid_bar_track", {1, 1, 1, 1}, true);
    SceneObject* fillArea = w.CreateObject("FillArea", bar);
    // The inset shows 3 units of track around the fill, which leaves it 16 - 6 = 10 high.
    fillArea->GetOrAddComponent<RectTransform>()->Stretch(3, 3, 3, 3);
    SceneObject* fill = w.CreateObject("Fill", fillArea);
    AddImage(fill, "vid_bar_fill", palette::LiveRed, true)->raycastTarget = false;
    // AddImage has just made sure this rect exists, so a plain lookup is enough.
    auto* fillRect = fill->GetComponent<RectTransform>();
    fillRect->Stretch();
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->interactable = false;
    slider->fillRect = fillRect;
    return slider;
}

Label* AddFigure(World& w, SceneObject* parent, const std::string& name, const std::string& text, float x,
                 float y, float width) {
    Label* label = AddText(w, parent, name, text, 34);
    PlaceTopLeft(&label->Owner(), x, y, {width, 48});
    return label;
}

void BuildChat(World& w, SceneObject* panelRoot, PostPanelController& panel) {
    SceneObject* view = w.CreateObject("LiveChat", panelRoot);
    RectTransform* t = view->GetOrAddComponent<RectTransform>();
    // Hangs from the top right. In a page 1460 wide the chat starts at 1460 - 16 - 420 = 1024,
    // clear of the video, which ends at 16 + 960 = 976.
    t->Place({1, 1}, {-Margin, -Margin}, ChatSize);
    AddImage(view, "panel", palette::ChatBack, true);
    // Clips the messages that lie outside the view.
    view->AddComponent<engine::RectMask>();
    auto* scroll = view->AddComponent<engine::ScrollView>();

    SceneObject* contentObj = w.CreateObject("LiveChatContent", view);
    auto* content = contentObj->GetOrAddComponent<RectTransform>();
    // Both anchors and the pivot sit on the top edge, so the content takes the view's width and
    // any added height extends downwards.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* layout = contentObj->AddComponent<engine::VerticalLayoutGroup>();
    // The left and right padding, 20 + 20, must match the -40 in the message's width below.
    layout->padding = {20, 20, 16, 16};
    layout->spacing = 8;
    scroll->content = content;

    panel.chatContent = content;
    // Each message stretches to the column's width and grows to its wrapped text.
    panel.chatMessagePrefab = [](World& world, SceneObject* parent) {
        // The lambda captures nothing, so the controller can call it long after BuildChat has
        // returned. It sets no text; that is left to the caller.
        SceneObject* message = world.CreateObject("ChatMessage", parent);
        auto* rect = message->GetOrAddComponent<RectTransform>();
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        // Width is relative to the stretched anchors: 420 - 40 = 380. The height is that of a
        // single line.
        rect->sizeDelta = {-40, ChatLineHeight};
        auto* label = message->AddComponent<Label>();
        label->fontSize = ChatFontSize;
        label->color = palette::LiveInk;
        label->raycastTarget = false;
        return message;
    };
    panel.chatDatabase = ChatLineDatabase::Load();
}

void BuildLivePanel(World& w, SceneObject* content, PostPanelController& panel) {
    SceneObject* root = w.CreateObject("LivePanel", content);
    root->GetOrAddComponent<RectTransform>()->Stretch();
    AddImage(root, "panel", palette::PanelDark, true);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    panel.panelRoot = root;
    panel.canvasGroup = group;

    panel.backButton = BuildBackButton(w, root)->GetComponent<engine::Button>();

    SceneObject* badge = w.CreateObject("LiveBadge", root);
    // Badge, eye and figures share the back button's middle line, 16 + 32 = 48 below the top: the
    // badge by 24 + 24, the eye by 30 + 18.
    PlaceTopLeft(badge, 240, Margin + 8, {130, 48});
    auto* live = badge->AddComponent<LiveBadge>();
    live->panel = &panel;
    live->liveColor = palette::LiveRed;
    live->endedColor = {0.42f, 0.42f, 0.47f, 1};
    live->badgeImage = AddImage(badge, "button", palette::LiveRed, true);
    live->badgeImage->raycastTarget = false;
    live->badgeText = AddText(w, badge, "Text", "LIVE", 30, TextAlign::Center);
    live->badgeText->bold = true;
    SceneObject* eye = w.CreateObject("LiveEye", root);
    PlaceTopLeft(eye, 390, Margin + 14, {54, 36});
    AddImage(eye, "vid_eye", palette::LiveInk)->raycastTarget = false;
    panel.liveCountText = AddFigure(w, root, "LiveCount", "0", 456, Margin + 8, 200);
    // Needs liveCountText, so the count must be made before this line. The eye and the number go
    // to the badge together.
    live->viewerCount = {eye, &panel.liveCountText->Owner()};
    // Runs from 816 to 976, so the right-aligned time ends flush with the video's right edge.
    panel.remainingTimeText =
        AddFigure(w, root, "RemainingTime", "", Margin + VideoSize.x - 160, Margin + 8, 160);
    panel.remainingTimeText->alignment = TextAlign::Right;

    SceneObject* screen = w.CreateObject("VideoScreen", root);
    RectTransform* screenRect = screen->GetOrAddComponent<RectTransform>();
    // Placed by its middle, at (16 + 480, -(96 + 270)) = (496, -366), which covers the same area
    // as a top-left corner at (16, 96).
    screenRect->anchorMin = screenRect->anchorMax = {0, 1};
    screenRect->pivot = {0.5f, 0.5f};
    screenRect->anchoredPosition = {Margin + VideoSize.x / 2, -(VideoTop + VideoSize.y / 2)};
    screenRect->sizeDelta = VideoSize;
    panel.videoScreen = AddImage(screen, "vid_screen", Color::White());
    SceneObject* box = w.CreateObject("BounceBox", screen);
    RectTransform* boxRect = box->GetOrAddComponent<RectTransform>();
    // Anchored to the middle of the screen object, so its position is an offset from the video's
    // centre.
    boxRect->Place({0.5f, 0.5f}, {0, 0}, BounceSize);
    AddImage(box, "vid_bounce_logo", Color::White())->raycastTarget = false;
    panel.bounceBox = boxRect;

    // 96 + 540 + 20 = 656. The rows below hang on this value: progress bar at 656, views and
    // subscribers at 692, stream figures at 752.
    const float below = VideoTop + VideoSize.y + 20;
    panel.videoProgressBar = BuildProgressBar(w, root, below);
    panel.viewsText = AddFigure(w, root, "LiveViews", "Views: 0", Margin, below + 36, 460);
    panel.subsText = AddFigure(w, root, "LiveSubs", "Subscribers: 0", Margin + 480, below + 36, 460);
    // The streams' figures: only the unlocked ones show, side by side, as wide as their counts.
    SceneObject* figures = w.CreateObject("LiveStreamFigures", root);
    PlaceTopLeft(figures, Margin, below + 96, {VideoSize.x, 96});
    auto* flow = figures->AddComponent<engine::FlowLayoutGroup>();
    // One line holds all three at a channel's largest counts: a second would fall below the panel.
    flow->spacing = 28;
    // Position and width are zero for these three because the flow group arranges them.
    panel.affiliateLiveClicksText = AddFigure(w, figures, "LiveLinkClicks", "Link Clicks: 0", 0, 0, 0);
    panel.adsWatchedText = AddFigure(w, figures, "LiveAdsWatched", "Ads Watched: 0", 0, 0, 0);
    panel.merchItemsSoldText = AddFigure(w, figures, "LiveItemsSold", "Items Sold: 0", 0, 0, 0);
    for (auto* l :
         {panel.affiliateLiveClicksText.Get(), panel.adsWatchedText.Get(), panel.merchItemsSoldText.Get()}) {
        l->color = palette::LiveMuted;
        l->fontSize = 26;
        // Without this the text could break into lines, as the rect starts with no width.
        l->wrap = false;
        l->Transform()->sizeDelta.y = 44;
    }

    BuildChat(w, root, panel);
    // Shown only when a video is posted.
    root->SetActive(false);
}

// Climbs to the topmost ancestor and searches down from there, so the Monetization may sit in
// another branch than content. The search runs once, during the build, so the component must
// already be in the tree. Without one the result is null, and the controller's field stays null
// too.
Monetization* FindChannelMonetization(SceneObject* content) {
    SceneObject* top = content;
    while (top->Parent())
        top = top->Parent();
    return top->GetComponentInChildren<Monetization>(true);
}

} // namespace

PostPanelController* BuildVidnookPost(World& w, SceneObject* content) {
    auto* panel = content->AddComponent<PostPanelController>();
    panel->monetization = FindChannelMonetization(content);
    BuildPostPage(w, content, panel);
    BuildLivePanel(w, content, *panel);
    return panel;
}

} // namespace scenes
