/*
 * Checks the location effects' access to a player's variables and saved object states against a
 * real profile: reads, writes and change notices while the player lives, then the refusals once it
 * is gone.
 */
#include "app/LocationEffectServices.h"

#include "player/profile/ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvella::App {
namespace {

using TilloraShared::Objects::StateData;

TEST(LocationEffectServicesTest, ReadsOneVariableWritesOnlyChangesAndWalksTheSavedStatesInOrder) {
    Tillora::Testing::ProfileFixture fixture;
    std::shared_ptr<Tillora::Player> player(std::move(fixture.profile));
    player->Initialize(fixture.record);
    // The content controller's getter answers null, which is why FindLocation finds nothing below.
    LocationEffectServices services(player, []() -> const Tillora::ContentController* { return nullptr; });
    int changes = 0;
    auto subscription = fixture.record->Vars().Changed().Subscribe([&] { ++changes; });

    ASSERT_TRUE(services.HasPlayerVariables());
    EXPECT_TRUE(services.AddVariableSafe("gate_open", "true"));
    EXPECT_EQ(changes, 1);
    // Success means that the variable holds the text, not that it changed: the second call returns
    // true and the count stays 1.
    EXPECT_TRUE(services.AddVariableSafe("gate_open", "true"));
    EXPECT_EQ(changes, 1) << "storing the stored text raises no change notice";
    std::string value;
    EXPECT_TRUE(services.TryGetPlayerVariable("gate_open", value));
    EXPECT_EQ(value, "true");
    EXPECT_FALSE(services.TryGetPlayerVariable("gate_closed", value));

    OrderedMap<std::string, StateData> states;
    states["first"] = StateData("cart", 2);
    states["cart"] = StateData("cart", 3);
    player->SetVistaraState(states);
    ASSERT_TRUE(services.SavedState("cart"));
    // The lookup goes by the object named inside the record, not by the map's key: key "first"
    // holds cart with 2 and precedes key "cart" with 3.
    EXPECT_EQ(services.SavedState("cart")->stateId, 2) << "the first record of that object, in the map's order";
    EXPECT_FALSE(services.SavedState("fountain"));
    EXPECT_EQ(services.FindLocation("Square"), nullptr) << "no farm composed yet";

    // Releases the test's share; the refusals that follow show that the services do not keep the
    // player alive.
    player.reset();
    EXPECT_FALSE(services.HasPlayerVariables());
    EXPECT_FALSE(services.AddVariableSafe("gate_open", "false"));
    EXPECT_FALSE(services.SavedState("cart"));
}

} // namespace
} // namespace Corvella::App
