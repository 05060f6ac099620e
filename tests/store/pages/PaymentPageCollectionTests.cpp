/*
 * Checks how the payment page collection is built from configuration, searched, loaded and given
 * store prices. Most tests start from a fixture whose collection already holds three pages, and
 * some replace them through Reset with JSON of their own. The loading tests build a second
 * collection over the same provider, so that they see its first load. Bad records must show up as
 * warnings in the shared log while the good ones around them are still built.
 */
#include "store/pages/PaymentPagesTestSupport.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::Tillora::Testing {
namespace {

using Option = PaymentPageCollection::OptionPtr;
using Page = PaymentPageCollection::PagePtr;

TEST(PaymentPageCollection, BuildsPagesInConfigurationOrderAndSkipsBadRecordsWithWarnings) {
    PaymentPagesFixture f;
    std::vector<std::int32_t> ids;
    for (const Page& page : *f.pages)
        ids.push_back(page->Id());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{100, 101, 102}));

    Page store;
    ASSERT_TRUE(f.pages->TryGetPaymentPage(100, store));
    EXPECT_EQ(store->Count(), 7u); // A, B, E, C, G, H, H2
    EXPECT_EQ(store->ToString(), "PaymentPage(id=100, type=Store, name=Shop, options=7)");
    Option a;
    ASSERT_TRUE(store->TryGetOption(1, a));
    EXPECT_EQ(a->Name(), "A"); // the first of two options with one id stays
    // The whole list is compared, so an extra warning or a changed order fails the test too.
    EXPECT_EQ(f.Messages(Logging::LogLevel::Warning),
              (std::vector<std::string>{"[Payments] Duplicate payment option id: 1",
                                        "[Payments] No default payment option for id: 20",
                                        "[Payments] Duplicate payment option id: 2"}));

    Page piggy;
    ASSERT_TRUE(f.pages->TryGetPaymentPage(PaymentPageTypes::Piggy, piggy));
    EXPECT_EQ(piggy->Count(), 0u); // no defaults: the overrides are not read
    EXPECT_EQ(piggy->SortedOptions().size(), 0u);
}

TEST(PaymentPageCollection, LookupsFindTheFirstPageOfATypeAndAnswerFalseWithoutOne) {
    PaymentPagesFixture f;
    Page page;
    ASSERT_TRUE(f.pages->TryGetPaymentPage(PaymentPageTypes::Store, page));
    EXPECT_EQ(page->Id(), 100);
    EXPECT_FALSE(f.pages->TryGetPaymentPage(PaymentPageTypes::PO, page));
    // The variable still held page 100 from the lookup above, so null here shows that a miss
    // clears the out argument.
    EXPECT_EQ(page, nullptr);
    EXPECT_FALSE(f.pages->TryGetPaymentPage(555, page));

    Option option;
    EXPECT_FALSE(f.pages->TryGetPaymentOption(555, 1, option));
    EXPECT_FALSE(f.pages->TryGetPaymentOption(100, 7, option));
    EXPECT_EQ(option, nullptr);
    EXPECT_FALSE(f.pages->TryGetPaymentOptionByGroup(PaymentPageTypes::PO, 1, option));
    // A lookup by type stops at the first page of that type, page 100, while the lookup by id
    // alone below searches on and finds option 7 on page 102.
    EXPECT_EQ(f.pages->GetPaymentOption(PaymentPageTypes::Store, 7), nullptr); // on the second Store page
    ASSERT_NE(f.pages->GetPaymentOption(7), nullptr);
    EXPECT_EQ(f.pages->GetPaymentOption(7)->PpId(), 102);
    EXPECT_EQ(f.pages->GetPaymentOption(1)->PpId(), 100);
    EXPECT_EQ(f.pages->GetPaymentOption(999), nullptr);
}

TEST(PaymentPageCollection, NullRecordsInTheDataSetAreReadWithoutFailing) {
    PaymentPagesFixture f;
    // Nulls stand in all three lists: pages, options and overrides.
    const auto config =
        ReadPaymentConfig(R"({"pages":[null,{"id":1,"pt":0,"ppo":[null,{"id":2,"gid":2}],"ppoo":[null]}]})");
    f.pages->Reset(config.get());
    Option option;
    EXPECT_TRUE(f.pages->TryGetPaymentOption(1, 2, option));
    // A null page is no page: it neither takes id 0 nor hides the first real page of its type.
    EXPECT_EQ(f.pages->Count(), 1u);
    Page page;
    EXPECT_FALSE(f.pages->TryGetPaymentPage(0, page));
    ASSERT_TRUE(f.pages->TryGetPaymentPage(PaymentPageTypes::Store, page));
    EXPECT_EQ(page->Id(), 1);
    EXPECT_EQ(page->Count(), 1u);
}

// Pages are read once per session, so one option that cannot be built must not cost the options and pages
// after it.
TEST(PaymentPageCollection, AnOptionWhoseBundleOverflowsIsSkippedWithAWarningAndTheRestIsBuilt) {
    PaymentPagesFixture f;
    // Both entries name SKU 1. The first amount is the largest a signed 64-bit integer can hold,
    // so adding 1 more overflows.
    const std::string overflowing = R"({"skus":[1,9223372036854775807,1,1]})";
    // The bad bundle appears once among the defaults (option 3) and once among the overrides
    // (option 5), each followed by a good record that must survive: option 4, override 6 and the
    // whole of page 7.
    const auto config = ReadPaymentConfig(R"({"pages":[{"id":1,"pt":0,"ppo":[
        {"id":2,"gid":2,"b":{"skus":[1,100]}},
        {"id":3,"gid":3,"b":)" + overflowing +
                                          R"(},
        {"id":4,"gid":4}],
      "ppoo":[{"id":5,"gid":2,"b":)" + overflowing +
                                          R"(},{"id":6,"gid":4}]},
      {"id":7,"pt":1,"ppo":[{"id":8,"gid":8}]}]})");
    const std::size_t earlier = f.Messages(Logging::LogLevel::Warning).size(); // the fixture's own data set
    f.pages->Reset(config.get());

    EXPECT_EQ(f.pages->Count(), 2u);
    Page page;
    ASSERT_TRUE(f.pages->TryGetPaymentPage(1, page));
    std::vector<std::int32_t> ids;
    for (const Option& option : *page)
        ids.push_back(option->Id());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{2, 4, 6}));
    Option option;
    EXPECT_TRUE(f.pages->TryGetPaymentOption(7, 8, option));
    const auto warnings = f.Messages(Logging::LogLevel::Warning);
    // The log only grows, so the warnings counted before Reset are skipped and just the new ones
    // are compared.
    EXPECT_EQ(std::vector<std::string>(warnings.begin() + static_cast<std::ptrdiff_t>(earlier), warnings.end()),
              (std::vector<std::string>{"[Payments] Payment option 3 of page 1 is skipped: Arithmetic operation "
                                        "resulted in an overflow.",
                                        "[Payments] Payment option 5 of page 1 is skipped: Arithmetic operation "
                                        "resulted in an overflow."}));
}

TEST(PaymentPageCollection, ResetWithoutPagesEmptiesTheCollection) {
    PaymentPagesFixture f;
    f.pages->Reset(nullptr);
    EXPECT_EQ(f.pages->Count(), 0u);
    // The parsed configuration is destroyed at the end of this statement, so the collection cannot
    // rely on it afterwards.
    f.pages->Reset(ReadPaymentConfig("{}").get());
    EXPECT_EQ(f.pages->Count(), 0u);
}

TEST(PaymentPageCollection, ConstructorNamesTheFirstMissingArgument) {
    PaymentPagesFixture f;
    // Returns the exception's text, or "no error", which contains none of the parameter names and
    // so fails the search below. Other exception types are not caught and fail the test.
    const auto message = [](auto make) {
        try {
            make();
        } catch (const ArgumentNullException& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // Each call supplies one more argument than the last, so the name reported moves on to the
    // next missing one.
    EXPECT_NE(message([&] { PaymentPageCollection(nullptr, nullptr, nullptr); }).find("gameConfig"), std::string::npos);
    EXPECT_NE(message([&] { PaymentPageCollection(f.configuration, nullptr, nullptr); }).find("configAccess"),
              std::string::npos);
    EXPECT_NE(message([&] { PaymentPageCollection(f.configuration, f.provider, nullptr); }).find("player"),
              std::string::npos);
}

TEST(PaymentPageCollection, LoadsOnceAndKeepsItsPagesWhenLaterLoadsAnswerOtherwise) {
    PaymentPagesFixture f;
    auto pages = std::make_shared<PaymentPageCollection>(f.configuration, f.provider, f.player);
    GetResult(pages->InitializeAsync({}));
    EXPECT_EQ(pages->Count(), 3u);

    // The second load would give a single page, so a count still at 3 proves that its answer was
    // fetched but not applied.
    f.provider->record = ReadPaymentConfig(R"({"pages":[{"id":1}]})");
    GetResult(pages->InitializeAsync({}));
    EXPECT_EQ(f.provider->requests, 2); // every call asks anew
    EXPECT_EQ(pages->Count(), 3u);
}

TEST(PaymentPageCollection, AFailedLoadFaultsTheTaskAndLeavesTheCollectionEmpty) {
    PaymentPagesFixture f;
    f.provider->failure = std::make_exception_ptr(InvalidOperationException("no archive"));
    auto pages = std::make_shared<PaymentPageCollection>(f.configuration, f.provider, f.player);
    // The call itself must not throw: the failure travels in the task and surfaces only when
    // GetResult asks for it.
    Task<> load = pages->InitializeAsync({});
    EXPECT_THROW(GetResult(load), InvalidOperationException);
    EXPECT_EQ(pages->Count(), 0u);
    // The provider is still set to fail, so this load fails as well, this time with no task for
    // the caller to check.
    pages->Initialize({}); // not observed: nothing escapes
    EXPECT_EQ(pages->Count(), 0u);
}

TEST(PaymentPageCollection, ProductInfoIsAttachedByIdAndAMissingProductIsLogged) {
    PaymentPagesFixture f;
    Store::ProductCollection products;
    // The price text carries right-to-left marks (U+200F) around the number, which PriceString is
    // expected to drop. The literal is split after the first mark because a hex escape takes in
    // all hex digits that follow, and the 4 of the price would become part of it.
    products.Add(std::make_shared<const Store::Product>(
        Store::ProductDefinition{"coins_b", "coins_b", Store::ProductType::Consumable},
        Store::ProductMetadata{"\xE2\x80\x8F"
                               "4,99 \xE2\x80\x8F"
                               "\xE2\x82\xAC",
                               Decimal::FromDouble(4.99), "EUR"}));
    f.pages->SetProductInfo(&products);

    Option b = f.pages->GetPaymentOption(2);
    EXPECT_EQ(b->PriceString(), "4,99 \xE2\x82\xAC");
    EXPECT_EQ(b->Price(), Decimal::FromDouble(4.99));
    EXPECT_EQ(b->ProductCurrencyCode(), "EUR");
    EXPECT_EQ(b->PrevPriceString(), std::nullopt); // "coins_b_old" is unknown
    // The product of option 1 is not in the collection, so its price text stays unset and its
    // price stays zero.
    Option a = f.pages->GetPaymentOption(1);
    EXPECT_EQ(a->PriceString(), std::nullopt);
    EXPECT_EQ(a->Price(), Decimal());
    // The messages are searched for one by one, so errors about other options' products do not
    // matter here.
    const auto errors = f.Messages(Logging::LogLevel::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "[Payments] Product coins_a does not exist"), errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "[Payments] Product coins_b_old does not exist"), errors.end());

    // Null is ignored and does not clear: the currency attached above is still there.
    f.pages->SetProductInfo(nullptr); // nothing changes
    EXPECT_EQ(b->ProductCurrencyCode(), "EUR");
}

} // namespace
} // namespace Corvella::Tillora::Testing
