/*
 * Drives a transaction manager through begin, adding items, commit, rollback, disposal and reset,
 * and checks what its callbacks are told. The fixture joins the manager to a journal that turns
 * each callback into a line of text and to a recording logger whose warnings can be counted. Tests
 * act either on the manager by tag or on the transaction that Begin returned, and both views must
 * agree. Comparing the whole journal also proves that no extra callback was made.
 */
#include "features/framework/FeatureTransactionManager.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Features {
namespace {

// Lines hold the callback, the tag and, at an end, the item count, as in "commit Level 6". The
// funnel is kept for commits alone.
class CallbackJournal final : public IFeatureTransactionCallbacks {
public:
    void OnTransactionStart(const std::string& tag, const std::shared_ptr<const Funnel>&) override {
        calls.push_back("start " + tag);
    }
    void OnTransactionCommit(const std::string& tag, std::int32_t items,
                             const std::shared_ptr<const Funnel>& f) override {
        calls.push_back("commit " + tag + " " + std::to_string(items));
        funnels.push_back(f);
    }
    void OnTransactionRollback(const std::string& tag, std::int32_t items,
                               const std::shared_ptr<const Funnel>&) override {
        calls.push_back("rollback " + tag + " " + std::to_string(items));
    }
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<const Funnel>> funnels;
};

class FeatureTransactionTest : public ::testing::Test {
protected:
    FeatureTransactionTest() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace);
        factory_ = factory;
        logs = recorder;
        // The tests read this same journal, so the manager works on the fixture's object. The
        // journal is declared before the manager and is therefore destroyed after it.
        manager = std::make_unique<FeatureTransactionManager>(factory->CreateLogger("Tx"), journal);
    }
    std::size_t Warnings() const {
        std::size_t n = 0;
        for (const auto& e : logs->Entries()) {
            n += e.Level == Logging::LogLevel::Warning ? 1 : 0;
        }
        return n;
    }

    std::shared_ptr<Logging::LoggerFactory> factory_;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    CallbackJournal journal;
    std::unique_ptr<FeatureTransactionManager> manager;
    std::shared_ptr<const Funnel> funnel = Funnel::Create("level", "start", "Test");
};

// A second Begin for an open tag returns the same transaction, makes no second "start" line and
// ignores the new funnel. Adding to a tag without a transaction is refused with false, not an
// error.
TEST_F(FeatureTransactionTest, LifeCycleFromBeginToCommit) {
    auto first = manager->Begin("Level", funnel);
    auto again = manager->Begin("Level", Funnel::Create("other", "x", "y"));
    EXPECT_EQ(first, again);
    EXPECT_TRUE(manager->TryAddItems("Level", 3));
    EXPECT_TRUE(manager->TryAddItems("Level", 3));
    EXPECT_FALSE(manager->TryAddItems("Other", 1));
    EXPECT_EQ(manager->GetTransactionItems("Level"), 6);
    EXPECT_EQ(manager->ItemCount(), 6);
    EXPECT_EQ(first->ToString(), "FeatureTransaction(Tag=Level, State=Pending)");

    first->Commit();
    // Committing again is accepted quietly and adds no journal line, whereas a rollback after the
    // commit throws.
    first->Commit();
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"start Level", "commit Level 6"}));
    EXPECT_EQ(journal.funnels.at(0), funnel) << "the funnel stays the first one";
    EXPECT_EQ(manager->ItemCount(), 0);
    try {
        first->Rollback();
        FAIL() << "no error";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Invalid transaction Level state: Committed.");
    }
    first->Dispose();
    EXPECT_EQ(journal.calls.size(), 2U) << "disposing a committed transaction does nothing";
}

// Disposal stands in for a rollback while the transaction is pending and reports its 2 items. The
// second disposal is silent, but a commit afterwards throws.
TEST_F(FeatureTransactionTest, DisposingAPendingTransactionRollsItBackOnce) {
    auto tx = manager->Begin("WordGame", funnel);
    tx->AddItems(2);
    tx->Dispose();
    tx->Dispose();
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"start WordGame", "rollback WordGame 2"}));
    EXPECT_THROW(tx->Commit(), ObjectDisposedException);
}

TEST_F(FeatureTransactionTest, ArgumentsAreChecked) {
    EXPECT_THROW(manager->Begin("", funnel), ArgumentException);
    EXPECT_THROW(manager->Begin("Level", nullptr), ArgumentNullException);
}

// Both transactions carry the tag "Level", so the tag alone cannot tell them apart when the older
// one commits.
TEST_F(FeatureTransactionTest, AStaleTransactionNeverEndsTheNewerOneOfItsTag) {
    auto stale = manager->Begin("Level", funnel);
    stale->AddItems(5);
    // Reset drops the pending transaction without a callback: the journal has no rollback line for
    // its 5 items.
    manager->Reset();
    EXPECT_EQ(manager->GetTransactionItems("Level"), 0);
    auto current = manager->Begin("Level", funnel);
    current->AddItems(1);

    // The late commit leaves one warning and no journal line, and the newer transaction keeps its
    // single item.
    stale->Commit();
    EXPECT_EQ(Warnings(), 1U);
    EXPECT_EQ(manager->GetTransactionItems("Level"), 1) << "the newer transaction is still pending";
    current->Commit();
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"start Level", "start Level", "commit Level 1"}));
}

// The caller may hold a transaction longer than the manager exists. Committing it then must not
// reach for the manager, yet the transaction still moves to Committed.
TEST_F(FeatureTransactionTest, TransactionOutlivingItsManagerEndsQuietly) {
    auto tx = manager->Begin("Level", funnel);
    manager.reset();
    EXPECT_NO_THROW(tx->Commit());
    EXPECT_EQ(tx->State(), FeatureTransaction::StateId::Committed);
}

} // namespace
} // namespace Corvella::Features
