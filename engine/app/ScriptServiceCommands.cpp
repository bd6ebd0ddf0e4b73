/*
 * Checks and runs the script verbs that steer the ad and store services or search the log. Both
 * steps answer with a string, empty for success and a message otherwise. RunServiceCommand indexes
 * arguments and dereferences parsed modes without testing them, so a command must have passed
 * CheckServiceCommand first.
 */
#include "engine/app/ScriptServiceCommands.h"

#include <algorithm>
#include <memory>

#include "engine/services/LocalAdService.h"
#include "engine/services/LocalStore.h"

namespace engine {

namespace {

// Only the shape counts: "EUR" passes, "eur" and "EURO" do not, and the code is not looked up in a
// list.
bool IsIsoCode(const std::string& s) {
    return s.size() == 3 && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

} // namespace

bool IsServiceCommand(const std::string& verb) {
    return verb == "ads" || verb == "store" || verb == "expect-log";
}

std::string CheckServiceCommand(const ScriptCommand& c) {
    if (c.verb == "ads") {
        if (c.args.size() != 1) return "'ads' needs one mode";
        if (!LocalAdService::ParseMode(c.args[0]))
            return "'ads' needs " + std::string(LocalAdService::ModeWords()) + ", not '" + c.args[0] + "'";
        return "";
    }
    if (c.verb == "expect-log") return c.args.size() == 1 ? "" : "'expect-log' needs one text";
    // Whatever verb is left is taken for 'store', so IsServiceCommand has to be asked before this
    // function.
    if (c.args.empty() || c.args.size() > 2) return "'store' needs a mode and at most one argument";
    if (c.args[0] == "deliver")
        return c.args.size() == 2 && !c.args[1].empty() ? "" : "'store deliver' needs a product id";
    if (c.args[0] == "currency")
        return c.args.size() == 2 && IsIsoCode(c.args[1])
                   ? ""
                   : "'store currency' needs a three-letter code such as EUR";
    // Any other first word must be a mode: "late 3" is parsed as ("late", "3"), and a missing
    // argument as an empty one.
    return LocalStore::ParseMode(c.args[0], c.args.size() == 2 ? c.args[1] : "").Error();
}

std::string RunServiceCommand(const ScriptCommand& c, const std::vector<std::string>& logged) {
    if (c.verb == "expect-log") {
        // A case-sensitive substring search; with nothing logged yet it fails.
        const bool found = std::any_of(logged.begin(), logged.end(), [&](const std::string& line) {
            return line.find(c.args[0]) != std::string::npos;
        });
        return found ? "" : "no line logged contains \"" + c.args[0] + "\"";
    }
    if (c.verb == "ads") {
        auto ads = std::dynamic_pointer_cast<LocalAdService>(AdService::Get());
        if (!ads) return "the ad service is not the desktop stand-in";
        // The script's check has seen the word.
        ads->SetMode(*LocalAdService::ParseMode(c.args[0]));
        return "";
    }
    auto store = std::dynamic_pointer_cast<LocalStore>(StoreService::Get());
    if (!store) return "the store is not the desktop stand-in";
    if (c.args[0] == "deliver") {
        store->Deliver(c.args[1]);
    } else if (c.args[0] == "currency") {
        store->SetCurrency(c.args[1]);
    } else {
        // Keep this default the same as in the check, which vouches for the dereference below.
        const std::string argument = c.args.size() == 2 ? c.args[1] : "";
        store->SetMode(*LocalStore::ParseMode(c.args[0], argument), argument);
    }
    return "";
}

} // namespace engine
