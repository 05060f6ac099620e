/*
 * Checks that the cheats collection is available exactly in the Debug test configuration, that
 * registering constructs and keeps a cheats object there and constructs none elsewhere, and that a
 * cheats object's text form comes from its feature's tag. A static counter shows whether
 * registration constructed anything.
 */
#include "features/framework/cheats/FeatureCheats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvella::Features {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct DailyChase {
    std::string Tag() const { return "daily_chase"; }
};

// Counts how many were ever made.
class DailyChaseCheats final : public FeatureCheats<DailyChase> {
public:
    explicit DailyChaseCheats(std::shared_ptr<DailyChase> feature) : FeatureCheats(std::move(feature)) { ++made; }
    static inline int made = 0;
};

TEST(FeatureCheatsTest, OnlyDebugBuildsCarryCheats) {
    EXPECT_EQ(FeatureCheatsCollection::Available, std::string(TILLORA_TEST_BUILD_CONFIG) == "Debug")
        << "configuration " << TILLORA_TEST_BUILD_CONFIG;
}

TEST(FeatureCheatsTest, RegistrationKeepsCheatsOnlyWhereTheBuildHasThem) {
    // The counter is static and outlives each collection, so it is reset before an exact count is
    // checked.
    DailyChaseCheats::made = 0;
    FeatureCheatsCollection cheats;
    cheats.Register<DailyChaseCheats>(std::make_shared<DailyChase>());
    if constexpr (FeatureCheatsCollection::Available) {
        EXPECT_THAT(cheats.Names(), ElementsAre("daily_chase"));
        EXPECT_EQ(DailyChaseCheats::made, 1);
    } else {
        EXPECT_THAT(cheats.All(), IsEmpty());
        EXPECT_EQ(DailyChaseCheats::made, 0) << "a build without cheats never makes one";
    }
}

TEST(FeatureCheatsTest, TheTextFormIsTheFeaturesTag) {
    EXPECT_EQ(FeatureCheats<DailyChase>(std::make_shared<DailyChase>()).ToString(), "daily_chase");
    // A null feature must give empty text, without reaching Tag.
    EXPECT_EQ(FeatureCheats<DailyChase>(nullptr).ToString(), "");
}

} // namespace
} // namespace Corvella::Features
