// The currency packs: prices as the store reports them, in the device culture, with a sign the label's
// font can draw; the store connection made once a run; and purchases credited once, only when the wallet
// can take them and never for a product the game does not sell, confirmed once their save is on the disk.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/FontEngine.h"
#include "engine/services/LocalStore.h"
#include "game/Monetization/IAPManager.h"
#include "tests/game/PC/ShopApp/ShopFixture.h"

namespace {

// A font with every character but the euro sign.
class NoEuroFont : public engine::FontEngine {
public:
    // Only U+20AC is refused, so code that asks the font before using a sign must fall back to the
    // letter code for euro prices, while digits and letters still pass.
    bool HasGlyph(bool, char32_t c) override { return c != U'\u20AC'; }
    std::shared_ptr<engine::Texture> RenderText(const std::string&, int, bool, int,
                                                engine::HorizontalAlign) override {
        return nullptr;
    }
    int LineHeight(int pixelSize, bool) override { return pixelSize; }
};

class IAPManagerTest : public ShopFixture {
protected:
    // The base set-up comes first, as it fixes the culture and resets the input. The store is
    // registered before a test can add a manager, because the manager connects to whatever
    // StoreService holds. Both handlers capture this fixture and turn events into plain strings, a
    // failure reading as "18k_dc Not initialized".
    void SetUp() override {
        ShopFixture::SetUp();
        IAPManager::ResetForTests();
        store = std::make_shared<engine::LocalStore>(world, "");
        store->SetCurrency("USD");
        engine::StoreService::Set(store);
        IAPManager::OnPurchaseSucceeded.Add([this](std::string id) { succeeded.push_back(id); });
        IAPManager::OnPurchaseFailedEvt.Add(
            [this](std::string id, std::string why) { failed.push_back(id + " " + why); });
    }
    // The base tear-down still runs three frames, so it goes first, while the store is registered.
    // What follows is static state that would otherwise leak into the next test.
    void TearDown() override {
        ShopFixture::TearDown();
        engine::StoreService::Set(nullptr);
        IAPManager::ResetForTests();
        IAPManager::cultureSource = savedSource;
        engine::FontEngine::Set(nullptr);
    }
    // Needs BuildWorld first, since the object hangs under `root`. The labels start as "--", so a
    // test can tell a written price from an untouched one. Only two packs get a label; the other
    // label fields stay empty on purpose, and the manager has to cope with that.
    IAPManager* AddManager(bool withLabels = true) {
        IAPManager* m = nullptr;
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* o = w.CreateObject("Packs", root);
            o->GetOrAddComponent<engine::RectTransform>();
            m = o->AddComponent<IAPManager>();
            if (withLabels) {
                m->priceText5000DC = Label(w, o, "--");
                m->priceText230000DC = Label(w, o, "--");
            }
            return o;
        });
        return m;
    }
    // The method hides the type of the same name inside this class, so the type has to be written
    // engine::Label here and in the derived tests.
    static engine::Label* Label(engine::World& w, engine::SceneObject* parent, const std::string& text) {
        engine::SceneObject* o = w.CreateObject("Price", parent);
        o->GetOrAddComponent<engine::RectTransform>();
        auto* l = o->AddComponent<engine::Label>();
        l->text = text;
        return l;
    }
    // Builds a purchase for calling ProcessPurchase directly, without the store taking part. Tests
    // that look at UnconfirmedProductIds go through Deliver or a Buy call instead.
    engine::Purchase PurchaseOf(const std::string& id, const std::string& transaction = "T1") {
        auto product = std::make_shared<engine::Product>();
        product->definition.id = id;
        return {product, transaction};
    }
    bool LoggedContaining(const std::string& text) const {
        for (const auto& l : ads.lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<engine::LocalStore> store;
    std::vector<std::string> succeeded;
    std::vector<std::string> failed;
    // Read when the fixture is constructed, before SetUp or a test body can replace the static
    // source, so TearDown has the real one to put back.
    IAPManager::CultureSource savedSource = IAPManager::cultureSource;
};

// `micros` is the price in millionths of the currency unit, so 4990000 stands for 4.99. `code` is
// passed as a store might send it, in lower case or malformed too, and `label` is the exact text
// expected.
struct PriceCase {
    const char* culture;
    std::int64_t micros;
    const char* code;
    bool fontHasEuro;
    const char* label;
};

// Cases print as what they try, not as bytes.
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.culture << " " << c.micros << " " << c.code << (c.fontHasEuro ? "" : " no-euro-font");
}

class PriceLabels : public IAPManagerTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PriceLabels, ReadAsTheStorePricesThem) {
    const PriceCase& c = GetParam();
    Use(c.culture);
    // The font is global, so it must be in place before PriceText runs; TearDown takes it out
    // again.
    if (!c.fontHasEuro) engine::FontEngine::Set(std::make_unique<NoEuroFont>());
    engine::World& w = world;
    engine::Label* label = Label(w, w.CreateObject("Card"), "--");
    EXPECT_EQ(IAPManager::PriceText({c.micros, c.code}, *label), c.label);
}

// A whole amount loses its decimals, 5000000 giving "$5", but that is decided before rounding:
// 9995000 is 9.995 and gives "$10.00". The 3000000000 case doesn't fit in 32 bits and shows that
// no group separators are added. A well-formed code without a known sign follows the number, as in
// "4.99 XYZ", while "U$D" is no valid code and leaves the number alone. As a double, 1.005 lies
// just below its written value and would round down to 1.00, hence the half cases.
INSTANTIATE_TEST_SUITE_P(Packs, PriceLabels,
                         ::testing::Values(PriceCase{"en-US", 5000000, "USD", true, "$5"},
                                           PriceCase{"en-US", 4990000, "USD", true, "$4.99"},
                                           PriceCase{"de-DE", 4990000, "EUR", true, "€4,99"},
                                           PriceCase{"en-US", 4990000, "eur", true, "€4.99"},
                                           PriceCase{"en-US", 4990000, "EUR", false, "4.99 EUR"},
                                           PriceCase{"en-US", 4990000, "XYZ", true, "4.99 XYZ"},
                                           PriceCase{"en-US", 3000000000LL * 1000000, "USD", true,
                                                     "$3000000000"},
                                           PriceCase{"en-US", 990000, "U$D", true, "0.99"},
                                           // A third decimal rounds as written, not as a double holds it.
                                           PriceCase{"en-US", 1005000, "USD", true, "$1.01"},
                                           PriceCase{"en-US", 2675000, "USD", true, "$2.68"},
                                           PriceCase{"de-DE", 2675000, "EUR", true, "€2,68"},
                                           PriceCase{"en-US", 9995000, "USD", true, "$10.00"}));

// The culture source fails here, and the failure has to count as an answer: the second manager
// must neither ask again nor warn again.
TEST_F(IAPManagerTest, TheSymbolCacheIsBuiltOnceAndAFailureWarnsOnce) {
    int asked = 0;
    IAPManager::cultureSource = [&]() -> engine::Result<std::vector<std::string>> {
        ++asked;
        return engine::Fail("no culture data");
    };
    BuildWorld(WithBalance(0));
    AddManager();
    Frame();
    AddManager();
    Frame();
    EXPECT_EQ(asked, 1);
    int warnings = 0;
    for (const auto& l : ads.lines)
        warnings += l == "[IAP] Could not build currency symbol cache: no culture data";
    EXPECT_EQ(warnings, 1);
}

// The first Frame lets the store answer, which sets the static controller and fills the two wired
// labels.
TEST_F(IAPManagerTest, ConnectedPricesGoIntoTheFirstManagersLabelsOnly) {
    IAPManager::cultureSource = []() -> engine::Result<std::vector<std::string>> {
        return std::vector<std::string>{"en-US", "de-DE"};
    };
    BuildWorld(WithBalance(0));
    IAPManager* first = AddManager();
    Frame();
    ASSERT_TRUE(IAPManager::storeController);
    EXPECT_EQ(first->priceText5000DC->text, "$0.99");
    EXPECT_EQ(first->priceText230000DC->text, "$25");
    EXPECT_EQ(first->priceLabels.size(), 2u) << "an empty label stays out of the map";
    // The controller is already set, so this manager starts no connection. Its labels therefore
    // keep "--" and its progress flag stays false.
    IAPManager* second = AddManager();
    Frame();
    EXPECT_EQ(second->priceText5000DC->text, "--");
    EXPECT_FALSE(second->initInProgress);
}

// Goes through three store modes in turn: one that gives no answer, one that refuses, and one that
// works.
TEST_F(IAPManagerTest, ABuyBeforeTheAnswerReportsNotInitializedAndAFailedConnectionIsTriedAgain) {
    store->SetMode(engine::LocalStore::Mode::NoInit);
    BuildWorld(WithBalance(0));
    IAPManager* m = AddManager();
    m->Buy18000DC();
    EXPECT_EQ(failed, std::vector<std::string>{"18k_dc Not initialized"});
    EXPECT_TRUE(m->initInProgress);

    store->SetMode(engine::LocalStore::Mode::FailInitMessage);
    // No answer came in the first mode, so nothing has cleared the flag. It is cleared by hand to
    // let Initialize begin a new attempt. After the refusal below, the manager must clear it by
    // itself, or the later Buy5000DC could not reconnect.
    m->initInProgress = false;
    m->Initialize();
    Frame();
    EXPECT_TRUE(LoggedContaining("[IAP] Init failed: AppNotKnown:the stand-in was told to refuse"));
    EXPECT_FALSE(m->initInProgress);
    store->SetMode(engine::LocalStore::Mode::Ok);
    m->Buy5000DC(); // starts a new connection
    Frame();
    EXPECT_TRUE(IAPManager::storeController);
}

// `wallet` is handed to BuildWorld as withGameManager: when false, the wallet's objects are still
// built but no GameManager loads a record into them. `credit` is the change in balance, not the
// balance itself.
struct PurchaseCase {
    const char* id;
    bool wallet;
    bool loading;
    engine::PurchaseProcessingResult result;
    float credit;
    bool success;
};

void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.id << (c.wallet ? " wallet" : " no-wallet") << (c.loading ? " loading" : "");
}

class PurchaseResults : public IAPManagerTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseResults, ByProductWalletAndLoading) {
    const PurchaseCase& c = GetParam();
    BuildWorld(WithBalance(100), c.wallet);
    if (c.wallet) WaitForLoad();
    IAPManager* m = AddManager();
    Frame();
    // Set only after the world has loaded and the manager has had its frame, so the flag affects
    // the purchase alone.
    if (c.loading) GameManager::IsLoading = true;
    const float before = Balance();
    EXPECT_EQ(m->ProcessPurchase(PurchaseOf(c.id)), c.result);
    // Comparing the difference keeps the table free of the starting balance: in the first row
    // 18100 - 100 gives 18000.
    EXPECT_FLOAT_EQ(Balance() - before, c.credit);
    EXPECT_EQ(succeeded.empty(), !c.success);
    // The flag is static and would stay set for the tests that follow.
    GameManager::IsLoading = false;
}

constexpr auto Pending = engine::PurchaseProcessingResult::Pending;
constexpr auto Complete = engine::PurchaseProcessingResult::Complete;

// Only the first row credits, yet it too answers Pending, because confirmation has to wait for the
// save. The unknown "999k_dc" stays Pending, and "5K_DC" does the same since ids are compared with
// their case. An empty id names nothing that could be credited later, so it is completed at once.
INSTANTIATE_TEST_SUITE_P(Packs, PurchaseResults,
                         ::testing::Values(PurchaseCase{"18k_dc", true, false, Pending, 18000, true},
                                           PurchaseCase{"18k_dc", false, false, Pending, 0, false},
                                           PurchaseCase{"18k_dc", true, true, Pending, 0, false},
                                           PurchaseCase{"999k_dc", true, false, Pending, 0, false},
                                           PurchaseCase{"5K_DC", true, false, Pending, 0, false},
                                           PurchaseCase{"", true, false, Complete, 0, false}));

TEST_F(IAPManagerTest, APurchaseDuringLoadingIsCreditedOnceAfterItThenConfirmed) {
    // Delivered before a manager exists, so the purchase is already waiting when the store
    // connects.
    store->Deliver("18k_dc");
    BuildWorld(WithBalance(100)); // the store connects while the game is still loading
    AddManager();
    WaitForLoad();
    // These frames let the credit held back during loading go through. Flush then waits for the
    // file, and one more frame lets the manager notice the write and confirm. The balance ends at
    // 100 + 18000 = 18100.
    for (int i = 0; i < 5; ++i)
        Frame();
    SaveSystem::Flush(std::chrono::seconds(10));
    Frame();
    EXPECT_FLOAT_EQ(Balance(), 18100.0f);
    EXPECT_TRUE(store->UnconfirmedProductIds().empty());
    EXPECT_FLOAT_EQ(OnDisk()->PayApp.GrandTotal, 18100.0f);
}

TEST_F(IAPManagerTest, TheSamePurchaseDeliveredTwiceCreditsOnceAndAnUnknownOneStaysWithTheStore) {
    BuildWorld(WithBalance(0));
    WaitForLoad();
    IAPManager* m = AddManager();
    Frame();
    // The same purchase under the same transaction goes in twice; a second credit would show as
    // 80000.
    const engine::Purchase p = PurchaseOf("40k_dc", "T7");
    m->ProcessPurchase(p);
    m->ProcessPurchase(p);
    EXPECT_FLOAT_EQ(Balance(), 40000.0f);
    store->Deliver("999k_dc");
    Frame();
    EXPECT_FLOAT_EQ(Balance(), 40000.0f);
    EXPECT_TRUE(LoggedContaining("[IAP] Unknown product: 999k_dc"));
    EXPECT_EQ(store->UnconfirmedProductIds(), std::vector<std::string>{"999k_dc"});
}

TEST_F(IAPManagerTest, AStorePurchaseIsCreditedAndConfirmedOnlyOnceItsSaveIsWritten) {
    BuildWorld(WithBalance(0));
    WaitForLoad();
    IAPManager* m = AddManager();
    Frame();
    m->Buy5000DC();
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Balance(), 5000.0f);
    SaveSystem::Flush(std::chrono::seconds(10));
    Frame();
    EXPECT_TRUE(store->UnconfirmedProductIds().empty());
    EXPECT_EQ(succeeded, std::vector<std::string>{"5k_dc"});
    store->SetMode(engine::LocalStore::Mode::Cancel);
    m->Buy5000DC();
    Frame();
    EXPECT_EQ(failed, std::vector<std::string>{"5k_dc UserCancelled"});
}

// The disk refuses every write: the credit is in the wallet but not safe, so the store keeps the purchase.
TEST_F(IAPManagerTest, APurchaseWhoseSaveNeverReachesTheDiskStaysUnconfirmed) {
    // Overrides the write alone; the other file operations keep their normal behaviour.
    struct Refusing : SaveFileOps {
        bool WriteAllText(const std::string&, const std::string&) override { return false; }
    };
    BuildWorld(WithBalance(0));
    WaitForLoad();
    IAPManager* m = AddManager();
    Frame();
    // Swapped in only after loading, so the record came from a working folder and just the later
    // saves fail.
    SaveSystem::UseFolder(dir.path, std::make_shared<Refusing>());
    const std::uint64_t written = SaveSystem::LastWritten();
    m->Buy18000DC();
    Seconds(0.6f);
    SaveSystem::Flush(std::chrono::seconds(10));
    Frame();
    EXPECT_FLOAT_EQ(Balance(), 18000.0f);
    // An unchanged number proves that no save landed, so the purchase is unconfirmed for the right
    // reason.
    EXPECT_EQ(SaveSystem::LastWritten(), written);
    EXPECT_EQ(store->UnconfirmedProductIds(), std::vector<std::string>{"18k_dc"});
    // Writing works again from here. No new purchase is made: the credit is already in the record,
    // so any save that lands makes the old one safe to confirm.
    SaveSystem::UseFolder(dir.path);
    GameManager::Instance->SaveEverything(); // the next save that lands completes it
    SaveSystem::Flush(std::chrono::seconds(10));
    Frame();
    EXPECT_TRUE(store->UnconfirmedProductIds().empty());
}

} // namespace
