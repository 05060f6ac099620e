#include "app/infrastructure/InfrastructurePublicApi.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "framework/core/Clock.h"
#include "framework/logging/NullLogger.h"
#include "store/engine/PurchaseRecords.h"
#include "store/engine/PurchaseTestSupport.h"
#include "store/engine/ScriptedPurchaseProvider.h"

#include "framework/json/JsonText.h"
#include "support/BuildPaths.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace Corvella::Tillora {
namespace {

TEST(InfrastructureProductsTest, TheStoreListsHoldTheirProductsOnceEachAndInOrder) {
    const PurchaseOptions options = InfrastructurePublicApi::CreatePurchaseOptions();
    ASSERT_EQ(options.ConsumableProducts.size(), 67u);
    ASSERT_EQ(options.SubscriptionProducts.size(), 6u);
    EXPECT_EQ(options.ConsumableProducts.front(), "com.pellimorepob.1");
    EXPECT_EQ(options.ConsumableProducts.back(), "com.pellimoremp.26");
    EXPECT_EQ(options.SubscriptionProducts.front(), "com.pellimorevipsub.w5");
    EXPECT_EQ(options.SubscriptionProducts.back(), "com.pellimorevipsub.w50");

    std::set<std::string> all(options.ConsumableProducts.begin(), options.ConsumableProducts.end());
    all.insert(options.SubscriptionProducts.begin(), options.SubscriptionProducts.end());
    EXPECT_EQ(all.size(), 73u);

    std::vector<std::string> lettered;
    for (const std::string& id : options.ConsumableProducts) {
        ASSERT_EQ(id.rfind("com.pellimore", 0), 0u) << id;
        const std::string number = id.substr(id.rfind('.') + 1);
        if (!std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(c) != 0; })) {
            lettered.push_back(id);
        }
    }
    EXPECT_EQ(lettered, std::vector<std::string>{"com.pellimoremp.23b"});
}

// The built-in payment pages sell what the store registers: every option of the store page names a product of
// the catalogue (and so does its previous product), so that the purchase's product check passes.
TEST(InfrastructureProductsTest, TheBuiltInStorePageNamesCatalogueProducts) {
    const Json::JsonValue pages = Json::JsonText::Parse(
        Corvella::Testing::ReadBytes(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "pp.json"));
    const auto& catalogue = InfrastructurePublicApi::ConsumableProducts();
    std::set<std::string> named;
    for (const Json::JsonValue& page : pages.at("pages")) {
        if (page.at("pt") != 0) {
            continue;
        }
        for (const char* list : {"ppo", "ppoo"}) {
            for (const Json::JsonValue& option : page.value(list, Json::JsonValue::array())) {
                for (const char* key : {"pandroid", "pandroid0"}) {
                    if (option.contains(key)) {
                        named.insert(option.at(key).get<std::string>());
                    }
                }
            }
        }
    }
    EXPECT_EQ(named, (std::set<std::string>{"com.pellimoremp.2", "com.pellimoremp.5", "com.pellimoremp.7",
                                            "com.pellimorepob.10", "com.pellimorena.10"}));
    for (const std::string& product : named) {
        EXPECT_NE(std::find(catalogue.begin(), catalogue.end(), product), catalogue.end()) << product;
    }
}

// The built-in VIP page sells subscriptions the store registers as subscriptions, so that they renew and expire.
TEST(InfrastructureProductsTest, TheBuiltInVipPageNamesSubscriptionProducts) {
    const Json::JsonValue pages = Json::JsonText::Parse(
        Corvella::Testing::ReadBytes(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "pp.json"));
    const auto& catalogue = InfrastructurePublicApi::SubscriptionProducts();
    std::size_t plans = 0;
    for (const Json::JsonValue& page : pages.at("pages")) {
        if (page.at("pt") != 14) {
            continue;
        }
        for (const Json::JsonValue& option : page.at("ppo")) {
            ++plans;
            EXPECT_EQ(option.at("pt"), 1) << "a subscription";
            const std::string product = option.at("pandroid").get<std::string>();
            EXPECT_NE(std::find(catalogue.begin(), catalogue.end(), product), catalogue.end()) << product;
        }
    }
    EXPECT_EQ(plans, 2U) << "the weekly and the monthly plan";
}

// The factory makes the manager over the game's player, segments and pages with the store's products, starts it,
// and the services the game gives reach it: a parked purchase read back at the start finds its option among the
// pages, and the store's answer to a restore goes to the game's event manager.
TEST(InfrastructureProductsTest, ThePurchasingFactoryOffersTheProductsStartsTheManagerAndUsesTheGivenServices) {
    Store::Testing::PurchaseWorld world;
    auto store = std::make_shared<Store::ScriptedPurchaseProvider>();
    store->SetPlatform(Engine::RuntimePlatform::IPhonePlayer);
    world.preferences->values[Store::PurchaseRecords::DeferredDataKey] = Store::PurchaseRecords::Write(
        Store::PurchaseDataArrayDto{{Store::PurchaseDataDto{.p = Store::Testing::CoinsProduct,
                                                            .ts = world.clock->UnixSecondsNow(),
                                                            .ppo = Store::Testing::CoinsOption,
                                                            .pp = Store::Testing::StorePage,
                                                            .d = {},
                                                            .f = {}}}});
    auto manager = InfrastructurePublicApi::CreatePurchasingApi(
        world.players.player, world.segments, world.pages, world.players.appInfo, world.analytics,
        Logging::NullLogger::Instance(),
        Store::EnginePurchaseManagerServices{.Store = store,
                                             .Preferences = world.preferences,
                                             .Clock = world.clock,
                                             .Network = nullptr,
                                             .SaveWriter = nullptr});
    EXPECT_EQ(manager->ConsumableProducts(), InfrastructurePublicApi::ConsumableProducts());
    EXPECT_EQ(manager->SubscriptionProducts(), InfrastructurePublicApi::SubscriptionProducts());
    EXPECT_EQ(store->Registered().size(), 73u) << "registered in the catalogue's order";
    EXPECT_EQ(store->Registered().front().Id, "com.pellimorepob.1");
    EXPECT_EQ(store->Registered().back().Id, "com.pellimorevipsub.w50");
    ASSERT_TRUE(manager->IsInitialized()) << "started by the factory";
    EXPECT_EQ(manager->DeferredProductIds(), std::vector<std::string>{Store::Testing::CoinsProduct});
    EXPECT_TRUE(manager->RestoreTransactionsAsync().IsCompletedSuccessfully());
    EXPECT_EQ(world.analytics->EventNames(), std::vector<std::string>{"purchase_restore_transactions"});
}

} // namespace
} // namespace Corvella::Tillora
