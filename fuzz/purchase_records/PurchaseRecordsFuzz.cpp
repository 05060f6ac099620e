// The purchase manager's saved records as a start reads them back from the preferences: the pending purchase
// and the parked ones (the input split at the first NUL byte), each also read on its own. What reads, written
// and read again, is the same; a start over them never fails, and the parked purchases it kept are delivered
// when the store hands them over.

#include "FuzzSupport.h"

#include "store/engine/PurchaseTestSupport.h"
#include "store/engine/ScriptedPurchaseProvider.h"

#include "framework/core/Exceptions.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Store;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = Fuzz::Split(Fuzz::AsText(data, size), '\0', 2);
    const std::string pending(parts.empty() ? std::string_view() : parts[0]);
    const std::string parked(parts.size() > 1 ? parts[1] : parts.empty() ? std::string_view() : parts[0]);

    try {
        // The writer fills a missing funnel text with "": from the first write on, the text stays the same.
        const std::string written = PurchaseRecords::Write(PurchaseRecords::ReadData(pending));
        Fuzz::Check(PurchaseRecords::Write(PurchaseRecords::ReadData(written)) == written,
                    "a pending record read back differs");
    } catch (const Exception& error) {
        Fuzz::Refused(error);
    }
    try {
        const PurchaseRecords::ReadList list = PurchaseRecords::ReadArray(parked);
        const std::string written = PurchaseRecords::Write(PurchaseDataArrayDto{.data = list.Records});
        const PurchaseRecords::ReadList again = PurchaseRecords::ReadArray(written);
        Fuzz::Check(again.Records.size() == list.Records.size() && again.Skipped == 0 &&
                        PurchaseRecords::Write(PurchaseDataArrayDto{.data = again.Records}) == written,
                    "parked records read back differ");
    } catch (const Exception& error) {
        Fuzz::Refused(error);
    }
    Store::Testing::PurchaseWorld world;
    world.preferences->values[PurchaseRecords::PurchaseDataKey] = pending;
    world.preferences->values[PurchaseRecords::DeferredDataKey] = parked;
    auto store = std::make_shared<ScriptedPurchaseProvider>();
    world.Start(store);
    Fuzz::Check(world.manager->IsInitialized() && !world.manager->IsBusy(), "saved records stopped the start");
    for (const std::string& productId : world.manager->DeferredProductIds()) {
        store->Deliver(productId);
    }
    Fuzz::Check(world.manager->DeferredProductIds().empty(), "a parked purchase was not delivered");
    return 0;
}
