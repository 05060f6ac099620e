// The billing stand-in's ledger file and its scripted answers: what is written reads back the same, a damaged
// entry costs only itself, a file that is no ledger is moved aside, and the answers' words.

#include "platform/billing/BillingAnswers.h"
#include "platform/billing/StoreLedger.h"

#include "support/ScratchFolder.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Billing {
namespace {

// One transaction in each state and of each type, so that a round trip covers them all. NextId is
// one past the highest id used. The deferred entry clears 30 s after its time (1710072020 + 30),
// and the subscription ends 604,800 s, seven days, after its purchase at 1710072010.
StoreLedger Sample() {
    StoreLedger ledger;
    ledger.IdPrefix = "SI1710072000";
    ledger.NextId = 4;
    ledger.Transactions = {
        {.Id = "SI1710072000-1",
         .ProductId = "com.pellimoremp.5",
         .Type = ProductType::Consumable,
         .State = LedgerState::Finished,
         .Time = 1710072000,
         .ClearsAt = 0},
        {.Id = "SI1710072000-2",
         .ProductId = "com.pellimorevipsub.w5",
         .Type = ProductType::Subscription,
         .State = LedgerState::Open,
         .Time = 1710072010,
         .ClearsAt = 0},
        {.Id = "SI1710072000-3",
         .ProductId = "com.pellimoremp.5",
         .Type = ProductType::NonConsumable,
         .State = LedgerState::Deferred,
         .Time = 1710072020,
         .ClearsAt = 1710072050},
    };
    ledger.Subscriptions = {{.ProductId = "com.pellimorevipsub.w5",
                             .TransactionId = "SI1710072000-2",
                             .ExpiresAt = 1710676810,
                             .Receipt = "{\"TransactionID\":\"SI1710072000-2\"}"}};
    return ledger;
}

TEST(StoreLedger, WhatIsWrittenReadsBackTheSameAndCountsItsCharges) {
    const StoreLedger ledger = Sample();
    // Through text alone first; Save and Load below repeat it through a file. Skipped must be 0,
    // since a dropped entry would otherwise show only as an unequal ledger.
    const StoreLedger::ReadResult read = StoreLedger::Read(ledger.Write());
    EXPECT_EQ(read.Skipped, 0u);
    EXPECT_EQ(read.Ledger, ledger);
    EXPECT_EQ(ledger.Charges(), 2u) << "open and finished; the deferred one is not charged yet";

    Corvella::Testing::ScratchFolder folder;
    ledger.Save(folder / StoreLedger::FileName);
    EXPECT_EQ(StoreLedger::Load(folder / StoreLedger::FileName), ledger);
    EXPECT_EQ(Corvella::Testing::FileNames(folder.Path()), std::vector<std::string>{StoreLedger::FileName})
        << "no temporary file left";
    EXPECT_EQ(StoreLedger::Load(folder / "missing.json"), StoreLedger{}) << "no file: an empty ledger";

    // Taking an id changes the ledger, so a copy is used. The id is the prefix, a dash and the
    // next number: 4, then 5.
    StoreLedger next = ledger;
    EXPECT_EQ(next.TakeId(), "SI1710072000-4");
    EXPECT_EQ(next.TakeId(), "SI1710072000-5");
    EXPECT_EQ(next.SubscriptionOf("com.pellimorevipsub.w5")->TransactionId, "SI1710072000-2");
    EXPECT_EQ(next.SubscriptionOf("com.pellimoremp.5"), nullptr);
}

TEST(StoreLedger, AnEntryThatCannotBeReadIsSkippedOnItsOwn) {
    // Only the first transaction and the first subscription are kept. Eight transactions are
    // skipped: a repeated id, an unknown type, an unknown state, an empty id, a time that is text,
    // a time beyond the signed 64-bit range, a number and a null. Two subscriptions go as well,
    // one with an empty product and one that is a string: 8 + 2 = 10.
    const std::string text = R"({"format":"tillora-billing-ledger","version":1,"prefix":"P","next":3,"transactions":[
        {"id":"P-1","product":"a","type":"consumable","state":"open","time":1},
        {"id":"P-1","product":"b","type":"consumable","state":"open"},
        {"id":"P-2","product":"a","type":"gift","state":"open"},
        {"id":"P-3","product":"a","type":"consumable","state":"lost"},
        {"id":"","product":"a","type":"consumable","state":"open"},
        {"id":"P-4","product":"a","type":"consumable","state":"open","time":"soon"},
        {"id":"P-5","product":"a","type":"consumable","state":"open","time":18446744073709551615},
        7, null],
      "subscriptions":[{"product":"s","transaction":"P-1","expires":5,"receipt":""},{"product":""},"x"]})";
    const StoreLedger::ReadResult read = StoreLedger::Read(text);
    EXPECT_EQ(read.Skipped, 10u);
    ASSERT_EQ(read.Ledger.Transactions.size(), 1u);
    // Both entries named P-1 differ in product, so "a" shows that the first one was kept.
    EXPECT_EQ(read.Ledger.Transactions[0].ProductId, "a");
    ASSERT_EQ(read.Ledger.Subscriptions.size(), 1u);
    EXPECT_EQ(read.Ledger.Subscriptions[0].ExpiresAt, 5);
}

TEST(StoreLedger, TextThatIsNoLedgerIsRefusedAndItsFileMovedAside) {
    // Faults of the whole file, unlike the single entries above: no JSON object, another format,
    // another version, no prefix, or transactions that are not an array. Read throws for each,
    // while Load gives an empty ledger and keeps the bytes under a new name.
    for (const char* text : {"", "not json", "[]", R"({"format":"other","version":1})",
                             R"({"format":"tillora-billing-ledger","version":2,"prefix":"P"})",
                             R"({"format":"tillora-billing-ledger","version":1})",
                             R"({"format":"tillora-billing-ledger","version":1,"prefix":"P","transactions":{}})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(static_cast<void>(StoreLedger::Read(text)), FormatException);
        Corvella::Testing::ScratchFolder folder;
        Corvella::Testing::WriteBytes(folder / StoreLedger::FileName, text);
        EXPECT_EQ(StoreLedger::Load(folder / StoreLedger::FileName), StoreLedger{});
        EXPECT_EQ(Corvella::Testing::ReadBytes(folder / "billing_ledger.json.corrupt"), text) << "kept, not lost";
    }
}

TEST(BillingAnswers, EachWordIsOneAnswerAndAnythingElseIsRefusedByName) {
    // Spaces around a word and its case do not matter. Writing the answers back gives the plain
    // lower-case form, and a decline keeps its code only if it had one.
    const std::deque<BillingAnswer> answers = BillingAnswers::Parse(" buy, Cancel ,decline,decline:5,DEFER,interrupt,"
                                                                    "unavailable,unknown");
    std::vector<std::string> read;
    for (const BillingAnswer& answer : answers) {
        read.push_back(BillingAnswers::ToString(answer));
    }
    EXPECT_EQ(read, (std::vector<std::string>{"buy", "cancel", "decline", "decline:5", "defer", "interrupt",
                                              "unavailable", "unknown"}));
    // Blank text means no answers at all, but an empty item between or after commas is refused
    // below.
    EXPECT_TRUE(BillingAnswers::Parse("").empty());
    EXPECT_TRUE(BillingAnswers::Parse("  ").empty());
    // Only decline takes a code, and it must be a number that is not negative.
    for (const char* refused : {"buy,,cancel", "buy,", "pay", "decline:", "decline:x", "decline:-1", "buy:3"}) {
        SCOPED_TRACE(refused);
        try {
            static_cast<void>(BillingAnswers::Parse(refused));
            // Reached only when Parse did not throw. An exception of a type other than
            // ArgumentException passes the catch and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentException& error) {
            EXPECT_NE(std::string(error.what()).find("is not a billing answer (buy, cancel, decline"),
                      std::string::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace Corvella::Billing
