/*
 * Builds the channel's Analytics and Monetize pages, the tab strip that switches between pages,
 * and the two components behind them. BuildVidnookModel creates StatsManager and Monetization on
 * their own objects, then passes each to its page builder, which stores label, bar, panel and
 * button pointers in it. The per-stream lists in Monetization are filled in stream order, so an
 * index means the same stream in each of them, apart from statTexts with two entries per stream.
 * The tab strip works on any pages through their CanvasGroup and never deactivates a page object.
 */
#include "scenes/VidnookPages.h"

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/StatsManager.h"
#include "scenes/CloseButtonLook.h"
#include "scenes/VidnookLayout.h"
#include "scenes/art/ArtLibrary.h"
#include "scenes/art/Palette.h"

namespace scenes {

namespace {

using engine::Color;
using engine::TextAlign;
using engine::Vec2;

// These four tables are read with the same index, which is also the index into unlockSubs. Reorder
// them together, and keep sponsorships at 2, where the deal strip below and the profile's inbox
// text expect it.
constexpr const char* StreamNames[Monetization::StreamCount] = {"Ad Revenue", "Affiliate Links",
                                                                "Sponsorships", "Merchandise"};
constexpr const char* StreamIcons[Monetization::StreamCount] = {"vid_icon_ads", "vid_icon_affiliate",
                                                                "vid_icon_sponsor", "vid_icon_merch"};
constexpr Color StreamColors[Monetization::StreamCount] = {palette::StreamAds, palette::StreamAffiliate,
                                                           palette::StreamSponsor, palette::StreamMerch};
// The 3 videos per deal are also written out in the deal strip, in its "0/3" counter and in the
// profile's inbox offer. Change these texts together.
constexpr const char* StreamInfo[Monetization::StreamCount] = {
    "Viewers watch ads on your videos. You earn per 1000 ads watched; the rate grows as more ads are "
    "watched.",
    "Viewers click the links under your videos. Each click earns a little, and more clicks raise the rate.",
    "Brands pay you for every deal. A deal is done after 3 videos; completed deals raise the payout.",
    "Fans buy your merchandise. Each item earns a fixed profit that grows with the items sold.",
};

using namespace vidnooklayout;

} // namespace

// Goes through a small table of cards, building each one the same way and storing its value label
// through the table's pointer into stats. A new figure needs a row in the table, a higher loop
// count and a larger grid.
engine::SceneObject* BuildStatisticsPage(engine::World& w, engine::SceneObject* parent, StatsManager& stats) {
    engine::SceneObject* page = AddPage(w, parent, "Analytics");
    // The field member points at the handle inside StatsManager that receives the card's value
    // label. It is used only while this function runs.
    struct Card {
        const char* name;
        const char* caption;
        const char* icon;
        engine::Handle<engine::Label>* field;
    };
    const Card cards[] = {{"ViewsCard", "Lifetime views", "vid_icon_views", &stats.lifetimeViewsText},
                          {"SubsCard", "Subscribers", "vid_icon_subs", &stats.lifetimeSubsText},
                          {"EarningsCard", "Earnings", "vid_icon_earnings", &stats.lifetimeEarningsText},
                          {"VideosCard", "Videos", "vid_icon_videos", &stats.lifetimeVideosText}};
    for (int i = 0; i < 4; ++i) {
        const Card& card = cards[i];
        engine::SceneObject* o = AddRect(w, page, card.name);
        // Cells fill row by row: views and subscribers on top, earnings and videos below. Index 2
        // gives column 0, row 1.
        PlaceCell(o, i, 2, 2);
        AddImage(o, "vid_card");
        engine::SceneObject* icon = AddRect(w, o, "Icon");
        RectOf(icon)->Place({0, 0.5f}, {CardPadding + 8, 0}, {136, 136});
        AddImage(icon, card.icon);
        engine::Label* caption = AddLabel(w, o, "Caption", card.caption, 38, palette::TextDim);
        // The caption spans 30 to 82 above the card's middle and the value from 74 below to 26
        // above, which leaves 4 between them.
        PlaceBesideIcon(caption->Owner(), 56, 52);
        engine::Label* value = AddLabel(w, o, "Value", "0", 84, palette::TextMain, true);
        PlaceBesideIcon(value->Owner(), -24, 100);
        // A lifetime figure grows to ten digits: it shrinks into its line rather than breaking over the
        // caption.
        value->wrap = false;
        value->shrinkToFit = true;
        *card.field = value;
    }
    return page;
}

// Builds one card per stream and appends its parts to the component's lists. Each card holds a
// locked view, an unlocked view in the same area and an explanation panel; the locked view is the
// one left active.
engine::SceneObject* BuildMonetizationPage(engine::World& w, engine::SceneObject* parent, Monetization& m) {
    engine::SceneObject* page = AddPage(w, parent, "Monetize");
    // Empty the lists before filling them. If they kept old entries, the first stream of this page
    // would land at index 4 instead of 0, and each lookup by stream would miss.
    m.lockedProgressTexts.clear();
    m.levelTexts.clear();
    m.earningsTexts.clear();
    m.lockedProgressBars.clear();
    m.lockedPanels.clear();
    m.unlockedPanels.clear();
    m.infoButtons.clear();
    m.closeInfoButtons.clear();
    m.infoPanels.clear();
    m.statTexts.clear();

    for (int i = 0; i < Monetization::StreamCount; ++i) {
        const Color accent = StreamColors[i];
        engine::SceneObject* card = AddRect(w, page, std::string(StreamNames[i]) + "Card");
        PlaceCell(card, i, 2, 2);
        AddImage(card, "vid_card");

        // Header: icon, name, level, and the info button with its close button in the same spot.
        engine::SceneObject* icon = AddRect(w, card, "Icon");
        PlaceTopLeft(icon, 22, 16, 68, 68);
        AddImage(icon, StreamIcons[i]);
        PlaceTopLeft(&AddLabel(w, card, "Title", StreamNames[i], 40, palette::TextMain, true)->Owner(), 108,
                     20, 400, 60);
        engine::Label* level =
            AddLabel(w, card, "Level", "Lv 0", 34, palette::TextMain, true, TextAlign::Right);
        // The round buttons cover 20 to 80 from the card's right edge. An inset of 96 keeps the
        // level 16 clear of them.
        RectOf(level->Owner())->Place({1, 1}, {-96, -20}, {160, 60});
        m.levelTexts.push_back(level);
        m.infoButtons.push_back(AddRoundButton(w, card, "InfoButton", "i", Deeper(accent)));
        // AddRoundButton uses one fixed corner position, so this button lies exactly on the info
        // button. Opening and closing the explanation therefore happen at the same spot.
        m.closeInfoButtons.push_back(
            AddRoundButton(w, card, "CloseInfoButton", CloseButtonGlyph, palette::CloseRed));

        // Locked view: what it takes to unlock, and how far the channel is.
        engine::SceneObject* locked = AddRect(w, card, "Locked");
        RectOf(locked)->Stretch(0, 0, 0, HeaderHeight);
        engine::SceneObject* lockIcon = AddRect(w, locked, "LockIcon");
        PlaceTopLeft(lockIcon, CardPadding, 10, 60, 70);
        AddImage(lockIcon, "vid_lock");
        // A list shorter than the streams gives 0 instead of reading past its end: with two
        // thresholds, streams 2 and 3 would say they unlock at 0. The value is fixed into the
        // texts here, so later changes to unlockSubs do not alter the hint.
        const int threshold = i < static_cast<int>(m.unlockSubs.size()) ? m.unlockSubs[i] : 0;
        PlaceRow(
            &AddLabel(w, locked, "Hint", engine::Format("Unlocks at {0:N0} subscribers", {threshold}), 34)
                 ->Owner(),
            CardPadding + 84, 6, 44, CardPadding);
        engine::Label* progress =
            AddLabel(w, locked, "Progress", engine::Format("0 / {0}", {threshold}), 32, palette::TextDim);
        PlaceRow(&progress->Owner(), CardPadding + 84, 50, 40, CardPadding);
        m.lockedProgressTexts.push_back(progress);
        // The bar takes the stream's colour and starts empty, in step with the "0 / ..." text
        // above it.
        m.lockedProgressBars.push_back(AddFillBar(w, locked, CardPadding, 116, CardPadding, accent));
        m.lockedPanels.push_back(locked);

        // Unlocked view: the stream's counter, its value per unit and what it has earned.
        engine::SceneObject* unlocked = AddRect(w, card, "Unlocked");
        RectOf(unlocked)->Stretch(0, 0, 0, HeaderHeight);
        const char* statNames[2] = {"Counter", "Value"};
        for (int k = 0; k < 2; ++k) {
            engine::Label* stat = AddLabel(w, unlocked, statNames[k], "", 34);
            PlaceRow(&stat->Owner(), CardPadding, 6.0f + k * 48, 44, CardPadding);
            // Two entries per stream, the counter first: stream i has its counter at 2 * i and its
            // value at 2 * i + 1. The sponsorships' value is entry 5.
            m.statTexts.push_back(stat);
        }
        engine::Label* earnings = AddLabel(w, unlocked, "Earnings", "Total Earnings: \u00D0 0.00", 38,
                                           palette::EarningsGreen, true);
        PlaceRow(&earnings->Owner(), CardPadding, 112, 50, CardPadding);
        m.earningsTexts.push_back(earnings);
        // A stream starts as locked, so only the locked view stays active; the two would overlap
        // otherwise.
        unlocked->SetActive(false);
        m.unlockedPanels.push_back(unlocked);

        if (i == 2) {
            // The running deal, in a strip along the card's foot; shown with the unlocked stream.
            engine::SceneObject* message = AddRect(w, card, "DealMessage");
            // Anchored by hand because PlaceRow measures from the parent's top, while this strip
            // has to stay 20 above the card's foot whatever the height. A width change of -48
            // around a centred pivot leaves 24 on each side.
            engine::RectTransform* strip = RectOf(message);
            strip->anchorMin = {0, 0};
            strip->anchorMax = {1, 0};
            strip->pivot = {0.5f, 0};
            strip->anchoredPosition = {0, 20};
            strip->sizeDelta = {-2 * CardPadding + 8, 56};
            AddImage(message, "vid_pill", {0.36f, 0.28f, 0.14f, 1});
            engine::Label* text = AddLabel(w, message, "Text", "Deal in progress: post 3 videos per deal", 26,
                                           {1.0f, 0.86f, 0.55f, 1});
            text->wrap = false;
            // The larger inset on the right leaves room for the deal counter at that end of the
            // strip.
            RectOf(text->Owner())->Stretch(24, 0, 96, 0);
            m.sponsorshipMessagePanel = message;
            // The strip and this counter hang on the card, not on the unlocked panel, and the
            // counter is not a child of the strip. Hiding one of the three leaves the others
            // visible, so each needs its own switch.
            engine::Label* deal =
                AddLabel(w, card, "DealProgress", "0/3", 34, accent, true, TextAlign::Right);
            RectOf(deal->Owner())->Place({1, 0}, {-CardPadding - 16, 20}, {90, 56});
            m.sponsorshipProgressText = deal;
        }

        // Explanation over the card's body, opened by the info button.
        engine::SceneObject* info = AddRect(w, card, "Info");
        // The top inset is 90 and the round buttons end at 78, so the panel leaves the header and
        // its close button uncovered.
        RectOf(info)->Stretch(12, 12, 12, HeaderHeight - 6);
        AddImage(info, "vid_info_panel");
        RectOf(AddLabel(w, info, "Body", StreamInfo[i], 32, palette::TextMain, false, TextAlign::TopLeft)
                   ->Owner())
            ->Stretch(24, 16, 24, 20);
        info->SetActive(false);
        m.infoPanels.push_back(info);
    }
    return page;
}

// Works in two passes: the first creates the tabs and collects pages and faces, the second binds
// the clicks. Pages are switched through their group's alpha and input flags, so components on a
// hidden page keep running.
engine::SceneObject* BuildVidnookPageTabs(engine::World& w, engine::SceneObject* parent,
                                          const std::vector<VidnookPageTab>& tabs) {
    engine::SceneObject* strip = AddRect(w, parent, "VidnookTabs");
    RectOf(strip)->Place({0, 1}, {0, 0}, {TabWidth * static_cast<float>(tabs.size()) + 16, TabHeight});

    // The click handlers keep copies of these lists after this function returns, so they hold
    // handles that are tested before use. A tab without a page still adds an empty handle, which
    // keeps pages and tabs on the same index.
    std::vector<engine::Handle<engine::CanvasGroup>> pages;
    std::vector<engine::Handle<engine::Image>> faces;
    std::vector<engine::Button*> buttons;
    for (size_t i = 0; i < tabs.size(); ++i) {
        engine::SceneObject* tab = AddRect(w, strip, std::string(tabs[i].caption) + "Tab");
        // Tabs step by 296, their width plus a gap of 16: the second runs from 296 to 576.
        PlaceTopLeft(tab, static_cast<float>(i) * (TabWidth + 16), 0, TabWidth, TabHeight);
        engine::Image* face = AddImage(tab, "button", i == 0 ? palette::AccentBlue : palette::TabIdle);
        face->raycastTarget = true;
        RectOf(AddLabel(w, tab, "Caption", tabs[i].caption, 34, palette::TextMain, true, TextAlign::Center)
                   ->Owner())
            ->Stretch();
        buttons.push_back(tab->AddComponent<engine::Button>());
        faces.emplace_back(face);
        auto* group = tabs[i].page ? tabs[i].page->GetComponent<engine::CanvasGroup>() : nullptr;
        // A page made elsewhere may lack the group that switching relies on, so it gets one here.
        if (tabs[i].page && !group) group = tabs[i].page->AddComponent<engine::CanvasGroup>();
        // Sets the starting state to match the tab colours: only the first page is visible and
        // takes input.
        if (group) SetPageShown(*group, i == 0);
        pages.emplace_back(group);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Each handler copies the lists, so they must be complete by now. Bound in the first loop,
        // the first tab's copy would hold its own page only and could not hide the others. A click
        // on tab 1 of 3 shows page 1, hides 0 and 2 and recolours all three faces.
        buttons[i]->onClick.AddBinding([pages, faces, i] {
            for (size_t j = 0; j < pages.size(); ++j) {
                if (pages[j]) SetPageShown(*pages[j], j == i);
                if (faces[j]) faces[j]->color = j == i ? palette::AccentBlue : palette::TabIdle;
            }
        });
    }
    return strip;
}

// Creates the components first because the pages write into them and the monetization page reads
// its thresholds. Nothing changes unlockSubs in between, so the cards show the values the new
// component starts with. Build the Profile page after this if its inbox text should use the same
// numbers.
VidnookModel BuildVidnookModel(engine::World& w, engine::SceneObject* parent) {
    VidnookModel model;
    model.stats = w.CreateObject("ChannelStats", parent)->AddComponent<StatsManager>();
    model.monetization = w.CreateObject("ChannelMonetization", parent)->AddComponent<Monetization>();

    model.statisticsPage = BuildStatisticsPage(w, parent, *model.stats);
    model.monetizationPage = BuildMonetizationPage(w, parent, *model.monetization);
    return model;
}

} // namespace scenes
