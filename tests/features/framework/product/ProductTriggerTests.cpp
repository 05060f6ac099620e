/*
 * Checks which trigger records the default factory accepts and when the resulting triggers report
 * to their context. A trigger is created from a record, activated with a context and then driven
 * by messages sent through that context's messenger. A matching message leads to OnTrigger, which
 * the test context counts as an impression. The final test fixes the text forms of the messages.
 */
#include "features/framework/product/ProductTriggers.h"

#include "features/framework/FeatureTrigger.h"

#include "player/state/PlayerTestSupport.h"

#include "framework/app/StrongReferenceMessenger.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

class CountingContext final : public Features::IFeatureTriggerContext {
public:
    std::shared_ptr<IMessenger> Messenger() const override { return messenger; }
    void OnTrigger(Features::FeatureTrigger&) override { ++impressions; }
    // Public and replaceable, so that two contexts can listen on one messenger while keeping
    // separate counts.
    std::shared_ptr<IMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    int impressions = 0;
};

Features::FeatureTriggerDto Record(const char* id, std::int32_t xi = 0, std::int32_t yi = 0, const char* xs = nullptr) {
    Features::FeatureTriggerDto record;
    record.id = id;
    record.xi = xi;
    record.yi = yi;
    // A null xs must be skipped, because building a string from a null character pointer is
    // undefined behaviour.
    if (xs != nullptr) {
        record.xs = xs;
    }
    return record;
}

class ProductTriggerTest : public ::testing::Test {
protected:
    // Declaration order matters: the player is built from the clock and the factory from the
    // player.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Testing::TestNow());
    std::shared_ptr<Player2> player = Testing::MakeTestPlayer(clock);
    DefaultTriggerFactory factory{player};
    CountingContext context;
};

TEST_F(ProductTriggerTest, FactoryKnowsTheSevenIdsExactly) {
    for (const char* id : {"login", "level_started", "level_completed", "back_to_lobby", "task_completed",
                           "location_completed", "farm_completed"}) {
        EXPECT_NE(factory.CreateTrigger(Record(id)), nullptr) << id;
    }
    // Ids match by exact case. An unknown or default id yields null instead of an exception; only
    // a null player makes the constructor throw.
    EXPECT_EQ(factory.CreateTrigger(Record("Login")), nullptr);
    EXPECT_EQ(factory.CreateTrigger(Features::FeatureTriggerDto{}), nullptr);
    EXPECT_THROW(DefaultTriggerFactory(nullptr), ArgumentNullException);
}

// Both bounds are inclusive, and a yi of 0 means no upper bound. With 10 and 20, level 20 fires
// and 21 does not; with 10 and 0, level 500 still fires.
struct LevelBoundCase {
    std::int32_t xi;
    std::int32_t yi;
    std::int32_t level;
    bool fires;
};

class LevelBoundTest : public ProductTriggerTest, public ::testing::WithParamInterface<LevelBoundCase> {};

TEST_P(LevelBoundTest, LevelCompletedTriggerFiresInsideItsLevelBounds) {
    const auto& c = GetParam();
    // Player and message carry the same level, so these cases do not show which of the two the
    // trigger reads.
    player->SetLevel(c.level);
    auto trigger = factory.CreateTrigger(Record("level_completed", c.xi, c.yi));
    trigger->Activate(&context);
    MessengerExtensions::Send(*context.messenger, LevelCompletedMessage(c.level, "L" + std::to_string(c.level)));
    EXPECT_EQ(context.impressions, c.fires ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Bounds, LevelBoundTest,
                         ::testing::Values(LevelBoundCase{10, 0, 9, false}, LevelBoundCase{10, 0, 10, true},
                                           LevelBoundCase{10, 0, 500, true}, LevelBoundCase{10, 20, 20, true},
                                           LevelBoundCase{10, 20, 21, false}, LevelBoundCase{0, 0, 0, true}));

TEST_F(ProductTriggerTest, TaskTriggerMatchesItsTaskIgnoringCaseAndAnEmptyNameMatchesAll) {
    auto named = factory.CreateTrigger(Record("task_completed", 0, 0, "Barn_Roof"));
    auto any = factory.CreateTrigger(Record("task_completed"));
    CountingContext anyContext;
    // With a shared messenger each send reaches both triggers. The first message matches both and
    // the second only the unnamed one, giving 1 and 2.
    anyContext.messenger = context.messenger;
    named->Activate(&context);
    any->Activate(&anyContext);
    MessengerExtensions::Send(*context.messenger, VistaraTaskCompletedMessage("farm", "yard", "barn_roof", false));
    MessengerExtensions::Send(*context.messenger, VistaraTaskCompletedMessage("farm", "yard", "fence", false));
    EXPECT_EQ(context.impressions, 1);
    EXPECT_EQ(anyContext.impressions, 2);

    // A reset trigger hears nothing.
    named->Reset();
    // This text matched before the reset, so the unchanged count is due to the reset alone.
    MessengerExtensions::Send(*context.messenger, VistaraTaskCompletedMessage("farm", "yard", "barn_roof", false));
    EXPECT_EQ(context.impressions, 1);
}

TEST(FlowMessagesTest, TextForms) {
    // The constructor takes the number first, but the text puts the name first.
    EXPECT_EQ(LevelCompletedMessage(11, "L12").ToString(), "LevelCompletedMessage(L12/11)");
    EXPECT_EQ(LevelStartedMessage(0, "L1").ToString(), "LevelStartedMessage(L1/0)");
    EXPECT_EQ(LanguageChangedMessage("de").ToString(), "LanguageChangedMessage(de)");
    // The Boolean argument leaves no trace in the text.
    EXPECT_EQ(VistaraTaskCompletedMessage("f", "l", "t", true).ToString(), "VistaraTaskCompletedMessage(f.l.t)");
    EXPECT_EQ(VistaraLocationCompletedMessage("f", "l").ToString(), "VistaraLocationCompletedMessage(f.l)");
    EXPECT_EQ(VistaraFarmCompletedMessage("f").ToString(), "VistaraFarmCompletedMessage(f)");
    EXPECT_EQ(LoginMessage().ToString(), "LoginMessage");
    EXPECT_EQ(BackToLobbyMessage().ToString(), "BackToLobbyMessage");
}

} // namespace
} // namespace Corvella::Tillora
