/*
 * Builds a small game world in stages and drives it by hand, one fixed frame at a time. BuildWorld
 * writes the save file and creates the root, managers and wallet, WaitForLoad steps until the
 * record is restored, and BuildShop then hangs the shop under the same root; Build runs the three
 * in that order. Each frame first waits for the background workers, so their results arrive at a
 * known moment. Tests act through the item views and read the outcome from the wallet, the views,
 * the current record or the file on disk.
 */
#pragma once
// A shop of one section "Decor" in a world of its own, with the wallet, a game manager that runs only the
// wallet's and the shop's restore steps against a temporary save folder, and an ad manager on the manual
// ad stand-in. Item 0 costs 1000, needs 3 ads and shows two room objects; item 1 costs 0 and needs none.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiInput.h"
#include "game/Data/GameManager.h"
#include "game/Monetization/AdManager.h"
#include "game/PC/ShopApp/Shopping.h"
#include "game/PC/WallooApp/PayApp.h"
#include "game/Saving/SaveSteps.h"
#include "scenes/WalletApp.h"
#include "tests/engine/text/CultureScope.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tests/game/Monetization/AdTestSupport.h"

class ShopFixture : public engine::test::CultureTest {
protected:
    // Pointers to one item's objects, which the world owns. `watch`, `adsText` and `slider` stay
    // null for an item that needs no ads.
    struct ItemViews {
        engine::Button* buy = nullptr;
        engine::Button* watch = nullptr;
        engine::Label* adsText = nullptr;
        engine::Slider* slider = nullptr;
        engine::SceneObject* offer = nullptr;
        engine::SceneObject* owned = nullptr;
        std::vector<engine::SceneObject*> room;
    };

    // Culture, screen size and input are shared by all tests in the process, so each test sets
    // them to known values before building anything.
    void SetUp() override {
        CultureTest::SetUp();
        Use("en-US");
        engine::Screen::SetSize(1920, 1080);
        engine::UiInput::Main().Reset();
    }
    // The frames let work that is still under way finish while the world exists. The wallet event
    // is static and outlives the world, so its handlers are cleared before the objects behind them
    // go.
    void TearDown() override {
        for (int i = 0; i < 3; ++i)
            Frame();
        engine::UiInput::Main().Reset();
        PayApp::OnGrandTotalChanged.Clear();
        CultureTest::TearDown();
    }

    // The game manager, the wallet and the ad manager, loaded from `saved` (or a fresh record without one).
    void BuildWorld(const SaveData& saved, bool withGameManager = true) {
        // The file has to be there before the GameManager is created, as that is where it loads
        // from.
        dir.Write("saveData.json", SaveDataToText(saved));
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            root = w.CreateObject("Root");
            root->GetOrAddComponent<engine::RectTransform>()->Stretch();
            root->AddComponent<engine::Canvas>();
            w.CreateObject("EventSystem", root)->AddComponent<engine::EventSystem>();
            // Steps and refresh blocks are picked by name from the real lists and keep their order
            // there. Renaming a step in SaveSteps would silently leave it out here, and the wallet
            // or the shop would then not be restored.
            if (withGameManager) {
                auto* gm = w.CreateObject("GameManager", root)->AddComponent<GameManager>();
                for (auto& step : SaveSteps::BuildRestoreSteps())
                    if (step.name == "LoadPayAppDataWhenReady" || step.name == "RestoreShopPurchases")
                        gm->restoreSteps.push_back(step);
                for (auto& block : SaveSteps::BuildRefreshBlocks())
                    if (block.afterStep == "LoadPayAppDataWhenReady") gm->refreshBlocks.push_back(block);
            }
            engine::SceneObject* wallet = w.CreateObject("WallooWindow", root);
            wallet->GetOrAddComponent<engine::RectTransform>()->Stretch();
            engine::SceneObject* content = w.CreateObject("WallooContent", wallet);
            content->GetOrAddComponent<engine::RectTransform>()->Stretch();
            scenes::BuildWalletApp(w, content);
            adManager = w.CreateObject("AdManager", root)->AddComponent<AdManager>();
            return root;
        });
        // The ad service answers only when told to. Loading may still be running when this method
        // returns, which some tests rely on; the others call WaitForLoad.
        ads.service->FinishInit();
        Frame();
    }
    // Gives up after 100 frames instead of hanging. A failed ASSERT leaves only this helper, so
    // the calling test goes on after it.
    void WaitForLoad() {
        for (int i = 0; i < 100 && GameManager::IsLoading; ++i)
            Frame();
        ASSERT_FALSE(GameManager::IsLoading);
    }

    // The shop itself; item 0 needs `requiredAds`.
    void BuildShop(int requiredAds = 3) {
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* o = w.CreateObject("Shop", root);
            o->GetOrAddComponent<engine::RectTransform>()->Stretch();
            // BuildWorld must have run, since `root` is the parent. With `requiredAds` at 0, item
            // 0 gets no watch button and WatchAd can't be used on it.
            shop = o->AddComponent<Shopping>();
            ShopSection decor{"Decor", {}};
            decor.items.push_back(Item(w, o, "Plant", 1000, requiredAds, 2, views[0]));
            decor.items.push_back(Item(w, o, "Rug", 0, 0, 1, views[1]));
            // The section is copied in only once both items are complete; the copy and `views`
            // refer to the same objects.
            shop->shopSections.push_back(decor);
            moneyText = Text(w, o, "ShopMoneyText");
            shop->moneyText = moneyText;
            return o;
        });
        Frame();
    }

    // Everything in order: the record is in place before the shop starts.
    void Build(const SaveData& saved = {}, int requiredAds = 3) {
        BuildWorld(saved);
        WaitForLoad();
        BuildShop(requiredAds);
    }

    // The order matters: input opens its frame, the workers finish, and only then does the world
    // step, so a step sees all the background work queued before it. The step is always 1/60 s,
    // whatever the real time.
    void Frame() {
        engine::UiInput::Main().BeginFrame();
        engine::WorkerPool::Shared().WaitIdle();
        world.Step(1.0f / 60.0f);
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses
        // none: 0.6 s gives 36 frames.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i)
            Frame();
    }
    // A tap on the item's watch button, and the showing's end as the service reports it.
    void WatchAd(int item, char outcome) {
        views[item].watch->Click();
        Frame();
        // F fails the showing, C completes it and S skips it. Another letter leaves the showing
        // open, for tests that act while an ad is up.
        if (outcome == 'F') ads.service->FailShow("Rewarded_Android");
        if (outcome == 'C') ads.service->FinishShow("Rewarded_Android", AdCompletionState::COMPLETED);
        if (outcome == 'S') ads.service->FinishShow("Rewarded_Android", AdCompletionState::SKIPPED);
        Frame();
        Frame();
    }
    SaveData* Record() { return GameManager::Instance ? GameManager::Instance->GetCurrentSave() : nullptr; }
    std::optional<SaveData> OnDisk() {
        // Saves are written in the background, so the file is read only after waiting up to ten
        // seconds for them.
        SaveSystem::Flush(std::chrono::seconds(10));
        return SaveDataFromText(dir.Read("saveData.json"));
    }
    static SaveData WithBalance(float balance) {
        SaveData s;
        s.PayApp.WalletId = "me@wloo";
        s.PayApp.GrandTotal = balance;
        return s;
    }
    // -1 means that there is no wallet, which keeps that case apart from an empty one.
    float Balance() const { return PayApp::Instance ? PayApp::Instance->GrandTotal() : -1.0f; }
    // All three signs must agree: owned panel shown, offer hidden and every room object active.
    // One room object left hidden makes the item count as not owned. BuildShop must have filled
    // the views.
    bool Owned(int item) const {
        const ItemViews& v = views[item];
        bool roomShown = true;
        for (auto* o : v.room)
            roomShown = roomShown && o->ActiveSelf();
        return v.owned->ActiveSelf() && !v.offer->ActiveSelf() && roomShown;
    }

    TempSaveFolder dir;
    engine::World world;
    // Declared after `world` because it is built from it; members are destroyed in reverse, so it
    // also goes first.
    ManualAds ads{world};
    engine::SceneObject* root = nullptr;
    AdManager* adManager = nullptr;
    Shopping* shop = nullptr;
    engine::Label* moneyText = nullptr;
    // Indexed like the items of the shop's single section.
    ItemViews views[2];

private:
    static engine::Label* Text(engine::World& w, engine::SceneObject* parent, const std::string& name) {
        engine::SceneObject* o = w.CreateObject(name, parent);
        o->GetOrAddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 50});
        return o->AddComponent<engine::Label>();
    }
    static engine::Button* Button(engine::World& w, engine::SceneObject* parent, const std::string& name,
                                  engine::Vec2 at) {
        engine::SceneObject* o = w.CreateObject(name, parent);
        o->GetOrAddComponent<engine::RectTransform>()->Place({0.5f, 1}, at, {300, 80});
        return o->AddComponent<engine::Button>();
    }
    // Fills the ShopItem that the shop works with and the views that the test looks at, both with
    // the same objects.
    static ShopItem Item(engine::World& w, engine::SceneObject* shopObject, const std::string& key, int price,
                         int ads, int roomObjects, ItemViews& v) {
        ShopItem item;
        item.price = price;
        item.requiredAdsToUnlock = ads;
        v.offer = w.CreateObject(key + "Offer", shopObject);
        v.offer->GetOrAddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
        item.itemPanel = v.offer;
        v.buy = Button(w, v.offer, key + "BuyButton", {0, -40});
        item.buyButton = v.buy;
        if (ads > 0) {
            v.watch = Button(w, v.offer, key + "WatchAdButton", {0, -140});
            item.watchAdsButton = v.watch;
            v.adsText = Text(w, v.offer, key + "AdsText");
            item.adsWatchedText = v.adsText;
            engine::SceneObject* s = w.CreateObject(key + "AdsSlider", v.offer);
            s->GetOrAddComponent<engine::RectTransform>();
            v.slider = s->AddComponent<engine::Slider>();
            item.adsWatchedSlider = v.slider;
        }
        v.owned = w.CreateObject(key + "Owned", shopObject);
        // Hidden like the room objects below, so Owned() is false until the shop changes
        // something.
        v.owned->SetActive(false);
        item.purchasedPanel = v.owned;
        for (int i = 0; i < roomObjects; ++i) {
            // Created without a parent, so hiding the shop or its panels does not hide what stands
            // in the room.
            engine::SceneObject* r = w.CreateObject(key + "InRoom" + std::to_string(i));
            r->SetActive(false);
            v.room.push_back(r);
        }
        // A single object goes into itemToEnable and several go into the list, so the Rug with one
        // and the Plant with two cover both ways of wiring an item.
        if (roomObjects == 1) {
            item.itemToEnable = v.room[0];
        } else {
            for (auto* r : v.room)
                item.itemsToEnable.emplace_back(r);
        }
        return item;
    }
};
