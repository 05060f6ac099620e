#pragma once

// What a purchase left behind in a session: the billing stand-in's ledger file (the ids it charged, open or
// finished, and how many stay open) and the save's payment history.

#include "SessionScreens.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Corvella::App::Testing {

struct StoreCharges {
    std::vector<std::string> charged;
    int open = 0;
};

inline StoreCharges ReadStoreCharges(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Json::JsonValue ledger = Json::JsonValue::parse(text, nullptr, false);
    StoreCharges charges;
    if (!ledger.is_object() || !ledger["transactions"].is_array()) {
        return charges;
    }
    for (const auto& transaction : ledger["transactions"]) {
        const std::string state = transaction.value("state", std::string());
        if (state == "open" || state == "finished") {
            charges.charged.push_back(transaction.value("id", std::string()));
        }
        charges.open += state == "open" ? 1 : 0;
    }
    return charges;
}

// How many times the save's payment history names the transaction `id`.
inline int SavedPaymentsOf(const Json::JsonValue& save, const std::string& id) {
    const Json::JsonValue& payments = save["player"]["payments"];
    const std::string text = payments.is_string() ? payments.get<std::string>() : payments.dump();
    int count = 0;
    for (std::size_t at = text.find(id); !id.empty() && at != std::string::npos; at = text.find(id, at + id.size())) {
        ++count;
    }
    return count;
}

// Where a session kills the game during a purchase: the billing stand-in's interrupted charge, then each step of
// the purchase manager (--kill-at-purchase-step: 3 delivered, 4 granted, 5 saved, 6 the pending purchase gone, 7 the
// store answered), with whether the grant had reached the save before the kill.
struct PurchaseKill {
    const char* name;
    std::vector<std::string> arguments;
    bool saved;
};

inline const std::vector<PurchaseKill>& PurchaseKills() {
    static const std::vector<PurchaseKill> kills{
        {"charged, killed before the delivery", {"--billing", "interrupt"}, false},
        {"delivered, killed before the grant", {"--billing", "buy", "--kill-at-purchase-step", "3"}, false},
        {"granted, killed before the save", {"--billing", "buy", "--kill-at-purchase-step", "4"}, false},
        {"saved, killed before the pending purchase goes", {"--billing", "buy", "--kill-at-purchase-step", "5"}, true},
        {"pending purchase gone, killed before the store's answer",
         {"--billing", "buy", "--kill-at-purchase-step", "6"},
         true},
        {"store answered, killed before the completion", {"--billing", "buy", "--kill-at-purchase-step", "7"}, true},
    };
    return kills;
}

} // namespace Corvella::App::Testing
