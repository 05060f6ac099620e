// What a feature pays of a configured reward: the catalogue's filters run on a writable copy and the modifier on
// the filtered one; a failing filter pays the plain copy, a throwing modifier pays the filtered copy without what it
// had changed, each logged, and the configured reward is never changed.

#include "features/framework/FeatureRewards.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "player/skus/ISkuFilter.h"
#include "player/skus/SkuTestCatalog.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Corvella::Features::Testing {
namespace {

using Tillora::SkuBundle;
using Tillora::SkuId;
using Tillora::SkusExtensions;
using Tillora::Testing::AppCatalog;
using Tillora::Testing::Item;

// Every Hammer becomes 10 coins; or the filter fails.
class HammerToCoins final : public Tillora::ISkuFilter {
public:
    explicit HammerToCoins(bool fails) : fails_(fails) {}
    void Apply(SkuBundle& bundle) override {
        if (fails_) {
            throw std::runtime_error("no such filter");
        }
        const std::int64_t hammers = SkusExtensions::GetSkuAmount(bundle, SkuId::Hammer);
        SkusExtensions::Remove(bundle, SkuId::Hammer);
        SkusExtensions::Add(bundle, SkuId::Coins, hammers * 10);
    }

private:
    bool fails_;
};

// Doubles the coins; or doubles them and then fails.
class DoubleCoins final : public IFeatureRewardModifier {
public:
    explicit DoubleCoins(bool fails) : fails_(fails) {}
    void Apply(SkuBundle& reward, const std::shared_ptr<const Funnel>&) override {
        SkusExtensions::Add(reward, SkuId::Coins, SkusExtensions::GetSkuAmount(reward, SkuId::Coins));
        if (fails_) {
            throw std::runtime_error("half applied");
        }
    }

private:
    bool fails_;
};

TEST(FeatureRewardsTest, TheFilteredRewardIsModifiedOnACopyAndAFailingStepFallsBackToTheStepBefore) {
    const struct {
        const char* name;
        bool filterFails;
        std::shared_ptr<IFeatureRewardModifier> modifier;
        const char* paid;
        int errors;
    } cases[] = {
        {"filtered, no modifier", false, nullptr, "{Coins=25, Shovel=1}", 0},
        {"filtered and doubled", false, std::make_shared<DoubleCoins>(false), "{Coins=50, Shovel=1}", 0},
        {"a throwing modifier changes nothing", false, std::make_shared<DoubleCoins>(true), "{Coins=25, Shovel=1}", 1},
        {"a failing filter pays the plain copy", true, nullptr, "{Coins=5, Hammer=2, Shovel=1}", 1},
        {"a failing filter, then doubled", true, std::make_shared<DoubleCoins>(false), "{Coins=10, Hammer=2, Shovel=1}",
         1},
    };
    AppCatalog();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [factory, records] = Logging::RecordingLoggerTarget::CreateFactory();
        const auto logger = factory->CreateLogger("Feature");
        AppCatalog()->SetFilter(static_cast<std::uint16_t>(SkuId::Hammer),
                                std::make_shared<HammerToCoins>(c.filterFails));
        const SkuBundle configured(SkuBundle{Item(SkuId::Coins, 5), Item(SkuId::Hammer, 2), Item(SkuId::Shovel, 1)},
                                   true);
        const SkuBundle paid = ModifiedReward(configured, c.modifier, nullptr, *logger, "Collect");
        AppCatalog()->SetFilter(static_cast<std::uint16_t>(SkuId::Hammer), nullptr);

        EXPECT_EQ(paid.ToString(), c.paid);
        EXPECT_FALSE(paid.IsReadOnly());
        EXPECT_EQ(configured.ToString(), "{Coins=5, Hammer=2, Shovel=1}") << "the configured reward changed";
        int errors = 0;
        for (const auto& entry : records->Entries()) {
            errors += entry.Level == Logging::LogLevel::Error ? 1 : 0;
        }
        EXPECT_EQ(errors, c.errors);
    }
}

} // namespace
} // namespace Corvella::Features::Testing
