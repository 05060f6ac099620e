// What the farm switch controller reads of the game's task services: the content limit chosen from the data set
// decides which farm comes next, and the completed tasks of a farm are counted by the task rules.

#include "app/FarmDataHooks.h"
#include "app/FarmTaskServices.h"

#include "RefusingFarmLoader.h"

#include "farm/scene/switching/VistaraSwitchController.h"
#include "player/profile/ProfileTestSupport.h"

#include "framework/logging/NullLogger.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::App;

namespace {

// Puts the real task services over the built-in farms and a test player on Venice, lets them fill
// in a switch controller's services, then asks that controller which farm comes next and how much
// of a farm is done. The controller and the task services share one farm collection and one player
// profile, so a status added to the profile shows in the controller's next answer. The content
// limit is set on the task services before the controller is built and asked.
const std::filesystem::path Resources{TILLORA_RESOURCES_DIR};

struct SwitchOverTasks {
    SwitchOverTasks() {
        profile.profile->Initialize(profile.record);
        profile.profile->SetCurrentFarm("Venice");
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        farms = FarmDataHooks::LoadBuiltIn(Resources, factory->CreateLogger("FarmData"));
        FarmTaskServicesDependencies dependencies;
        dependencies.LoggerFactory = factory;
        dependencies.Clock = profile.clock;
        dependencies.Resources = Resources;
        // Looks the player up through `this` on each call, so the fixture has to stay at the
        // address where it was constructed.
        dependencies.PlayerProfile = [this] { return profile.profile.get(); };
        dependencies.FarmData = farms;
        dependencies.VersionCode = 14002;
        tasks = std::make_unique<FarmTaskServices>(std::move(dependencies));
    }
    std::shared_ptr<Tillora::VistaraSwitchController> Switch() {
        Tillora::VistaraSwitchServices services;
        services.Farms = farms;
        // The switch controller never loads here: the order of the farms is all that is asked.
        services.Loader = std::make_shared<Corvella::App::Testing::RefusingFarmLoader>();
        services.Logger = Logging::NullLogger::Instance();
        services.CurrentFarm = [this] { return profile.profile->CurrentFarm(); };
        // Adds the answers that come from the task services. It has to run before the next line,
        // which moves the filled struct into the controller.
        tasks->FillSwitchServices(services);
        return std::make_shared<Tillora::VistaraSwitchController>(std::move(services), nullptr, nullptr);
    }

    // Members are destroyed in reverse order, so `tasks` goes first, while the profile its
    // callback reads still exists.
    Tillora::Testing::ProfileFixture profile;
    std::shared_ptr<Tillora::FarmDataCollection_SO> farms;
    std::unique_ptr<FarmTaskServices> tasks;
};

// A data set with a single item, placed on `farm`: "Villa" yields "f": "Villa". The name is pasted
// in unescaped, so it must hold no quotes or backslashes.
std::string LimitAt(const std::string& farm) {
    return R"({"vf": 1, "vh": "test", "ts": 0, "f": 0, "sg": 2, "s": [0], "items": [{"id": 7, "f": ")" + farm +
           R"(", "l": 1, "sl": 1, "vmin": 0, "vmax": 0, "s_ts": 0}]})";
}

// The limit's own farm still counts as released: with the limit on Villa, Villa follows Venice;
// with it on Venice, nothing does.
TEST(FarmSwitchServices, TheNextFarmIsReleasedOnlyWhenItLiesBeforeTheContentLimitsFarm) {
    struct Case {
        const char* what;
        std::optional<std::string> config;
        std::optional<std::string> nextOfVenice;
    };
    for (const Case& c : {Case{"a limit on the second farm", LimitAt("Villa"), std::string("Villa")},
                          Case{"the default limit (no data set)", std::nullopt, std::string("Villa")},
                          Case{"a limit on the first farm", LimitAt("Venice"), std::nullopt}}) {
        SCOPED_TRACE(c.what);
        // Each case gets a new game, so a limit set by one cannot reach the next.
        SwitchOverTasks game;
        game.tasks->InitializeContentLimit(c.config);
        const auto switcher = game.Switch();
        EXPECT_EQ(switcher->GetNextFarmName(), c.nextOfVenice);
        EXPECT_EQ(switcher->IsNextFarmAvailableInConfig("Venice"), c.nextOfVenice.has_value());
    }
}

TEST(FarmSwitchServices, TheFarmFractionCountsTheTasksTheRulesSeeCompleted) {
    SwitchOverTasks game;
    const auto switcher = game.Switch();
    EXPECT_EQ(switcher->FarmTasksProgress("Venice"), 0.0f);
    game.profile.profile->AddTaskStatus("Square", "clean_fountain", 100, "Venice");
    EXPECT_EQ(switcher->FarmTasksProgress("Venice"), 0.0f) << "a task on offer is not done";
    game.profile.profile->SetTaskDone("Square", "clean_fountain", "Venice");
    // Takes Venice to be the first farm of the collection.
    const auto tasks = game.farms->Farms().front()->FarmTasks();
    // Keeps the division below from dividing by zero. One done task out of 20, for example, would
    // be 0.05.
    ASSERT_GT(tasks, 0);
    EXPECT_FLOAT_EQ(switcher->FarmTasksProgress("Venice"), 1.0f / static_cast<float>(tasks));
}

} // namespace
