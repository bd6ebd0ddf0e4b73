#pragma once
// The app store's stand-in on the desktop: five listed products priced in the device culture's currency,
// purchases answered after a moment on game time, and the store's memory of purchases that the game has
// not confirmed yet, kept in "store-standin.json" in the data folder and reported again at every
// connection, as a real store does across runs.
//
// A mode tells it how to answer (for runs, --store; for scripts, "store MODE"; never stored). Deliver
// puts any purchase into the store's memory, as a purchase made on another device, one that arrives late
// or one of a product the game does not know.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/World.h"
#include "engine/services/DelayedCalls.h"
#include "engine/services/StoreService.h"

namespace engine {

class LocalStore : public StoreService, public FrameSystem, public std::enable_shared_from_this<LocalStore> {
public:
    enum class Mode {
        Ok,              // purchases go through
        Fail,            // purchases are declined, with a description
        Cancel,          // the player cancels every purchase
        Unavailable,     // the product named by the argument cannot be bought
        Late,            // purchases arrive after the argument's seconds
        FailInit,        // the connection is refused
        FailInitMessage, // ... with a message
        NoInit,          // the connection never answers
        Manual,          // the connection waits for FinishInit
    };
    // "ok", "fail", "cancel", "unavailable ID", "late SECONDS", "fail-init", "fail-init-message",
    // "no-init", "manual"; anything else fails with the reason.
    static Result<Mode> ParseMode(const std::string& word, const std::string& argument);
    static const char* ModeWords();

    static constexpr double PurchaseDelay = 0.5;
    static constexpr const char* FileName = "store-standin.json";

    // What the store remembers across runs, as kept in its file.
    struct OpenPurchase {
        std::string productId;
        std::string transactionId;
        template <class V> void Visit(V& v) {
            v("product", productId);
            v("transaction", transactionId);
        }
    };
    struct Memory {
        std::int64_t next = 1; // the number of the next transaction id
        std::vector<OpenPurchase> open;
        template <class V> void Visit(V& v) {
            v("next", next);
            v("open", open);
        }
    };
    // The text of the store's file read back; none for a text that is no such record (a damaged file is
    // a store that remembers nothing). Entries without a product or a transaction are dropped.
    static std::optional<Memory> ParseMemory(std::string_view text);

    // `folder` empty: the store forgets everything when the process ends.
    LocalStore(World& world, std::string folder);
    ~LocalStore() override;

    void SetMode(Mode mode, const std::string& argument = "");
    Mode GetMode() const { return mode_; }
    // ISO 4217 code of every price; by default the device culture's region's currency, else USD.
    void SetCurrency(const std::string& isoCode);
    const std::string& Currency() const { return currency_; }

    void Initialize(ServiceListener<IStoreListener> listener,
                    const std::vector<ProductDefinition>& products) override;
    void OnInput() override;

    // Adds a purchase of `productId` to the store's memory: reported now when connected, else at the next
    // connection.
    void Deliver(const std::string& productId);
    void FinishInit();
    bool Connected() const { return connected_; }
    // Purchases the game has not confirmed, oldest first.
    std::vector<std::string> UnconfirmedProductIds() const;

private:
    class Controller;
    using Open = OpenPurchase;

    std::shared_ptr<const Product> Find(const std::string& id) const;
    std::shared_ptr<const Product> ProductFor(const std::string& id) const;
    void StartPurchase(const std::shared_ptr<const Product>& product);
    void Report(const Open& open);
    void Confirm(const std::string& transactionId);
    void Connect();
    void Load();
    void Store() const;

    World& world_;
    std::string path_;
    Mode mode_ = Mode::Ok;
    std::string argument_;
    std::string currency_;
    bool connected_ = false;
    ServiceListener<IStoreListener> listener_;
    std::vector<std::shared_ptr<const Product>> products_;
    std::vector<Open> open_;
    std::vector<std::string> inFlight_; // product ids bought and not answered yet
    std::int64_t nextTransaction_ = 1;
    DelayedCalls later_;
    std::shared_ptr<Controller> controller_;
};

} // namespace engine
