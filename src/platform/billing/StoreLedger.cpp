/*
 * Turns the billing ledger into JSON text and back, and keeps it in a file. Save goes through
 * Write, which stores enum values under fixed names; Load goes through Read, which checks format
 * and version and then builds the entries one by one with the helper functions. The helpers report
 * bad data by throwing FormatException, and the place where it is caught decides the cost: inside
 * an array one entry is dropped, outside it the whole text is refused. The remaining methods work
 * on the two vectors in memory, and their changes reach the file only through Save.
 */
#include "platform/billing/StoreLedger.h"

#include "platform/engine/Debug.h"
#include "platform/files/DurableFiles.h"

#include "framework/core/Exceptions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Corvella::Billing {

namespace {

// Read compares this text and the version below for equality. Changing either makes Read refuse
// the files already on disk, and Load then moves them aside and starts with an empty ledger.
constexpr const char* LedgerFormat = "tillora-billing-ledger";
constexpr int LedgerVersion = 1;

// These names are the stored form of a state and must match the ones StateOf accepts. A name
// changed on one side only makes Read skip the entries that carry it.
const char* StateName(LedgerState state) {
    switch (state) {
    case LedgerState::Deferred:
        return "deferred";
    case LedgerState::Open:
        return "open";
    case LedgerState::Finished:
        return "finished";
    }
    return "open";
}

// The counterpart of TypeOf, under the same rule: both must know the same names. They are lower
// case and separate from the names ToString gives.
const char* TypeName(ProductType type) {
    switch (type) {
    case ProductType::Consumable:
        return "consumable";
    case ProductType::NonConsumable:
        return "nonconsumable";
    case ProductType::Subscription:
        return "subscription";
    }
    return "consumable";
}

// The text member `key` of an object; FormatException when it is missing or not text.
std::string TextOf(const nlohmann::json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_string()) {
        throw FormatException(std::string("A ledger entry has no text \"") + key + "\"");
    }
    return found->get<std::string>();
}

// The integer member `key` (0 when missing); FormatException when it is not a 64-bit integer.
std::int64_t IntegerOf(const nlohmann::json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        return 0;
    }
    // The JSON library keeps a parsed non-negative number as unsigned, so one above INT64_MAX
    // would come out negative from the conversion below: 9223372036854775808 is refused here,
    // 9223372036854775807 passes. A fraction such as 1.0 and an explicit null are refused too;
    // only an absent key counts as 0.
    if (!found->is_number_integer() ||
        (found->is_number_unsigned() && found->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))) {
        throw FormatException(std::string("A ledger entry's \"") + key + "\" is not an integer");
    }
    return found->get<std::int64_t>();
}

LedgerState StateOf(const std::string& text) {
    if (text == "deferred") {
        return LedgerState::Deferred;
    }
    if (text == "open") {
        return LedgerState::Open;
    }
    if (text == "finished") {
        return LedgerState::Finished;
    }
    throw FormatException("A ledger transaction has the unknown state \"" + text + "\"");
}

ProductType TypeOf(const std::string& text) {
    if (text == "consumable") {
        return ProductType::Consumable;
    }
    if (text == "nonconsumable") {
        return ProductType::NonConsumable;
    }
    if (text == "subscription") {
        return ProductType::Subscription;
    }
    throw FormatException("A ledger transaction has the unknown type \"" + text + "\"");
}

LedgerTransaction ReadTransaction(const nlohmann::json& entry) {
    if (!entry.is_object()) {
        throw FormatException("A ledger transaction is not an object");
    }
    LedgerTransaction transaction;
    transaction.Id = TextOf(entry, "id");
    transaction.ProductId = TextOf(entry, "product");
    // TextOf accepts empty text, so emptiness needs its own check. The id is what Find searches
    // by, and Read relies on it to detect duplicates.
    if (transaction.Id.empty() || transaction.ProductId.empty()) {
        throw FormatException("A ledger transaction has no id or no product");
    }
    transaction.Type = TypeOf(TextOf(entry, "type"));
    transaction.State = StateOf(TextOf(entry, "state"));
    transaction.Time = IntegerOf(entry, "time");
    transaction.ClearsAt = IntegerOf(entry, "clears");
    return transaction;
}

LedgerSubscription ReadSubscription(const nlohmann::json& entry) {
    if (!entry.is_object()) {
        throw FormatException("A ledger subscription is not an object");
    }
    LedgerSubscription subscription;
    subscription.ProductId = TextOf(entry, "product");
    subscription.TransactionId = TextOf(entry, "transaction");
    subscription.ExpiresAt = IntegerOf(entry, "expires");
    subscription.Receipt = TextOf(entry, "receipt");
    // Only the product has to be non-empty, as SubscriptionOf searches by it. The transaction and
    // receipt must be present as text but may be empty.
    if (subscription.ProductId.empty()) {
        throw FormatException("A ledger subscription has no product");
    }
    return subscription;
}

// The array member `key` (none when missing); FormatException for anything but an array.
const nlohmann::json* ArrayOf(const nlohmann::json& root, const char* key) {
    const auto found = root.find(key);
    // Here null counts as missing, unlike in TextOf and IntegerOf, which refuse it.
    if (found == root.end() || found->is_null()) {
        return nullptr;
    }
    if (!found->is_array()) {
        throw FormatException(std::string("The ledger's \"") + key + "\" is not an array");
    }
    // The pointer refers into `root`, so it is valid only while that JSON value lives unchanged.
    return &*found;
}

} // namespace

// Counted anew from the states at each call. With one deferred, two open and three finished
// transactions the result is 5.
std::size_t StoreLedger::Charges() const {
    return static_cast<std::size_t>(std::count_if(Transactions.begin(), Transactions.end(), [](const auto& t) {
        return t.State == LedgerState::Open || t.State == LedgerState::Finished;
    }));
}

std::string StoreLedger::TakeId() {
    // The number is used first and raised afterwards: prefix "a" with NextId 7 gives "a-7" and
    // leaves 8. The raised counter has to be saved with the ledger, or a later load hands out the
    // same id again.
    return IdPrefix + "-" + std::to_string(NextId++);
}

// The pointer leads into Transactions, so the caller can change the entry in place. Adding or
// removing transactions can invalidate it. Ids are compared exactly.
LedgerTransaction* StoreLedger::Find(std::string_view transactionId) {
    const auto found = std::find_if(Transactions.begin(), Transactions.end(),
                                    [&](const LedgerTransaction& t) { return t.Id == transactionId; });
    return found == Transactions.end() ? nullptr : &*found;
}

const LedgerSubscription* StoreLedger::SubscriptionOf(std::string_view productId) const {
    // Searches from the back because newer records are appended and older ones of the same product
    // may remain. With records for A, B and A again, asking for A gives the third. The pointer is
    // subject to changes of the vector, as in Find.
    const auto found = std::find_if(Subscriptions.rbegin(), Subscriptions.rend(),
                                    [&](const LedgerSubscription& s) { return s.ProductId == productId; });
    return found == Subscriptions.rend() ? nullptr : &*found;
}

std::string StoreLedger::Write() const {
    nlohmann::json transactions = nlohmann::json::array();
    for (const LedgerTransaction& t : Transactions) {
        transactions.push_back({{"id", t.Id},
                                {"product", t.ProductId},
                                {"type", TypeName(t.Type)},
                                {"state", StateName(t.State)},
                                {"time", t.Time},
                                {"clears", t.ClearsAt}});
    }
    nlohmann::json subscriptions = nlohmann::json::array();
    for (const LedgerSubscription& s : Subscriptions) {
        subscriptions.push_back({{"product", s.ProductId},
                                 {"transaction", s.TransactionId},
                                 {"expires", s.ExpiresAt},
                                 {"receipt", s.Receipt}});
    }
    const nlohmann::json root{{"format", LedgerFormat},       {"version", LedgerVersion},
                              {"prefix", IdPrefix},           {"next", NextId},
                              {"transactions", transactions}, {"subscriptions", subscriptions}};
    // One tab per level keeps the file readable. With `replace`, bytes that are not valid UTF-8
    // are written as the replacement character; the default handling would throw and the ledger
    // could not be written at all.
    return root.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
}

StoreLedger::ReadResult StoreLedger::Read(std::string_view text) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw FormatException(std::string("The ledger is not JSON: ") + error.what());
    }
    // The order of the tests matters: `contains` comes before the lookup, so a missing key is
    // refused and not added to `root` as null.
    if (!root.is_object() || !root.contains("format") || root["format"] != LedgerFormat) {
        throw FormatException("The text is not a billing ledger");
    }
    if (!root.contains("version") || root["version"] != LedgerVersion) {
        throw FormatException("The billing ledger has an unknown version");
    }
    ReadResult result;
    result.Ledger.IdPrefix = TextOf(root, "prefix");
    result.Ledger.NextId = IntegerOf(root, "next");
    // ArrayOf is called outside the inner try, so a "transactions" member that is no array fails
    // the whole text instead of counting as one skipped entry.
    if (const nlohmann::json* transactions = ArrayOf(root, "transactions")) {
        for (const nlohmann::json& entry : *transactions) {
            try {
                LedgerTransaction transaction = ReadTransaction(entry);
                // The first entry with an id wins. The exception is caught a few lines below, so a
                // repeated one is counted in Skipped like an unreadable one.
                if (result.Ledger.Find(transaction.Id) != nullptr) {
                    throw FormatException("A ledger transaction id is there twice");
                }
                result.Ledger.Transactions.push_back(std::move(transaction));
            } catch (const FormatException&) {
                ++result.Skipped;
            }
        }
    }
    if (const nlohmann::json* subscriptions = ArrayOf(root, "subscriptions")) {
        for (const nlohmann::json& entry : *subscriptions) {
            try {
                // Several records for one product are all kept. Their order in the array is
                // preserved, which SubscriptionOf depends on to find the latest.
                result.Ledger.Subscriptions.push_back(ReadSubscription(entry));
            } catch (const FormatException&) {
                ++result.Skipped;
            }
        }
    }
    return result;
}

StoreLedger StoreLedger::Load(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return StoreLedger{};
    }
    std::string reason;
    try {
        // The stream lives inside the try block, so it is closed before the handler runs and the
        // file is renamed; some systems refuse to rename an open file.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            throw IOException("The billing ledger cannot be opened");
        }
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ReadResult read = Read(text);
        if (read.Skipped > 0) {
            Engine::Debug::LogWarning("The billing ledger '" + path.string() + "': " + std::to_string(read.Skipped) +
                                      " entries could not be read and were skipped.");
        }
        // The ledger is a member of `read`, so without std::move it would be copied.
        return std::move(read.Ledger);
    } catch (const std::exception& failure) {
        // The text is copied because the exception is gone once the handler ends, and the message
        // is needed after the rename.
        reason = failure.what();
    }
    std::filesystem::path aside = path;
    // Appends to the whole name without a separator, giving "billing_ledger.json.corrupt" for the
    // usual file name.
    aside += ".corrupt";
    // The error code form does not throw on a failed rename. Loading still ends with an empty
    // ledger, and the message below then leaves out that the file was kept.
    std::filesystem::rename(path, aside, error);
    Engine::Debug::LogError("The billing ledger '" + path.string() + "' could not be read (" + reason +
                            "); the store starts with an empty ledger" +
                            (error ? std::string() : "; the file was kept as '" + aside.string() + "'") + ".");
    return StoreLedger{};
}

void StoreLedger::Save(const std::filesystem::path& path) const {
    DurableFiles::WriteAllBytes(path, Write());
}

} // namespace Corvella::Billing
