// The saga's installer on the game booted in process as the executable boots it (the root over the game's steps,
// the shipped folder): the composed feature is the real one over its own level bank, which serves the shipped saga
// pack's 30 levels; the level controller and the level plugins find it; the shipped "saga" data set puts a new player
// in its trial campaign, whose levels open later (from main level 3).

#include "RecordedGameSteps.h"
#include "support/BuildPaths.h"

#include "app/GameSteps.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"

#include "events/saga/SagaFeature.h"
#include "framework/app/ServiceProviderExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvella::App {
namespace {

class SagaInstallerTest : public Testing::ShippedGameBootTest {
protected:
    SagaInstallerTest() : ShippedGameBootTest("saga_installer") {}
};

TEST_F(SagaInstallerTest, TheComposedSagaHasItsOwnBankOverTheShippedPackAndANewPlayerInItsTrial) {
    const auto features = BootComposedFeatures();
    ASSERT_NE(features, nullptr);
    const auto game = steps_->Steps()->Game();
    const auto feature = features->SagaFeature();
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->Tag(), "Saga");
    const auto bank = feature->LevelsLoader();
    ASSERT_NE(bank, nullptr);
    // Its own bank: the saga pack's 30 levels without a loop, not the main pack's 300 that loop.
    EXPECT_TRUE(bank->HasDownloadedLevel("en", 30));
    EXPECT_ANY_THROW(bank->HasDownloadedLevel("en", 31));
    EXPECT_EQ(ServiceProviderExtensions::GetService<Tillora::ISagaFeature>(game->Shell()->PluginServices()).get(),
              static_cast<Tillora::ISagaFeature*>(feature.get()))
        << "the level plugins find the feature";
    EXPECT_TRUE(feature->IsInitializedAndEnabled());
    ASSERT_NE(feature->Campaign(), nullptr);
    EXPECT_TRUE(feature->Campaign()->IsTrial());
    EXPECT_FALSE(feature->Campaign()->IsSagaLevelsAccessible()) << "a new player is below main level 3";
    EXPECT_EQ(game->ManagerSide()->SelectedSagaLevel(), 1);
}

} // namespace
} // namespace Corvella::App
