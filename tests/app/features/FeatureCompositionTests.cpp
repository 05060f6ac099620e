/*
 * Checks the composition as a whole: the features and services that a full pass gives, and how far
 * it gets when something fails. The full pass is compared with the root's services from before
 * Compose. The failures are rows of one table run by a single parameterized test, where a row
 * names a failing step or arranges the root, and states whether the exception reaches the caller,
 * how many features remain and what the accessors then hold.
 */
#include "app/root/AM.h"

#include "app/features/FeatureCompositionTestSupport.h"
#include "app/features/InAppBadgeView.h"

#include "ads/rules/LowEcpmRVFeature.h"
#include "backend/assets/SharedView.h"
#include "features/framework/AbstractFeature.h"
#include "framework/states/screens/ScreenStates.h"
#include "player/skus/SkuId.h"
#include "tasks/lobby/LobbyView.h"
#include "wordgame/level/LevelView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace Corvella::App::Testing {
namespace {

TEST_F(FeatureCompositionTest, AllStepsGiveTheFeaturesAndRegisterTheTriggerFactoryAndTheHolders) {
    // The keys are taken before composing, so that the services the composition adds can be told
    // from those the fixture registered.
    const std::vector<std::type_index> before = root->Services().Keys();
    FeatureComposition& features = Compose();

    EXPECT_EQ(FeatureCount(), 68);
    // Skipping as many keys as there were before leaves the new ones, which relies on the registry
    // listing its keys in the order they were added. The comparison below checks that order too.
    std::vector<std::type_index> added(root->Services().Keys().begin() + static_cast<std::ptrdiff_t>(before.size()),
                                       root->Services().Keys().end());
    const std::vector<std::type_index> expected = {
        typeid(Features::IFeatureTriggerFactory), typeid(Assets::SharedView<Tillora::LobbyView>),
        typeid(Assets::SharedView<Tillora::LevelView>), typeid(Assets::SharedView<InAppBadgeView>)};
    EXPECT_EQ(added, expected);
    EXPECT_EQ(root->GetService<Features::IFeatureTriggerFactory>(), features.TriggerFactory());
    // A feature is its accessor's object and is found by its class through the root.
    EXPECT_EQ(root->GetService<Tillora::StoreFeature>(), features.StoreManager());
    EXPECT_EQ(root->GetService<Tillora::RollingShopFeature>(), features.RollingShopFeature());
    EXPECT_NE(features.InAppBadgesFeature(), nullptr);
    EXPECT_TRUE(features.InAppBadgesFeature()->HasInApp(7));
    EXPECT_FALSE(features.InAppBadgesFeature()->HasInApp(8));
    EXPECT_NE(features.UpdateProfileService(), nullptr);
    // The first and last names show that the pass ran from end to end and in order.
    EXPECT_EQ(built.front(), "AdsFeature");
    EXPECT_EQ(built.back(), "RollingShopFeature");
}

TEST_F(FeatureCompositionTest, TheOffersMakerGetsTheFrameworkContextAndItsFeatureJoinsTheCollection) {
    std::shared_ptr<Features::IFeatureContext> given;
    // The hook copies the context before moving it into the feature, so the test can compare it
    // with the fixture's own object afterwards.
    setup.LowEcpmRV = [&given](std::shared_ptr<Features::IFeatureContext> context) {
        given = context;
        return Features::AbstractFeature::Create<Tillora::LowEcpmRV::LowEcpmRVFeature>(
            std::move(context), Features::FeatureOptions{}, nullptr);
    };
    FeatureComposition& features = Compose();

    // The count is 68 without this hook as well, so supplying the maker does not add a further
    // feature.
    EXPECT_EQ(FeatureCount(), 68);
    EXPECT_EQ(given, frameworkContext);
    ASSERT_NE(features.LowEcpmRVFeature(), nullptr);
    // The screens' seam is the collection's feature, found by its class through the root.
    const auto offers = root->GetService<Tillora::LowEcpmRV::LowEcpmRVFeature>();
    ASSERT_NE(offers, nullptr);
    EXPECT_EQ(features.LowEcpmRVFeature()->Offers(), offers.get());
}

// Looking a holder up repeatedly must give the same object; a registration that made a new holder
// at each lookup would fail the comparison.
TEST_F(FeatureCompositionTest, TheSharedViewHoldersAreOneObjectEach) {
    Compose();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(root->GetService<Assets::SharedView<Tillora::LobbyView>>(),
                  root->GetService<Assets::SharedView<Tillora::LobbyView>>());
    }
    EXPECT_NE(root->GetService<Assets::SharedView<Tillora::LevelView>>(), nullptr);
    EXPECT_NE(root->GetService<Assets::SharedView<InAppBadgeView>>(), nullptr);
}

// Describes one failure and what is left after it. An empty step name means that no step is made
// to fail, and an empty arrange function leaves the root as the fixture prepared it. The check
// also runs when the composition has thrown, so it must expect null accessors for steps that were
// not reached.
struct FailureCase {
    const char* name;
    std::string failing;
    // Instead of a failing step: how the root is set up to fail.
    std::function<void(FeatureCompositionTest&)> arrange;
    bool endsComposition;
    std::int32_t features;
    std::function<void(const FeatureComposition&)> check;
};

const std::vector<FailureCase> FailureCases = {
    {"in-app messages", "InAppMessagesFeature", nullptr, false, 66,
     [](const FeatureComposition& f) {
         // The badges are lost together with the messages, so 68 becomes 66, while features such
         // as the piggy bank and the rolling shop are still built.
         EXPECT_EQ(f.InAppManager(), nullptr);
         EXPECT_EQ(f.InAppBadgesFeature(), nullptr);
         EXPECT_NE(f.PiggyBankFeature(), nullptr);
         EXPECT_NE(f.RollingShopFeature(), nullptr);
     }},
    {"tournaments", "TournamentsFeature", nullptr, false, 67,
     [](const FeatureComposition& f) {
         // The cheats service goes with the tournaments, but the count falls by one only, to 67,
         // as the service is not a counted feature.
         EXPECT_EQ(f.TournamentsFeature(), nullptr);
         EXPECT_EQ(f.TournamentCheatsService(), nullptr);
         EXPECT_NE(f.TeamsFeature(), nullptr);
         EXPECT_NE(f.RollingShopFeature(), nullptr);
     }},
    {"opening", "",
     [](FeatureCompositionTest& t) {
         // The context is needed before the first feature can be built, so the exception ends the
         // composition with none in the collection.
         t.setup.ProductContext = [](AM&) -> std::shared_ptr<Tillora::FeatureContext> {
             throw InvalidOperationException("no context");
         };
     },
     true, 0, [](const FeatureComposition& f) { EXPECT_EQ(f.AdsController(), nullptr); }},
    {"level reward", "LevelRewardFeature", nullptr, true, 40,
     [](const FeatureComposition& f) {
         // This failure is not skipped like the two above: the 40 features already added stay, and
         // the rolling banners are not reached.
         EXPECT_NE(f.PuzzleAdventureCollectionFeature(), nullptr);
         EXPECT_EQ(f.RollingBannersFeature(), nullptr);
     }},
    {"shared views", "",
     [](FeatureCompositionTest& t) {
         // The holder is registered ahead of the composition, which then throws when it comes to
         // add its own. All 68 features are already there by that time.
         t.Root().Register<Assets::SharedView<Tillora::LevelView>>(
             std::make_shared<Assets::SharedView<Tillora::LevelView>>());
     },
     true, 68, [](const FeatureComposition& f) { EXPECT_NE(f.RollingShopFeature(), nullptr); }},
    {"states registered before", "",
     [](FeatureCompositionTest& t) {
         // The factory is registered under its factory interface, so it is cast to the registry
         // interface to add the screen states ahead of the composition. Finding them there does
         // not end it.
         auto factory = t.Root().GetService<States::IStateFactory>();
         States::ScreenStates::Register(*std::dynamic_pointer_cast<States::IStateRegistry>(factory));
     },
     false, 68, [](const FeatureComposition& f) { EXPECT_NE(f.RollingShopFeature(), nullptr); }},
};

// GoogleTest makes a new fixture for each row, so no row inherits failing names or a changed root
// from another.
class FeatureCompositionFailureTest : public FeatureCompositionTest,
                                      public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FeatureCompositionFailureTest, AFailedStepSkipsOnlyItselfUnlessItEndsTheComposition) {
    const FailureCase& c = GetParam();
    if (!c.failing.empty()) {
        failing.insert(c.failing);
    }
    if (c.arrange) {
        c.arrange(*this);
    }
    // Compose is not used here because the throw has to be caught around InitFeaturesAsync alone,
    // with the composition kept for the check. In the throwing case no task is stored, so the
    // fixture's destructor has nothing to wait for.
    composition = std::make_unique<FeatureComposition>(*root, setup);
    if (c.endsComposition) {
        EXPECT_THROW((void)composition->InitFeaturesAsync(cancel->Token()), Exception);
    } else {
        initialization.emplace(composition->InitFeaturesAsync(cancel->Token()));
    }
    EXPECT_EQ(FeatureCount(), c.features);
    c.check(*composition);
}

INSTANTIATE_TEST_SUITE_P(Steps, FeatureCompositionFailureTest, ::testing::ValuesIn(FailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so "in-app messages" becomes "in_app_messages". The names must also
                             // stay distinct after the replacement.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace Corvella::App::Testing
