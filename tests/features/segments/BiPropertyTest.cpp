// BI properties: how a value is typed, expiry, their order and the collection by name.

#include "SegmentTestSupport.h"

#include "features/segments/BiPropertyCollection.h"

#include <gtest/gtest.h>

namespace Corvella::Segments {
namespace {

using namespace std::chrono_literals;
using Testing::TestNow;

// At most one typed value is present for a text. Surrounding spaces are dropped and Booleans
// ignore case, so " FALSE " gives false. 9223372036854775808 is one above the largest 64-bit
// integer and therefore becomes a double. Texts such as inf, 0x10 and 1e stay untyped, although
// some number parsers would accept all or part of them.
TEST(BiPropertyTest, ValuesAreTypedBooleanThenIntegerThenDouble) {
    const struct {
        std::optional<std::string> value;
        std::optional<bool> boolean;
        std::optional<std::int64_t> integer;
        std::optional<double> number;
    } cases[] = {
        {" 42 ", std::nullopt, 42, std::nullopt},
        {"-7", std::nullopt, -7, std::nullopt},
        {"true", true, std::nullopt, std::nullopt},
        {" FALSE ", false, std::nullopt, std::nullopt},
        {"1.5e3", std::nullopt, std::nullopt, 1500.0},
        {"-.25", std::nullopt, std::nullopt, -0.25},
        {"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808.0},
        {"winter_ua", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt, std::nullopt},
        {"1e", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const BiProperty property("p", c.value);
        const std::string label = c.value.value_or("<none>");
        EXPECT_EQ(property.BoolValue(), c.boolean) << label;
        EXPECT_EQ(property.IntValue(), c.integer) << label;
        EXPECT_EQ(property.FloatValue(), c.number) << label;
    }
}

TEST(BiPropertyTest, AnEmptyNameIsAnArgumentError) {
    // Caught by hand rather than with EXPECT_THROW, so that the reported parameter name can be
    // checked too.
    try {
        BiProperty("", "1");
        FAIL() << "expected ArgumentException";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "name");
    }
}

TEST(BiPropertyTest, ExpiresWhenTheInstantReachesItsEndUnlessItNeverExpires) {
    // The end instant itself counts as expired: one nanosecond earlier the property is still
    // valid.
    const BiProperty campaign("install_campaign", "x", TestNow());
    EXPECT_FALSE(campaign.IsExpired(TestNow() - 1ns));
    EXPECT_TRUE(campaign.IsExpired(TestNow()));
    // Without an end, even the largest representable time does not expire the property.
    EXPECT_FALSE(BiProperty("forever", "x").IsExpired(UtcTime::max()));
}

TEST(BiPropertyTest, OrderExpiredFirstThenByKind) {
    // One fixed instant is passed to the comparisons, so no property changes its expiry state
    // between them.
    const auto now = TestNow();
    const BiProperty expired("a", "5", now - 1s);
    const BiProperty alsoExpired("b", "1", now - 2s);
    const BiProperty five("c", "5");
    const BiProperty fivePointFive("d", "5.5");
    const BiProperty yes("e", "true");
    const BiProperty no("f", "false");
    const BiProperty text("g", "abc");
    // A null counterpart sorts before a property.
    EXPECT_EQ(five.CompareTo(nullptr, now), 1);
    // Two expired properties are equal, whatever their values (5 and 1) or end times.
    EXPECT_EQ(expired.CompareTo(&alsoExpired, now), 0);
    EXPECT_EQ(expired.CompareTo(&five, now), -1);
    EXPECT_EQ(five.CompareTo(&expired, now), 1);
    // Integer and double compare as numbers, so 5 comes before 5.5.
    EXPECT_EQ(five.CompareTo(&fivePointFive, now), -1);
    EXPECT_EQ(fivePointFive.CompareTo(&five, now), 1);
    EXPECT_EQ(no.CompareTo(&yes, now), -1);
    // As texts, "true" follows "5", because digits sort before letters. False before true, checked
    // above, is the Boolean order.
    EXPECT_EQ(yes.CompareTo(&five, now), 1);
    // A number against a Boolean or a text falls back to the value texts.
    EXPECT_EQ(five.CompareTo(&text, now), -1);
    const BiProperty sameText("h", "abc");
    EXPECT_EQ(text.CompareTo(&sameText, now), 0);
}

TEST(BiPropertyCollectionTest, NamesAreExactAndTheFirstAdditionWins) {
    BiPropertyCollection properties;
    properties.Add(std::make_shared<BiProperty>("install_campaign", "a"));
    EXPECT_THROW(properties.Add(std::make_shared<BiProperty>("install_campaign", "b")), ArgumentException);
    EXPECT_THROW(properties.Add(nullptr), ArgumentNullException);
    std::shared_ptr<BiProperty> found;
    ASSERT_TRUE(properties.TryGetValue("install_campaign", found));
    EXPECT_EQ(found->Value(), "a");
    // The failed lookup must also clear found, which still holds the property from the successful
    // lookup.
    EXPECT_FALSE(properties.TryGetValue("Install_Campaign", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(properties.Count(), 1);
    // The argument has no value, unlike the stored property, so removal goes by name.
    EXPECT_TRUE(properties.Remove(BiProperty("install_campaign", std::nullopt)));
    EXPECT_EQ(properties.Count(), 0);
}

} // namespace
} // namespace Corvella::Segments
