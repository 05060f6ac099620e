// The billing stand-in's ledger file as its store reads it at each start: read, written and read again the
// same; then the store started over it as a file (a file that cannot be read is moved aside and the store starts
// empty), every open transaction delivered before it is ready, and none left open once the game completes them.

#include "FuzzSupport.h"
#include "QuietConsole.h"

#include "platform/billing/BillingStandIn.h"

#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"

#include <filesystem>
#include <fstream>
#include <string>

using namespace Corvella;
using namespace Corvella::Billing;

namespace {

// Completes every delivered transaction.
class CompletingListener final : public IStoreListener {
public:
    // From here on ProcessPurchase fails its first check, which is how the order "deliver first,
    // then ready" is enforced.
    void OnInitialized() override { ready = true; }
    // A failed start needs no handling: ready stays false and the check after RunDue reports it.
    void OnInitializeFailed(InitializationFailureReason, const std::string&) override {}
    ProcessingResult ProcessPurchase(const StoreProduct& product) override {
        Fuzz::Check(!ready, "a transaction came after the start");
        Fuzz::Check(!product.TransactionId.empty(), "a transaction without id");
        // Counts calls, not distinct ids, so a transaction delivered twice is noticed as one too
        // many.
        ++delivered;
        return ProcessingResult::Complete;
    }
    void OnPurchaseFailed(const StoreProduct&, PurchaseFailureReason) override {}
    void OnPurchaseFailed(const StoreProduct&, const PurchaseFailureDescription&) override {}
    bool ready = false;
    std::size_t delivered = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietConsole();
    const std::string_view text = Fuzz::AsText(data, size);
    std::size_t open = 0;
    bool readable = false;
    try {
        // The first read may skip entries, and that is accepted; the text written from what
        // remained must then read with none skipped.
        const StoreLedger::ReadResult read = StoreLedger::Read(text);
        const std::string written = read.Ledger.Write();
        const StoreLedger::ReadResult again = StoreLedger::Read(written);
        Fuzz::Check(again.Skipped == 0 && again.Ledger == read.Ledger && again.Ledger.Write() == written,
                    "a ledger read back differs");
        for (const LedgerTransaction& transaction : read.Ledger.Transactions) {
            // Everything not finished counts, deferred transactions included: a ledger with one
            // finished, one open and one deferred transaction gives 2.
            open += transaction.State != LedgerState::Finished ? 1 : 0;
        }
        // Set last, so a FormatException anywhere above leaves it false and the delivery count is
        // not compared with a meaningless number.
        readable = true;
    } catch (const FormatException& error) {
        Fuzz::Refused(error);
    }

    // Each input reuses this path, so the copy set aside for an earlier input is removed first;
    // concat works on a temporary and leaves the file's own path unchanged.
    const std::filesystem::path file = std::filesystem::path(Fuzz::ScratchFolder()) / StoreLedger::FileName;
    std::filesystem::remove(std::filesystem::path(file).concat(".corrupt"));
    {
        // The enclosing block closes the stream, and so flushes it, before the store reads the
        // file. Binary mode keeps line ends as the input has them.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    auto scheduler = std::make_shared<ManualBillingScheduler>();
    // The clock is a manual one that this function never advances, so delivery of deferred
    // transactions must not depend on the 30 seconds passing.
    auto store = std::make_shared<BillingStandIn>(BillingStandInOptions{.LedgerFile = file,
                                                                        .Platform = Engine::RuntimePlatform::Android,
                                                                        .Clock = std::make_shared<ManualClock>(),
                                                                        .Scheduler = scheduler,
                                                                        .Sheet = nullptr,
                                                                        .AnswerDelay = std::chrono::milliseconds{0},
                                                                        .DeferralTime = std::chrono::seconds{30}});
    auto listener = std::make_shared<CompletingListener>();
    StoreConfiguration configuration = store->CreateConfiguration();
    // Just one product is configured, while the ledger may name others; the count below expects
    // their transactions too.
    configuration.Products.push_back(ProductDefinition{.Id = "com.pellimoremp.5", .Type = ProductType::Consumable});
    store->Initialize(std::move(configuration), listener);
    // Runs the work queued on the manual scheduler, so the listener's results are checked only
    // after this call.
    scheduler->RunDue();
    Fuzz::Check(listener->ready, "the store did not start");
    Fuzz::Check(!readable || listener->delivered == open, "an open or deferred transaction was not delivered");
    // Holds for unreadable texts as well: a store that started empty has nothing to loop over.
    for (const LedgerTransaction& transaction : store->Ledger().Transactions) {
        Fuzz::Check(transaction.State == LedgerState::Finished, "a completed transaction stays open");
    }
    return 0;
}
