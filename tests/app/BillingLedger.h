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

} // namespace Corvella::App::Testing
