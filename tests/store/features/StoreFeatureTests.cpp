/*
 * Runs a StoreFeature over fake services and checks what it reads from its record, its saved
 * state, the payment pages and the purchase service. A test usually writes the "store" record with
 * Configure, then calls Start, which creates the feature and pumps its initialization. Make stops
 * before that initialization, for the tests about an uninitialized feature or a failing
 * construction. Records, player state, logs and segments belong to the fixture and are shared by
 * the features started in one test, so what an earlier start left behind is still there for the
 * next.
 */
#include "features/framework/FrameworkTestSupport.h"
#include "store/engine/PurchasingApiTestSupport.h"
#include "store/pages/PaymentPagesTestSupport.h"

#include "store/features/StoreFeature.h"

#include "framework/common/DateTimeUtility.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Features::Testing::FrameworkFixture;

// The store feature over a framework context whose services hold the payment pages and the purchase service.
class StoreFeatureTest : public ::testing::Test, public FrameworkFixture {
protected:
    StoreFeatureTest() {
        services->Add<PaymentPageCollection>(pages.pages).Add<IPurchasingApi>(purchasing);
        // The purchase service starts out not ready, so a test that needs the store available has
        // to switch it on itself.
        purchasing->initialized = false;
    }

    // The "store" record with one campaign listing these section types; none: no `b`.
    void Configure(std::optional<std::vector<std::int32_t>> types, std::int32_t id = 11) {
        StoreConfig config;
        config.sg = Segments::LogicGate::And;
        StoreCampaignDto campaign;
        campaign.id = id;
        campaign.n = "Store";
        campaign.sg = Segments::LogicGate::And;
        // No types and an empty list make different records: the first leaves b without a value,
        // the second stores an empty list.
        if (types) {
            campaign.b.emplace();
            for (const std::int32_t type : *types) {
                // The cast is unchecked on purpose of the cases: a number such as 42 or -1 reaches
                // the record as it is, and the feature has to sort it out.
                campaign.b->push_back(StoreItemDto{static_cast<StoreItemType>(type)});
            }
        }
        config.c.emplace();
        config.c->push_back(campaign);
        records->Set("store", config);
    }
    // Creates the feature without initializing it; at this point IsOfferAvailable still answers
    // false.
    std::shared_ptr<StoreFeature> Make() {
        Features::FeatureOptions options;
        options.Tag = "Store";
        options.Required = true;
        return Features::AbstractFeature::Create<StoreFeature>(Context(), options, 3);
    }
    std::shared_ptr<StoreFeature> Start() {
        auto feature = Make();
        Pump(feature->InitializeAsync({}));
        return feature;
    }
    static std::vector<StoreItemType> Sections(StoreFeature& feature) {
        std::shared_ptr<StoreCampaign> campaign;
        std::vector<StoreItemType> types;
        // An empty result can mean no campaign as well as a campaign without sections, so the
        // caller first asserts that the feature is initialized and enabled.
        if (feature.TryGetCampaign(campaign)) {
            for (const StoreBundle& bundle : campaign->Bundles()) {
                types.push_back(bundle.Type());
            }
        }
        return types;
    }

    PaymentPagesFixture pages;
    std::shared_ptr<FakePurchasingApi> purchasing = std::make_shared<FakePurchasingApi>();
};

TEST_F(StoreFeatureTest, TheActiveCampaignGivesItsSectionsInOrderAndSkipsAnUnknownType) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::int32_t>> b;
        std::vector<StoreItemType> sections;
        std::size_t warnings;
    };
    using T = StoreItemType;
    const Case cases[] = {
        {"offers, rolling shop, regular packs",
         std::vector<std::int32_t>{5, 4, 6},
         {T::StoreOffer, T::RollingShopOffer, T::RegularOffer},
         0},
        {"no b", std::nullopt, {}, 0},
        {"an empty b", std::vector<std::int32_t>{}, {}, 0},
        {"a type twice and the declared 7",
         std::vector<std::int32_t>{6, 7, 6},
         {T::RegularOffer, T::RevUOffer, T::RegularOffer},
         0},
        {"42 between two known types", std::vector<std::int32_t>{5, 42, 1, -1}, {T::StoreOffer, T::Piggy}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one log, so without this the warnings of earlier cases would be counted
        // again.
        logs->Clear();
        Configure(c.b);
        auto feature = Start();
        ASSERT_TRUE(feature->IsInitializedAndEnabled());
        EXPECT_EQ(Sections(*feature), c.sections);
        std::size_t warnings = 0;
        for (const auto& entry : logs->Entries()) {
            // The condition adds 1 for a warning with this text and 0 for anything else.
            warnings += entry.Level == Logging::LogLevel::Warning &&
                        entry.Message.find("lists the store section") != std::string::npos;
        }
        EXPECT_EQ(warnings, c.warnings);
    }
    // The log is cleared at the start of a case, not at its end, so it still holds the last case's
    // entries. The case with 42 therefore has to stay last in the table.
    EXPECT_EQ(CountOf("Store", "Campaign 'Store' (11) lists the store section 42, which is no store item type; it is "
                               "left out"),
              1U);
}

TEST_F(StoreFeatureTest, SavesNothingAndChoosesItsCampaignAnewAtEveryStart) {
    Configure(std::vector<std::int32_t>{6});
    {
        auto feature = Start();
        feature->Update();
    }
    // The key is present although its value is empty; ContainsKey tells this apart from a feature
    // that left no entry at all.
    EXPECT_TRUE(player->Features().ContainsKey("Store"));
    EXPECT_EQ(player->Features().Item("Store"), std::nullopt) << "an empty state text";
    // A state that names a campaign (as an older save might) is read, and its campaign restored before its end.
    player->Features().SetState("Store", R"({"c":{"cid":11,"tsa":)" +
                                             std::to_string(DateTimeUtility::ToUnixTimestamp(clock->UtcNow()) - 60) +
                                             "}}");
    // The saved activation time lies 60 seconds before the fake clock. Finding that same time on
    // the restored campaign shows that it came from the state, since a campaign activated now
    // would carry the clock's time. Both sides are compared in whole Unix seconds, the unit of the
    // saved text.
    auto restored = Start();
    ASSERT_NE(restored->ActiveCampaign(), nullptr);
    EXPECT_EQ(restored->ActiveCampaign()->Id(), 11);
    EXPECT_EQ(DateTimeUtility::ToUnixTimestamp(restored->ActiveCampaign()->ActivateTime()),
              DateTimeUtility::ToUnixTimestamp(clock->UtcNow()) - 60);
}

TEST_F(StoreFeatureTest, IsOfferAvailableOnlyOnceInitializedAndTheStoreOnlyOncePurchasingIsReady) {
    Configure(std::vector<std::int32_t>{6});
    auto feature = Make();
    EXPECT_FALSE(feature->IsOfferAvailable(0));
    EXPECT_FALSE(feature->IsStoreAvailable());
    // The same feature object is asked before and after this step, so the change in
    // IsOfferAvailable comes from the initialization alone.
    Pump(feature->InitializeAsync({}));
    EXPECT_TRUE(feature->IsOfferAvailable(0));
    EXPECT_TRUE(feature->IsOfferAvailable(10)) << "the id is not read";
    EXPECT_FALSE(feature->IsStoreAvailable()) << "the feature's own state does not make the store usable";
    purchasing->initialized = true;
    EXPECT_TRUE(feature->IsStoreAvailable());

    // A configuration that switches the feature off: no offer, the store still follows the purchase service.
    StoreConfig off;
    // The purchase service stays ready from the check above, which is why the store is still
    // available while the disabled feature has no offer.
    off.f = Features::FeatureFlags::Disabled;
    records->Set("store", off);
    auto disabled = Start();
    EXPECT_FALSE(disabled->IsOfferAvailable(0));
    EXPECT_TRUE(disabled->IsStoreAvailable());
    EXPECT_FALSE(StoreExtensions::IsApplePayButtonsEnabled(disabled.get(), segments.get()));
}

TEST_F(StoreFeatureTest, PaymentOptionsAreTheStorePageForThePlayersSegmentAndThePiggyLookupNeedsItsGroup) {
    Configure(std::vector<std::int32_t>{6});
    auto feature = Start();
    // Page 100 is the fixture's first store page: the open override C (10) stands in for A; then B.
    EXPECT_EQ(pages.Ids(feature->GetPaymentOptions()), (std::vector<std::int32_t>{10, 2}));
    // The segments are changed without a restart: the payment options are worked out at the call
    // and not kept from the initialization.
    segments->members = {{7, 5}};
    EXPECT_EQ(pages.Ids(feature->GetPaymentOptions()), (std::vector<std::int32_t>{5})) << "segment 7's options";

    PaymentPage::OptionPtr option;
    EXPECT_FALSE(feature->TryGetPiggyPaymentOption(1, option)) << "no piggy page";
    EXPECT_EQ(option, nullptr);
    // Reset replaces the whole page set, so the store page of the fixture is gone as well and the
    // last check of this test gets an empty query. Group 21 belongs to option segment 0 and group
    // 22 to segment 7; with the player in segment 0, the first is found and the second is not.
    pages.pages->Reset(ReadPaymentConfig(R"({"pages":[{"id":112,"pt":12,"ppo":[{"id":21,"gid":21,"s":0},
                                                       {"id":22,"gid":22,"s":7}]}]})")
                           .get());
    segments->members = {{0, 0}};
    EXPECT_TRUE(feature->TryGetPiggyPaymentOption(21, option));
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->Id(), 21);
    EXPECT_FALSE(feature->TryGetPiggyPaymentOption(22, option)) << "a group of another option segment";
    // The pointer still held option 21 from the lookup before, so a failed lookup clears its
    // output.
    EXPECT_EQ(option, nullptr);
    EXPECT_TRUE(pages.Ids(feature->GetPaymentOptions()).empty()) << "no store page: an empty query";
}

TEST_F(StoreFeatureTest, AMissingServiceFailsTheConstruction) {
    struct Case {
        const char* name;
        std::function<void(ServiceRegistry&)> remove;
        const char* message;
    };
    for (const Case& c : {
             Case{"pages", [](ServiceRegistry& r) { r.Add<PaymentPageCollection>(nullptr); }, "PaymentPageCollection"},
             Case{"purchasing", [](ServiceRegistry& r) { r.Add<IPurchasingApi>(nullptr); }, "IPurchasingApi"},
         }) {
        SCOPED_TRACE(c.name);
        // The case before has replaced one of the services with null, so both are registered again
        // and exactly one is missing at a time.
        services->Add<PaymentPageCollection>(pages.pages).Add<IPurchasingApi>(purchasing);
        c.remove(*services);
        try {
            Make();
            // Reached only if the construction succeeds. An exception of another type is not
            // caught here and fails the test through the framework.
            ADD_FAILURE() << "built without " << c.name;
        } catch (const InvalidOperationException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(StoreFeatureTest, AStorePurchaseIsNotConsumedByTheFeature) {
    Configure(std::vector<std::int32_t>{6});
    auto feature = Start();
    EXPECT_TRUE(purchases->consumers.empty()) << "page 0 registers no consumer: the manager's fallback grants";
}

} // namespace
} // namespace Corvella::Tillora::Testing
