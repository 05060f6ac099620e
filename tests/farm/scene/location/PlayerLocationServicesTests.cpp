/*
 * Fills a player's profile with task statuses for two farms and asks the location services about
 * them. A status travels from the table into the profile and comes back as two answers, offered
 * and completed, looked up by task name and farm together.
 */
#include "farm/scene/location/LocationSceneServices.h"

#include "player/profile/ProfileTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

// The player's task progress as the farm's plates and lines ask it: a table of statuses of two farms and the
// answers for each task name and farm.
TEST(PlayerLocationServices, AnswersWhetherATaskIsOfferedOrCompletedFromTheFarmsOwnStatuses) {
    Testing::ProfileFixture player;
    player.profile->Initialize(player.record);
    TaskStatusesByFarmMap map;
    const auto add = [&map](const std::string& farm, const std::string& task, bool available, bool completed) {
        TaskStatus status("Meadow", task, 100, farm);
        status.isAvailable = available;
        status.isCompleted = completed;
        map[farm].push_back(status);
    };
    // Offered means available and not completed, so the well, which is both, is completed but no
    // longer offered. The fence exists on both farms with opposite answers, which shows that the
    // farm's name takes part in the lookup.
    add("Villa", "fence", true, false);
    add("Villa", "well", true, true);
    add("Villa", "barn", false, false);
    add("Venice", "bridge", true, false);
    add("Venice", "fence", false, true);
    player.profile->SetTaskStatusesByFarm(std::move(map));
    // The fixture keeps ownership of the player. The deleter does nothing, because a normal one
    // would destroy the same object a second time.
    const std::shared_ptr<Player> shared(player.profile.get(), [](Player*) {});
    const PlayerLocationServices services(shared, nullptr, nullptr);

    struct Case {
        const char* task;
        const char* farm;
        bool offered;
        bool completed;
    };
    // An unknown farm, an empty farm name, an empty task name and a task that belongs to the other
    // farm all answer false to both questions.
    const Case cases[] = {
        {"fence", "Villa", true, false},   {"well", "Villa", false, true},   {"barn", "Villa", false, false},
        {"bridge", "Villa", false, false}, {"fence", "Venice", false, true}, {"bridge", "Venice", true, false},
        {"fence", "Rome", false, false},   {"fence", "", false, false},      {"", "Villa", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(services.IsTaskOffered(c.task, c.farm), c.offered) << c.task << " on " << c.farm;
        EXPECT_EQ(services.IsTaskCompleted(c.task, c.farm), c.completed) << c.task << " on " << c.farm;
    }
    EXPECT_FALSE(PlayerLocationServices({}, nullptr, nullptr).IsTaskCompleted("well", "Villa")) << "no player";
}

} // namespace
} // namespace Corvella::Tillora
