// The small types every purchase passes through: the framework's and the game's results, the events'
// arguments, the purchase exception, the do-nothing manager, the availability check, and what a reloaded record
// gives back of what its saved form could not hold.

#include "store/engine/PurchaseTestSupport.h"

#include "store/engine/PurchasingExtensions.h"
#include "store/engine/ScriptedPurchaseProvider.h"

#include "player/skus/SkuBundle.h"
#include "player/skus/SkuId.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvella::Store::Testing {
namespace {

// The store id gets a "store." prefix so a test can tell which of the two ids a text came from.
// The receipt follows from the transaction: "t-1" gives "receipt-t-1", and an empty transaction
// still gives "receipt-".
std::shared_ptr<Product> ProductWithTransaction(const std::string& id, const std::string& transaction) {
    auto product = std::make_shared<Product>(
        ProductDefinition{.id = id, .storeSpecificId = "store." + id, .type = ProductType::Consumable}, std::nullopt);
    product->SetTransactionId(transaction);
    product->SetReceipt("receipt-" + transaction);
    return product;
}

TEST(PurchaseTypes, AResultWithoutOptionHasOptionZeroAnEmptyWritableRewardAndTheStoresIdAsText) {
    // The payload 17 is an int on purpose: the game's result keeps whatever it was given, while
    // the framework's result hands out text only.
    const Tillora::PurchaseResult result(ProductWithTransaction(CoinsProduct, "t-1"), nullptr, nullptr, 17, true);
    EXPECT_EQ(result.PpOption(), nullptr);
    // The game's result declares PpOption again with another return type, which hides the
    // framework's. The cast to the base reaches the numeric one, where a missing option reads as 0
    // instead of null.
    EXPECT_EQ(static_cast<const Store::PurchaseResult&>(result).PpOption(), 0);
    EXPECT_EQ(result.ProductId(), CoinsProduct);
    EXPECT_EQ(result.TransactionId(), "t-1");
    EXPECT_EQ(result.Receipt(), "receipt-t-1");
    EXPECT_EQ(result.Payload().has_value(), true) << "the game's payload as given";
    EXPECT_EQ(static_cast<const Store::PurchaseResult&>(result).Payload(), std::nullopt) << "not text: none";
    EXPECT_TRUE(result.IsDeferred());
    ASSERT_NE(result.Reward(), nullptr);
    EXPECT_TRUE(result.Reward()->IsEmpty());
    EXPECT_NE(result.Reward(), Tillora::SkuBundle::Empty()) << "a copy of its own, never the shared empty bundle";
    // With no option to describe, the text falls back to the product's store id, hence the
    // "store." prefix; with no product either, it is empty.
    EXPECT_EQ(result.ToString(), "store.com.pellimoremp.5");
    EXPECT_EQ(Tillora::PurchaseResult(nullptr, nullptr, nullptr, {}, false).ToString(), "");
}

TEST(PurchaseTypes, TheRewardIsACopyOfTheOptionsBundle) {
    PurchaseWorld world;
    const auto option = world.Option(CoinsOption);
    Tillora::PurchaseResult result(ProductWithTransaction(CoinsProduct, "t-1"), option, nullptr, std::string("gift"),
                                   false);
    // With an option the text carries no "store." prefix, so it does not come from the product's
    // store id as it does without one.
    EXPECT_EQ(result.ToString(), "com.pellimoremp.5 ($4.99)");
    // This builds a framework result from the game's one instead of casting a reference, so the
    // framework's own ToString runs even if the game's result overrides it.
    EXPECT_EQ(Store::PurchaseResult(result).ToString(), "PaymentOption=10001, Product=com.pellimoremp.5, Payload=gift");
    EXPECT_EQ(result.Reward()->GetSkuAmount(1), CoinsOfThePack);
    // Adding 100 coins to the result's 1,400 must give 1,500 there and leave 1,400 in the option;
    // a shared bundle would raise what later purchases of the same option grant.
    result.Reward()->Add(Tillora::SkuItem(1, 100));
    EXPECT_EQ(result.Reward()->GetSkuAmount(1), CoinsOfThePack + 100);
    EXPECT_EQ(option->Bundle()->GetSkuAmount(1), CoinsOfThePack) << "the option's is unchanged";

    EXPECT_THROW(result.SetReward(nullptr), ArgumentNullException);
    // The call is repeated because EXPECT_THROW does not hand over the exception. If this second
    // call did not throw, the check in the handler would be skipped silently, so the line above is
    // what proves the throw.
    try {
        result.SetReward(nullptr);
    } catch (const ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "Reward");
    }
}

TEST(PurchaseTypes, ACompletionIsCancelledOnlyWhenThePlayerCancelled) {
    const struct {
        Billing::PurchaseFailureReason reason;
        bool cancelled;
    } cases[] = {
        {Billing::PurchaseFailureReason::UserCancelled, true},
        {Billing::PurchaseFailureReason::PaymentDeclined, false},
        {Billing::PurchaseFailureReason::Unknown, false},
        {Billing::PurchaseFailureReason::DuplicateTransaction, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Billing::ToString(c.reason));
        // A failed purchase has a product but no transaction, option or funnel. The empty last
        // argument is the failure text, which makes FailReasonText fall back to the reason's name.
        const Tillora::PurchaseCompletedEventArgs failed(ProductWithTransaction(CoinsProduct, ""), nullptr, nullptr,
                                                         false, c.reason, "");
        EXPECT_EQ(failed.Cancelled, c.cancelled);
        EXPECT_FALSE(failed.Succeeded());
        EXPECT_EQ(failed.Error, nullptr) << "never an error";
        EXPECT_EQ(failed.FailReasonText(), Billing::ToString(c.reason)) << "the reason's name without a text";
        EXPECT_EQ(failed.ProductId(), CoinsProduct);
        EXPECT_EQ(failed.BundleReward(), nullptr);
    }
    PurchaseWorld world;
    const auto funnel = Funnel::CreateExplicit("f-1", "store", "buy", "coins");
    const auto result = std::make_shared<Tillora::PurchaseResult>(ProductWithTransaction(CoinsProduct, "t-1"),
                                                                  world.Option(CoinsOption), funnel, std::any(), false);
    const Tillora::PurchaseCompletedEventArgs bought(result, true);
    EXPECT_TRUE(bought.Succeeded());
    EXPECT_FALSE(bought.Cancelled);
    EXPECT_TRUE(bought.IsRestored());
    // This compares pointers, so it also relies on the world handing out the same option object on
    // every call.
    EXPECT_EQ(bought.PpOption(), world.Option(CoinsOption));
    // The same bundle object, not another copy: a change to the result's reward is seen through
    // the event too.
    EXPECT_EQ(bought.BundleReward(), result->Reward());
    EXPECT_EQ(bought.Funnel(), funnel);
    EXPECT_EQ(bought.FailReason(), std::nullopt);
    // A completion without a product reports no id at all, which callers must tell apart from an
    // empty one.
    EXPECT_EQ(Tillora::PurchaseCompletedEventArgs(nullptr, nullptr, nullptr, false,
                                                  Billing::PurchaseFailureReason::Unknown, "")
                  .ProductId(),
              std::nullopt);
}

TEST(PurchaseTypes, ThePurchaseExceptionsMessageIsItsReasonThenItsProduct) {
    // The product is passed first but printed last, after ": ". The one-argument form takes the
    // reason, not the product, and adds no separator.
    const Tillora::PurchaseException offline(CoinsProduct, "Internet connection is unavailable.");
    EXPECT_STREQ(offline.what(), "Internet connection is unavailable.: com.pellimoremp.5");
    EXPECT_EQ(offline.ProductId(), CoinsProduct);
    EXPECT_EQ(offline.Reason(), "Internet connection is unavailable.");
    const Tillora::PurchaseException bare("Unknown");
    EXPECT_STREQ(bare.what(), "Unknown");
    EXPECT_EQ(bare.ProductId(), std::nullopt);
    EXPECT_EQ(std::string(bare.TypeName()), "PurchaseException");
}

TEST(PurchaseTypes, TheNullManagerTakesNoConsumerAndRefusesEveryPurchase) {
    EXPECT_EQ(NullPurchaseManager::Instance(), NullPurchaseManager::Instance());
    NullPurchaseManager::Instance()->SetConsumer(3, std::weak_ptr<IPurchaseConsumer>());
    // Nothing awaits the returned task, so the exception has to leave the call itself; one stored
    // in the task would go unnoticed here.
    EXPECT_THROW(static_cast<void>(NullPurchaseManager::Instance()->PurchaseAsync(1, nullptr, std::nullopt, {})),
                 NotImplementedException);
}

TEST(PurchaseTypes, APurchaseIsAvailableWithAnInitializedServiceAndTheNetwork) {
    PurchaseWorld world;
    auto store = std::make_shared<ScriptedPurchaseProvider>();
    const auto manager = world.Make(store);
    SwitchableNetwork online;
    SwitchableNetwork offline;
    offline.reachable = false;
    EXPECT_FALSE(Tillora::PurchasingExtensions::IsInitializedAndAvailable(nullptr, &online));
    EXPECT_FALSE(Tillora::PurchasingExtensions::IsInitializedAndAvailable(manager.get(), &online)) << "not started";
    // No clock or scheduler is run before the next check, so the start must have finished by the
    // time this call returns.
    Task<> started = manager->InitializeAsync();
    EXPECT_TRUE(Tillora::PurchasingExtensions::IsInitializedAndAvailable(manager.get(), &online));
    // A missing network service counts as reachable, while a missing manager counts as
    // unavailable.
    EXPECT_TRUE(Tillora::PurchasingExtensions::IsInitializedAndAvailable(manager.get(), nullptr));
    EXPECT_FALSE(Tillora::PurchasingExtensions::IsInitializedAndAvailable(manager.get(), &offline));
}

TEST(PurchaseTypes, AReloadedRecordGivesBackAnEmptyFunnelAndTextPayloadAndARecordFrom1970IsOutdated) {
    PurchaseWorld world;
    PurchaseData record;
    record.ProductId = CoinsProduct;
    record.Option = world.Option(CoinsOption);
    // A number cannot be saved as text, so it is written as the empty "d" below and comes back as
    // an empty text. The funnel left unset is likewise written as an object of empty fields, not
    // left out.
    record.Payload = 42;
    // The default time is the epoch, saved as "ts":0, which makes the record older than any age
    // limit counted from the present.
    record.Timestamp = UtcTime{};
    const PurchaseDataDto saved = record.ToDto();
    EXPECT_EQ(PurchaseRecords::Write(saved),
              R"({"p":"com.pellimoremp.5","ts":0,"ppo":10001,"pp":100,"d":"","f":{"id":"","s":"","t":"","f":""}})");

    // Pending: read back without the age check, it keeps its option, an empty funnel id and an empty text.
    world.preferences->values[PurchaseRecords::PurchaseDataKey] = PurchaseRecords::Write(saved);
    // Parked: a record from 1970 is outdated.
    world.preferences->values[PurchaseRecords::DeferredDataKey] =
        PurchaseRecords::Write(PurchaseDataArrayDto{.data = {saved}});
    auto store = std::make_shared<ScriptedPurchaseProvider>();
    auto manager = world.Make(store);
    std::vector<std::string> delivered;
    // Subscribed before the start, so a completion raised during the start would also be recorded
    // and break the single-entry check at the end.
    auto completed = manager->PurchaseCompleted().Subscribe([&](const Tillora::PurchaseCompletedEventArgs& e) {
        const auto& payload = e.Result()->Payload();
        delivered.push_back(std::string("funnel id '") + e.Funnel()->Id().value_or("<none>") + "', payload " +
                            (std::any_cast<std::string>(&payload) ? "'" + std::any_cast<std::string>(payload) + "'"
                                                                  : std::string("none")));
    });
    Task<> started = manager->InitializeAsync();
    EXPECT_TRUE(manager->DeferredProductIds().empty());
    EXPECT_TRUE(world.Logged("Removing com.pellimoremp.5 from deferred list as outdated"));
    // Nothing was bought in this test and the parked record is gone, so the funnel and payload of
    // this delivery can only come from the pending record.
    store->Deliver(CoinsProduct);
    EXPECT_EQ(delivered, std::vector<std::string>{"funnel id '', payload ''"});
}

} // namespace
} // namespace Corvella::Store::Testing
