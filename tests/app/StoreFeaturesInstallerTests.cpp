// The store's product pieces on the game booted in process as the executable boots it (the shipped folder): the
// composed bundles' catalogue reads the shipped "bundles" data set, on for a new player (segment 76 holds every
// player); the saga reports through the product's analytics adapter; the pre-game boosters'
// switch is the real feature over the shipped "pregameboosters" data set, off for a new player (segment 602
// starts at level 1).

#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"

#include "app/GameSteps.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"

#include "events/saga/SagaFeature.h"
#include "player/skus/SkuId.h"
#include "store/features/SagaAnalytics.h"
#include "store/features/StoreFeatures.h"

#include <gtest/gtest.h>

#include <memory>

namespace Corvella::App {
namespace {

class StoreFeaturesInstallerTest : public Testing::ShippedGameBootTest {
protected:
    StoreFeaturesInstallerTest() : ShippedGameBootTest("store_features_installer") {}
};

TEST_F(StoreFeaturesInstallerTest, TheGameComposesTheBundlesTheSagaAnalyticsAndThePregameSwitch) {
    const auto features = BootComposedFeatures();
    ASSERT_NE(features, nullptr);

    const auto bundles = features->BundlesFeature();
    ASSERT_NE(bundles, nullptr);
    const auto starter = bundles->GetBundle(1);
    ASSERT_NE(starter, nullptr) << "the shipped catalogue was not read";
    Tillora::SkuItem coins;
    ASSERT_TRUE(starter->TryGetSkuItem(static_cast<std::uint16_t>(Tillora::SkuId::Coins), coins));
    EXPECT_EQ(coins.Amount, 1000);
    EXPECT_TRUE(bundles->IsInitializedAndEnabled()) << "segment 76 holds every player";

    const auto saga = features->SagaFeature();
    ASSERT_NE(saga, nullptr);
    const auto* adapter = dynamic_cast<Tillora::SagaAnalytics*>(saga->AnalyticsAdapter().get());
    ASSERT_NE(adapter, nullptr);
    ASSERT_NE(AM::Instance()->EventManager(), nullptr);
    EXPECT_EQ(adapter->Events().get(),
              static_cast<Analytics::IAnalyticsEventLogger*>(AM::Instance()->EventManager().get()))
        << "the adapter sends to the root's event manager";

    const auto pregame = features->PregameBoostersFeature();
    ASSERT_NE(pregame, nullptr);
    EXPECT_EQ(pregame->Tag(), "PregameBoosters");
    EXPECT_FALSE(pregame->IsInitializedAndEnabled()) << "a new player has won no level";
}

} // namespace
} // namespace Corvella::App
