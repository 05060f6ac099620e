#pragma once

// The billing stand-in's ledger: what its store has charged and what it still owes the game. Every
// transaction is deferred (the payment has not cleared: nothing is charged yet), open (charged, not yet
// confirmed by the game: delivered again at each start) or finished; subscriptions are kept with their expiry
// and receipt. The ledger is one JSON file, written whole and durably (DurableFiles) each time it changes,
// before the store answers.
//
// Reading outside text: a file that is not a ledger fails with FormatException; inside one, an entry that
// cannot be read is skipped on its own (Skipped counts them). What Write writes, Read reads back equal.

#include "platform/billing/StoreTypes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Billing {

enum class LedgerState : std::int32_t { Deferred = 0, Open = 1, Finished = 2 };

struct LedgerTransaction {
    std::string Id;
    std::string ProductId;
    ProductType Type = ProductType::Consumable;
    LedgerState State = LedgerState::Open;
    // Unix seconds of the charge (of the deferral while deferred).
    std::int64_t Time = 0;
    // While deferred: the Unix seconds at which the payment clears.
    std::int64_t ClearsAt = 0;

    bool operator==(const LedgerTransaction&) const = default;
};

struct LedgerSubscription {
    std::string ProductId;
    std::string TransactionId;
    std::int64_t ExpiresAt = 0;
    std::string Receipt;

    bool operator==(const LedgerSubscription&) const = default;
};

struct StoreLedger {
    static constexpr const char* FileName = "billing_ledger.json";

    // The start of every transaction id of this ledger, chosen when it was made, so that the ids of a ledger
    // made anew never repeat those of one that was lost.
    std::string IdPrefix;
    std::int64_t NextId = 1;
    std::vector<LedgerTransaction> Transactions;
    std::vector<LedgerSubscription> Subscriptions;

    bool operator==(const StoreLedger&) const = default;

    // The transactions charged: open and finished.
    std::size_t Charges() const;
    // A new transaction id ("<prefix>-<n>").
    std::string TakeId();
    LedgerTransaction* Find(std::string_view transactionId);
    // The subscription of the product (the latest one recorded), or null.
    const LedgerSubscription* SubscriptionOf(std::string_view productId) const;

    std::string Write() const;

    struct ReadResult;
    // FormatException for text that is not a ledger.
    static ReadResult Read(std::string_view text);
    // The file at `path`; an empty ledger when there is none. A file that cannot be read is moved aside to
    // "<file>.corrupt" with a console error, and the ledger starts empty.
    static StoreLedger Load(const std::filesystem::path& path);
    // Durably; IOException when the file could not be written (it is then unchanged).
    void Save(const std::filesystem::path& path) const;
};

struct StoreLedger::ReadResult {
    StoreLedger Ledger;
    std::size_t Skipped = 0;
};

} // namespace Corvella::Billing
