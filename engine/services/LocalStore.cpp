/*
 * Answers the game's store calls on the desktop and remembers purchases until the game confirms
 * them. Initialize matches the game's products against a fixed listing, and Connect hands the
 * listener a controller through which purchases are started. A purchase waits in inFlight_, moves
 * to open_ when Deliver gives it a transaction id, and leaves when ProcessPurchase answers
 * Complete or the controller confirms it. Changes to open_ are written to disk, and the
 * constructor reads them back. Listener callbacks are posted, so they run after the call that
 * caused them. Delayed purchases advance only while OnInput is being called.
 */
#include "engine/services/LocalStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>

#include "engine/core/Time.h"
#include "engine/data/JsonRecord.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/text/Culture.h"

namespace engine {

namespace {

// A real store's transaction ids are unique for good; the game keeps the ids it credited in the save, so a
// store file that was lost (its counter starts again) must not hand out an id the save already holds.
std::string UniqueSuffix() {
    // Seeded once per process, so later calls continue one random sequence.
    static std::mt19937_64 random{std::random_device{}()};
    // Sixteen hexadecimal digits for the 64-bit value and one byte for the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random()));
    return text;
}

// The store's own listing of the game's products: what a developer sets up in the store's console.
struct Listing {
    const char* id;
    std::int64_t priceMicros;
};
// Prices are in millionths of a currency unit: 2990000 is 2.99. The same number is used for every
// currency, without conversion.
constexpr Listing StoreListing[] = {
    {"5k_dc", 990000}, {"18k_dc", 2990000}, {"40k_dc", 5990000}, {"100k_dc", 12990000}, {"230k_dc", 25000000},
};

// Checks only the shape, three capitals from A to Z, not whether such a currency exists. "EUR"
// passes; "eur" and an empty string do not.
bool IsIsoCode(const std::string& s) {
    return s.size() == 3 && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

} // namespace

// What the game holds on to: it outlives the store's frame hooks, so it reaches the store weakly.
class LocalStore::Controller : public IStoreController {
public:
    // A strong pointer here would form a cycle, since the store itself owns its controller. Once
    // the store is gone, ProductById returns null and the other two calls do nothing.
    explicit Controller(std::weak_ptr<LocalStore> store) : store_(std::move(store)) {}
    std::shared_ptr<const Product> ProductById(const std::string& id) const override {
        auto s = store_.lock();
        return s ? s->Find(id) : nullptr;
    }
    void InitiatePurchase(const std::shared_ptr<const Product>& product) override {
        if (auto s = store_.lock()) s->StartPurchase(product);
    }
    void ConfirmPendingPurchase(const Purchase& purchase) override {
        if (auto s = store_.lock()) s->Confirm(purchase.transactionId);
    }

private:
    std::weak_ptr<LocalStore> store_;
};

// Finds the word in a table, then checks that an argument is present exactly when the mode needs
// one. SetMode does not repeat these checks, so text from outside should pass through here first.
Result<LocalStore::Mode> LocalStore::ParseMode(const std::string& word, const std::string& argument) {
    struct Word {
        const char* word;
        Mode mode;
        bool needsArgument;
    };
    // ModeWords repeats this list by hand for the error text, so a new mode has to be added in
    // both places.
    static constexpr Word Words[] = {
        {"ok", Mode::Ok, false},
        {"fail", Mode::Fail, false},
        {"cancel", Mode::Cancel, false},
        {"unavailable", Mode::Unavailable, true},
        {"late", Mode::Late, true},
        {"fail-init", Mode::FailInit, false},
        {"fail-init-message", Mode::FailInitMessage, false},
        {"no-init", Mode::NoInit, false},
        {"manual", Mode::Manual, false},
    };
    for (const Word& w : Words) {
        if (word != w.word) continue;
        if (w.needsArgument && argument.empty()) {
            return Fail(std::string("the store mode '") + w.word + "' needs " +
                        (w.mode == Mode::Late ? "seconds" : "a product id"));
        }
        if (!w.needsArgument && !argument.empty()) {
            return Fail(std::string("the store mode '") + w.word + "' takes no argument");
        }
        if (w.mode == Mode::Late) {
            double s = -1;
            auto [p, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), s);
            // The whole argument must be consumed: "2.5" is accepted, while "2s" stops at the s
            // and fails. from_chars also reads "nan", which the two range comparisons would let
            // through, hence the isfinite test.
            if (ec != std::errc() || p != argument.data() + argument.size() || !std::isfinite(s) || s < 0 ||
                s > 3600) {
                return Fail("'late' needs a number of seconds from 0 to 3600, not '" + argument + "'");
            }
        }
        return w.mode;
    }
    return Fail("unknown store mode '" + word + "' (" + ModeWords() + ")");
}

const char* LocalStore::ModeWords() {
    return "ok, fail, cancel, unavailable ID, late SECONDS, fail-init, fail-init-message, no-init or manual";
}

LocalStore::LocalStore(World& world, std::string folder)
    : world_(world), path_(folder.empty() ? "" : Files::Combine(folder, FileName)) {
    // A culture without a region, or with a currency code of another shape, falls back to USD.
    const auto region = Culture::RegionFor(Culture::Current().Name());
    currency_ = region && IsIsoCode(region->isoCurrencyCode) ? region->isoCurrencyCode : "USD";
    // The remembered purchases are in place before the world can call this system.
    Load();
    world_.AddSystem(this);
}

LocalStore::~LocalStore() {
    world_.RemoveSystem(this);
}

void LocalStore::SetMode(Mode mode, const std::string& argument) {
    mode_ = mode;
    argument_ = argument;
}

// Changes the code only; the amounts stay, so 4.99 USD becomes 4.99 EUR. Products are shared with
// the game as const, so each is copied and replaced. A pointer the game already holds keeps
// showing the old currency until it asks for the product again.
void LocalStore::SetCurrency(const std::string& isoCode) {
    currency_ = isoCode;
    std::vector<std::shared_ptr<const Product>> repriced;
    for (const auto& p : products_) {
        auto copy = std::make_shared<Product>(*p);
        copy->metadata.isoCurrencyCode = isoCode;
        repriced.push_back(copy);
    }
    products_ = std::move(repriced);
}

std::shared_ptr<const Product> LocalStore::Find(const std::string& id) const {
    for (const auto& p : products_) {
        if (p->definition.id == id) return p;
    }
    return nullptr;
}

// A purchase names its product even when the store no longer lists it (or never did).
std::shared_ptr<const Product> LocalStore::ProductFor(const std::string& id) const {
    // For an unlisted id, a bare product is made that has no price and cannot be bought. Passing
    // it back to StartPurchase ends in ProductUnavailable.
    if (auto p = Find(id)) return p;
    auto made = std::make_shared<Product>();
    made->definition.id = id;
    made->availableToPurchase = false;
    made->hasMetadata = false;
    return made;
}

void LocalStore::Initialize(ServiceListener<IStoreListener> listener,
                            const std::vector<ProductDefinition>& products) {
    // The listener and products are set before the mode is looked at, so in the modes that return
    // without an answer a later FinishInit still has everything it needs.
    listener_ = listener;
    products_.clear();
    for (const ProductDefinition& d : products) {
        const auto listed = std::find_if(std::begin(StoreListing), std::end(StoreListing),
                                         [&](const Listing& l) { return d.id == l.id; });
        if (listed == std::end(StoreListing)) continue; // not set up in the store
        auto p = std::make_shared<Product>();
        p->definition = d;
        p->metadata = {listed->priceMicros, currency_};
        products_.push_back(p);
    }
    switch (mode_) {
    case Mode::NoInit:
    case Mode::Manual:
        return;
    case Mode::FailInit:
        listener_.Post([](IStoreListener& l) {
            l.OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        });
        return;
    case Mode::FailInitMessage:
        listener_.Post([](IStoreListener& l) {
            l.OnInitializeFailed(InitializationFailureReason::AppNotKnown, "the stand-in was told to refuse");
        });
        return;
    // The remaining modes differ only in how purchases are answered, so they all connect normally.
    default:
        Connect();
    }
}

void LocalStore::FinishInit() {
    Connect();
}

void LocalStore::Connect() {
    // One controller serves every connection, so one the game kept from earlier stays usable.
    // weak_from_this needs the store to be owned by a shared_ptr; otherwise the controller would
    // never reach it.
    if (!controller_) controller_ = std::make_shared<Controller>(weak_from_this());
    auto controller = controller_;
    std::weak_ptr<LocalStore> weak = weak_from_this();
    listener_.Post([controller, weak](IStoreListener& l) {
        l.OnInitialized(controller);
        // As stores do: the purchases still open come right after the connection.
        auto self = weak.lock();
        // The game may have dropped the store while handling OnInitialized.
        if (!self) return;
        // Set here rather than when posting: a purchase delivered in between is only stored, and
        // the loop below then reports it once instead of twice.
        self->connected_ = true;
        for (const Open& open : std::vector<Open>(self->open_))
            self->Report(open);
    });
}

// Runs the checks in a fixed order, and the first that applies decides the answer: already
// pending, unavailable, cancelled, declined. Only a purchase that passes them all is scheduled. A
// null product is ignored without any callback.
void LocalStore::StartPurchase(const std::shared_ptr<const Product>& product) {
    if (!product) return;
    const std::string id = product->definition.id;
    auto fail = [&](PurchaseFailureReason reason) {
        // The posted callback holds its own shared pointer, so the raw pointer given to the
        // listener stays valid during the call.
        listener_.Post([product, reason](IStoreListener& l) { l.OnPurchaseFailed(product.get(), reason); });
    };
    // A product is pending both while its delayed answer is awaited and while its delivered
    // purchase is unconfirmed. Without the inFlight_ part, two quick taps would buy it twice.
    const bool open =
        std::any_of(open_.begin(), open_.end(), [&](const Open& o) { return o.productId == id; }) ||
        std::find(inFlight_.begin(), inFlight_.end(), id) != inFlight_.end();
    if (open) return fail(PurchaseFailureReason::ExistingPurchasePending);
    if (!Find(id) || !product->availableToPurchase || (mode_ == Mode::Unavailable && argument_ == id))
        return fail(PurchaseFailureReason::ProductUnavailable);
    if (mode_ == Mode::Cancel) return fail(PurchaseFailureReason::UserCancelled);
    if (mode_ == Mode::Fail) {
        listener_.Post([product](IStoreListener& l) {
            const PurchaseFailureDescription d{product->definition.id, PurchaseFailureReason::PaymentDeclined,
                                               "card refused"};
            l.OnPurchaseFailed(product.get(), &d);
        });
        return;
    }
    double delay = PurchaseDelay;
    // ParseMode has already vetted the number. If SetMode was given unreadable text instead, delay
    // keeps its default.
    if (mode_ == Mode::Late) std::from_chars(argument_.data(), argument_.data() + argument_.size(), delay);
    inFlight_.push_back(id);
    later_.After(delay, [this, id] {
        // Removed first, because from here on the entry Deliver adds to open_ marks the product as
        // pending.
        std::erase(inFlight_, id);
        Deliver(id);
    });
}

void LocalStore::Deliver(const std::string& productId) {
    // The counter orders the ids and the suffix keeps them apart if the counter restarts, giving
    // "T7-" and sixteen hex digits for the seventh. The product id is not checked against the
    // listing.
    const Open open{productId, "T" + std::to_string(nextTransaction_++) + "-" + UniqueSuffix()};
    open_.push_back(open);
    // Written before reporting, so a purchase the game hears of is already in the file if the
    // process dies, provided the write succeeded.
    Store();
    if (connected_) Report(open);
}

void LocalStore::Report(const Open& open) {
    const Purchase purchase{ProductFor(open.productId), open.transactionId};
    std::weak_ptr<LocalStore> weak = weak_from_this();
    listener_.Post([purchase, weak](IStoreListener& l) {
        // Pending leaves the entry in open_, where it blocks another purchase of the product and
        // is reported again at the next connection.
        const PurchaseProcessingResult result = l.ProcessPurchase(purchase);
        if (auto self = weak.lock(); self && result == PurchaseProcessingResult::Complete)
            self->Confirm(purchase.transactionId);
    });
}

void LocalStore::Confirm(const std::string& transactionId) {
    // An unknown or already confirmed id removes nothing, so the file is not rewritten.
    const auto before = open_.size();
    std::erase_if(open_, [&](const Open& o) { return o.transactionId == transactionId; });
    if (open_.size() != before) Store();
}

std::vector<std::string> LocalStore::UnconfirmedProductIds() const {
    std::vector<std::string> ids;
    // Deliver appends, so this order is oldest first. A product delivered twice appears twice.
    for (const Open& o : open_)
        ids.push_back(o.productId);
    return ids;
}

void LocalStore::OnInput() {
    later_.RunDue();
}

std::optional<LocalStore::Memory> LocalStore::ParseMemory(std::string_view text) {
    Memory memory;
    if (!FromJson(text, memory)) return std::nullopt;
    // A counter of zero or below is raised to 1, the number a new store starts with.
    memory.next = std::max<std::int64_t>(1, memory.next);
    std::erase_if(memory.open,
                  [](const OpenPurchase& o) { return o.productId.empty() || o.transactionId.empty(); });
    return memory;
}

void LocalStore::Load() {
    if (path_.empty()) return;
    std::string text;
    const ReadStatus status = Files::ReadDataFile(path_, text);
    // No file is the normal state before the first purchase, so nothing is logged.
    if (status == ReadStatus::Missing) return;
    if (status != ReadStatus::Read) {
        // The next purchase writes the file anew in its place.
        Log::Warning("[Store] " + path_ + " " + Files::Describe(status) + "; ignored it");
        return;
    }
    // Text that does not parse leaves the empty list and the counter at 1.
    if (auto memory = ParseMemory(text)) {
        nextTransaction_ = memory->next;
        open_ = std::move(memory->open);
    }
}

// Through a synced temporary file renamed over the old one, so a kill mid-write leaves the old memory
// whole rather than an empty file that forgets an unconfirmed purchase.
void LocalStore::Store() const {
    if (path_.empty()) return;
    const std::string tempPath = path_ + ".tmp";
    const std::string text = ToJson(Memory{nextTransaction_, open_});
    // The rename is tried only after a complete write. If either step fails, the temporary file is
    // removed and the purchases stay in memory, to be written with the next change.
    if (!Files::WriteAllText(tempPath, text) || !Files::Replace(tempPath, path_, "")) {
        Files::Delete(tempPath);
        Log::Warning("[Store] Could not write " + path_);
    }
}

} // namespace engine
