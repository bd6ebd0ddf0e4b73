#include "scenes/VidnookPages.h"

#include <string>

#include "engine/core/World.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/StatsManager.h"
#include "game/PC/VidnookApp/VidnookUi.h"

namespace scenes {

namespace {

constexpr const char* StreamNames[Monetization::StreamCount] = {"Ad Revenue", "Affiliate Links",
                                                                "Sponsorships", "Merchandise"};
constexpr const char* StreamInfo[Monetization::StreamCount] = {
    "Viewers watch ads on your videos. You earn per 1000 ads watched; the rate grows as more ads are "
    "watched.",
    "Viewers click the links under your videos. Each click earns a little, and more clicks raise the rate.",
    "Brands pay you for every deal. A deal is done after 3 videos; completed deals raise the payout.",
    "Fans buy your merchandise. Each item earns a fixed profit that grows with the items sold.",
};

VidnookLabel* AddLabel(engine::World& w, engine::SceneObject* parent, const std::string& name,
                       const std::string& text) {
    engine::SceneObject* o = w.CreateObject(name, parent);
    auto* label = o->AddComponent<VidnookLabel>();
    label->text = text;
    return label;
}

VidnookButton* AddButton(engine::World& w, engine::SceneObject* parent, const std::string& name,
                         const std::string& caption) {
    engine::SceneObject* o = w.CreateObject(name, parent);
    auto* button = o->AddComponent<VidnookButton>();
    AddLabel(w, o, "Text", caption);
    return button;
}

// 1000 -> "1,000": the hint is written like the page's other static text, not in the device's culture.
std::string Grouped(int value) {
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

} // namespace

engine::SceneObject* BuildStatisticsPage(engine::World& w, engine::SceneObject* parent, StatsManager& stats) {
    engine::SceneObject* page = w.CreateObject("Analytics", parent);
    struct Card {
        const char* name;
        const char* caption;
        engine::Handle<VidnookLabel>* field;
    };
    const Card cards[] = {{"ViewsCard", "Lifetime views", &stats.lifetimeViewsText},
                          {"SubsCard", "Subscribers", &stats.lifetimeSubsText},
                          {"EarningsCard", "Earnings", &stats.lifetimeEarningsText},
                          {"VideosCard", "Videos", &stats.lifetimeVideosText}};
    for (const Card& card : cards) {
        engine::SceneObject* o = w.CreateObject(card.name, page);
        AddLabel(w, o, "Caption", card.caption);
        *card.field = AddLabel(w, o, "Value", "0");
    }
    return page;
}

engine::SceneObject* BuildMonetizationPage(engine::World& w, engine::SceneObject* parent, Monetization& m) {
    engine::SceneObject* page = w.CreateObject("Monetize", parent);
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
        engine::SceneObject* card = w.CreateObject(std::string(StreamNames[i]) + "Card", page);
        AddLabel(w, card, "Title", StreamNames[i]);
        m.levelTexts.push_back(AddLabel(w, card, "Level", "Lv 0"));
        m.infoButtons.push_back(AddButton(w, card, "InfoButton", "i"));
        m.closeInfoButtons.push_back(AddButton(w, card, "CloseInfoButton", "×"));

        engine::SceneObject* locked = w.CreateObject("Locked", card);
        const int threshold = i < static_cast<int>(m.unlockSubs.size()) ? m.unlockSubs[i] : 0;
        AddLabel(w, locked, "Hint", "Unlocks at " + Grouped(threshold) + " subscribers");
        m.lockedProgressTexts.push_back(AddLabel(w, locked, "Progress", "0 / " + std::to_string(threshold)));
        m.lockedProgressBars.push_back(
            w.CreateObject("ProgressBar", locked)->AddComponent<VidnookFillImage>());
        m.lockedProgressBars.back()->fillAmount = 0.0f;
        m.lockedPanels.push_back(locked);

        engine::SceneObject* unlocked = w.CreateObject("Unlocked", card);
        m.statTexts.push_back(AddLabel(w, unlocked, "Counter", ""));
        m.statTexts.push_back(AddLabel(w, unlocked, "Value", ""));
        m.earningsTexts.push_back(AddLabel(w, unlocked, "Earnings", "Total Earnings: Ð 0.00"));
        unlocked->SetActive(false);
        m.unlockedPanels.push_back(unlocked);

        if (i == 2) {
            m.sponsorshipProgressText = AddLabel(w, card, "DealProgress", "0/3");
            engine::SceneObject* message = w.CreateObject("DealMessage", card);
            AddLabel(w, message, "Text", "Deal in progress: post 3 videos per deal");
            m.sponsorshipMessagePanel = message;
        }

        engine::SceneObject* info = w.CreateObject("Info", card);
        AddLabel(w, info, "Body", StreamInfo[i]);
        m.infoPanels.push_back(info);
    }
    return page;
}

VidnookModel BuildVidnookModel(engine::World& w, engine::SceneObject* parent) {
    VidnookModel model;
    model.stats = w.CreateObject("ChannelStats", parent)->AddComponent<StatsManager>();
    model.monetization = w.CreateObject("ChannelMonetization", parent)->AddComponent<Monetization>();
    model.statisticsPage = BuildStatisticsPage(w, parent, *model.stats);
    model.monetizationPage = BuildMonetizationPage(w, parent, *model.monetization);
    return model;
}

} // namespace scenes
