// The store stand-in: a connection reports the purchases still open; Complete forgets one, Pending keeps
// it, across instances through its file, until confirmed; modes decline, cancel or delay purchases.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/services/LocalStore.h"
#include "tests/engine/io/TempFolder.h"

using namespace engine;

namespace {

// Writes every callback down as one line of text in arrival order, so a test can compare the whole
// exchange with a single vector.
struct Shopper : IStoreListener {
    std::vector<std::string> heard;
    // Null until OnInitialized has run, so a test has to step the world after Initialize before it
    // can look up or buy anything.
    std::shared_ptr<IStoreController> controller;
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    // This overload appends a colon and the message, the reason-only one does not, so the recorded
    // text shows which of the two the store called: "PaymentDeclined:card refused" against plain
    // "UserCancelled".
    void OnPurchaseFailed(const Product* p, const PurchaseFailureDescription* d) override {
        heard.push_back("failed " + p->definition.id + " " + PurchaseFailureReasonName(d->reason) + ":" +
                        d->message);
    }
    void OnInitializeFailed(InitializationFailureReason r) override {
        heard.push_back(std::string("init failed ") + InitializationFailureReasonName(r));
    }
    void OnInitializeFailed(InitializationFailureReason r, const std::string& m) override {
        heard.push_back(std::string("init failed ") + InitializationFailureReasonName(r) + ":" + m);
    }
    PurchaseProcessingResult ProcessPurchase(const Purchase& p) override {
        heard.push_back("purchase " + p.product->definition.id);
        return answer;
    }
    void OnPurchaseFailed(const Product* p, PurchaseFailureReason r) override {
        heard.push_back("failed " + p->definition.id + " " + PurchaseFailureReasonName(r));
    }
    void OnInitialized(std::shared_ptr<IStoreController> c) override {
        controller = std::move(c);
        heard.push_back("connected");
    }
};

const std::vector<ProductDefinition> Products = {{"5k_dc", ProductType::Consumable},
                                                 {"18k_dc", ProductType::Consumable}};

class LocalStoreTest : public ::testing::Test {
protected:
    // Each call makes a new instance over the same folder, so a second call plays the next run and
    // knows only what the earlier one left in the file.
    std::shared_ptr<LocalStore> Open() {
        auto store = std::make_shared<LocalStore>(world, folder.Path());
        store->SetCurrency("USD");
        return store;
    }
    // Nothing posted for this test's listeners may reach the next test.
    void TearDown() override { Step(0.1); }
    // Runs whole frames of 1/60 s. Adding 0.5 before the cast rounds to the nearest frame, so 0.6
    // s is 36 frames even if the product lands just under 36.
    void Step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            world.Step(1.0f / 60.0f);
    }
    World world;
    enginetest::TempFolder folder;
    Shopper shopper;
};

TEST_F(LocalStoreTest, PricesComeInTheChosenCurrencyAndOnlyListedProductsExist) {
    auto store = Open();
    // Replaces the USD set by Open, and comes before Initialize so that the products are reported
    // in EUR.
    store->SetCurrency("EUR");
    store->Initialize({&shopper, nullptr},
                      {{"5k_dc", ProductType::Consumable}, {"nope", ProductType::Consumable}});
    Step(0.1);
    ASSERT_TRUE(shopper.controller);
    const auto p = shopper.controller->ProductById("5k_dc");
    ASSERT_TRUE(p);
    // Micros are millionths of a currency unit, so 990000 is 0.99.
    EXPECT_EQ(p->metadata.priceMicros, 990000);
    EXPECT_EQ(p->metadata.isoCurrencyCode, "EUR");
    // Asking for an unlisted product does not fail the connection; only its lookup comes back
    // empty.
    EXPECT_FALSE(shopper.controller->ProductById("nope"));
}

TEST_F(LocalStoreTest, APendingPurchaseIsReportedAgainAtTheNextConnectionUntilConfirmed) {
    {
        auto store = Open();
        store->Deliver("18k_dc"); // before any connection: waits for it
        shopper.answer = PurchaseProcessingResult::Pending;
        store->Initialize({&shopper, nullptr}, Products);
        Step(0.1);
        // The order matters: the controller must arrive before any purchase, since a listener may
        // confirm through it from inside ProcessPurchase.
        EXPECT_EQ(shopper.heard, (std::vector<std::string>{"connected", "purchase 18k_dc"}));
        EXPECT_EQ(store->UnconfirmedProductIds(), std::vector<std::string>{"18k_dc"});
    }
    Shopper next;
    next.answer = PurchaseProcessingResult::Pending;
    // The first instance went out of scope with the block above, so this one can know of 18k_dc
    // only through the file.
    auto store = Open(); // the next run
    // Confirms from inside the callback and still answers Pending. The confirmation has to win:
    // the answer that is returned afterwards must not leave the purchase open.
    struct Confirmer : Shopper {
        PurchaseProcessingResult ProcessPurchase(const Purchase& p) override {
            Shopper::ProcessPurchase(p);
            controller->ConfirmPendingPurchase(p);
            return PurchaseProcessingResult::Pending;
        }
    } confirming;
    store->Initialize({&confirming, nullptr}, Products);
    Step(0.1);
    EXPECT_EQ(confirming.heard, (std::vector<std::string>{"connected", "purchase 18k_dc"}));
    EXPECT_TRUE(store->UnconfirmedProductIds().empty());
    // A third instance reads the file again, which shows that the confirmation was written and not
    // merely held in memory.
    EXPECT_TRUE(Open()->UnconfirmedProductIds().empty());
}

TEST_F(LocalStoreTest, PurchaseModes) {
    struct Case {
        LocalStore::Mode mode;
        std::string argument;
        // Seconds to step between the purchase and the check.
        double wait;
        // The last line the listener should have recorded by then, or an empty string if nothing
        // may have come yet.
        std::string heard;
    };
    // The two Late rows bracket the delay: with the argument "3" nothing has come after 0.6 s, and
    // the purchase is there after 3.1 s.
    const Case cases[] = {
        {LocalStore::Mode::Ok, "", 0.6, "purchase 5k_dc"},
        {LocalStore::Mode::Late, "3", 0.6, ""},
        {LocalStore::Mode::Late, "3", 3.1, "purchase 5k_dc"},
        {LocalStore::Mode::Cancel, "", 0.1, "failed 5k_dc UserCancelled"},
        {LocalStore::Mode::Fail, "", 0.1, "failed 5k_dc PaymentDeclined:card refused"},
        {LocalStore::Mode::Unavailable, "5k_dc", 0.1, "failed 5k_dc ProductUnavailable"},
    };
    for (const Case& c : cases) {
        Shopper s;
        auto store = std::make_shared<LocalStore>(world, "");
        store->Initialize({&s, nullptr}, Products);
        Step(0.1);
        store->SetMode(c.mode, c.argument);
        // Drops "connected"; otherwise the row that expects silence would find that line as the
        // last one heard.
        s.heard.clear();
        s.controller->InitiatePurchase(s.controller->ProductById("5k_dc"));
        Step(c.wait);
        // Calling back() on an empty vector is undefined, hence the test for empty first.
        EXPECT_EQ(s.heard.empty() ? "" : s.heard.back(), c.heard) << c.argument << " " << c.wait;
        // Lets a late purchase arrive while s still exists. In the 0.6 s row it is due at 3 s,
        // which would otherwise fall into the next case, after its listener is gone.
        Step(4);
    }
}

TEST_F(LocalStoreTest, RefusedConnectionsAndBadModeWords) {
    for (auto [mode, heard] : {std::pair{LocalStore::Mode::FailInit, "init failed PurchasingUnavailable"},
                               std::pair{LocalStore::Mode::FailInitMessage,
                                         "init failed AppNotKnown:the stand-in was told to refuse"}}) {
        Shopper s;
        auto store = std::make_shared<LocalStore>(world, "");
        // Set before Initialize, because these modes act on the connection itself and not on a
        // purchase.
        store->SetMode(mode);
        store->Initialize({&s, nullptr}, Products);
        Step(0.1);
        // The whole list is compared, so a refused connection may not report "connected" as well.
        EXPECT_EQ(s.heard, std::vector<std::string>{heard});
    }
    // The argument is checked together with the word: "late" needs a number, "ok" takes no
    // argument, and "free" is no mode at all.
    EXPECT_FALSE(LocalStore::ParseMode("late", "soon"));
    EXPECT_FALSE(LocalStore::ParseMode("late", ""));
    EXPECT_FALSE(LocalStore::ParseMode("ok", "x"));
    EXPECT_FALSE(LocalStore::ParseMode("free", ""));
    // The fallback is Ok, a different mode from the expected one, so a refused parse fails here
    // too.
    EXPECT_EQ(LocalStore::ParseMode("unavailable", "18k_dc").ValueOr(LocalStore::Mode::Ok),
              LocalStore::Mode::Unavailable);
}

TEST_F(LocalStoreTest, ADamagedFileIsAStoreThatRemembersNothing) {
    Files::WriteAllText(folder.File(LocalStore::FileName), "{not json");
    EXPECT_TRUE(Open()->UnconfirmedProductIds().empty());
    // Here the text is sound JSON but its first entry has a number for a product. Only that entry
    // is dropped; the whole one beside it survives.
    Files::WriteAllText(folder.File(LocalStore::FileName),
                        R"({"open":[{"product":5},{"product":"5k_dc","transaction":"T9"}]})");
    EXPECT_EQ(Open()->UnconfirmedProductIds(), std::vector<std::string>{"5k_dc"});
}

// The file as text: what a run reads back of the store's memory.
TEST(LocalStoreMemory, ParseKeepsWholeEntriesAndRefusesWhatIsNoRecord) {
    struct Case {
        const char* text;
        bool parses;
        // Compared only for texts that parse, so the 0 in the refused rows is a filler. A missing,
        // negative or non-numeric "next" reads as 1.
        std::int64_t next;
        std::vector<std::string> transactions;
    };
    // Well-formed JSON with a hundred nested arrays, refused for its depth alone. The string must
    // outlive the table, which keeps only a pointer to its characters.
    const std::string deep = "{\"open\":" + std::string(100, '[') + std::string(100, ']') + "}";
    const Case cases[] = {
        {R"({"next":4,"open":[{"product":"5k_dc","transaction":"T3"}]})", true, 4, {"T3"}},
        {R"({"open":[{"product":5},{"product":"18k_dc"},{"transaction":"T2"},7,)"
         R"({"product":"5k_dc","transaction":"T9"}]})",
         true,
         1,
         {"T9"}},
        {R"({"next":-3,"open":{}})", true, 1, {}},
        {R"({"next":"many"})", true, 1, {}},
        {"{}", true, 1, {}},
        {"", false, 0, {}},
        {"{not json", false, 0, {}},
        {"[1,2]", false, 0, {}},
        {deep.c_str(), false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto memory = LocalStore::ParseMemory(c.text);
        ASSERT_EQ(memory.has_value(), c.parses);
        // A refused text has no memory to look into, so the remaining checks would dereference an
        // empty optional.
        if (!memory) continue;
        EXPECT_EQ(memory->next, c.next);
        std::vector<std::string> transactions;
        for (const auto& o : memory->open)
            transactions.push_back(o.transactionId);
        EXPECT_EQ(transactions, c.transactions);
    }
}

// A pipe would stall the start for ever and a link to /dev/zero read until memory ran out: both are
// refused at once, said in the log, and replaced by the next write.
TEST_F(LocalStoreTest, APipeOrEndlessLinkAsTheFileIsIgnoredAndReplaced) {
    const std::string path = folder.File(LocalStore::FileName);
    for (const char* planted : {"pipe", "/dev/zero"}) {
        SCOPED_TRACE(planted);
        // Clears what the previous round wrote, because mkfifo and symlink both fail if the path
        // already exists.
        Files::Delete(path);
        if (std::string(planted) == "pipe")
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else
            ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
        std::vector<std::string> warnings;
        Log::SetStderrEnabled(false);
        // The lambda holds warnings by reference, so the sink has to be removed before that vector
        // goes out of scope. It copies each message, since a view need not outlive the call.
        const int sink = Log::AddSink([&](LogLevel level, std::string_view m) {
            if (level == LogLevel::Warning) warnings.emplace_back(m);
        });
        auto store = Open();
        Log::RemoveSink(sink);
        Log::SetStderrEnabled(true);
        EXPECT_TRUE(store->UnconfirmedProductIds().empty());
        // Opening alone must give exactly one warning, as the sink was removed straight after it.
        EXPECT_EQ(warnings,
                  std::vector<std::string>{"[Store] " + path + " is not a regular file; ignored it"});
        // Delivering writes the file at once, with no connection and no step of the world.
        store->Deliver("5k_dc");
        EXPECT_TRUE(Files::Exists(path)) << "written as a file of its own";
        EXPECT_EQ(Open()->UnconfirmedProductIds(), std::vector<std::string>{"5k_dc"});
    }
}

// The memory is replaced whole or not at all: a write that cannot finish leaves the last one intact.
TEST_F(LocalStoreTest, AWriteThatCannotFinishKeepsThePreviousMemory) {
    Open()->Deliver("5k_dc");
    // A folder where the temporary file would go makes every later write fail before the rename.
    std::filesystem::create_directory(folder.File(std::string(LocalStore::FileName) + ".tmp"));
    Log::SetStderrEnabled(false);
    // This instance has already loaded 5k_dc, so what is at stake in its failed write is the old
    // entry as well as the new one.
    Open()->Deliver("18k_dc");
    Log::SetStderrEnabled(true);
    EXPECT_EQ(Open()->UnconfirmedProductIds(), std::vector<std::string>{"5k_dc"});
}

} // namespace
