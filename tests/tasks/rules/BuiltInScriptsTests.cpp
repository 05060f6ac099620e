// Every story script the built-in farms name (their locations' and tasks' scripts) compiles in the strict pass.

#include "story/StoryTestSupport.h"

#include "farm/data/FarmDataReader.h"
#include "story/NLangCompiler.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Corvella::Tillora::Testing {
namespace {

// For each farm, compiles first the four scripts a location can carry, then the two of each task.
// One StoryWorld context serves the whole run, and a failed compile is recorded without stopping
// it, so a single run names each broken script with its farm and its location or task.
TEST(BuiltInScripts, EveryScriptOfTheBuiltInFarmsCompilesStrictly) {
    const std::filesystem::path resources{TILLORA_RESOURCES_DIR};
    FarmDataReader reader(FarmDataReader::FromFolder(resources / FarmDataReader::BuiltInFolder), nullptr);
    const auto set = reader.ReadFarmDataSet();
    // Stops here because with no farms the loops below would have nothing to compile.
    ASSERT_FALSE(set->Farms().empty());
    Story::Testing::StoryWorld world;
    int compiled = 0;
    auto check = [&](const Story::StoryScriptRef& script, const std::string& owner) {
        // An unset script is allowed: it is skipped and not counted.
        if (!script) return;
        std::string message;
        bool error = false;
        Story::NLangCompiler::Compile(*world.context, script->text, message, error);
        EXPECT_FALSE(error) << owner << " " << script->name << ": " << message;
        ++compiled;
    };
    for (const auto& farm : set->CombinedData()) {
        for (const auto& location : farm->LocationsDataList()) {
            for (const auto* script : {&location->LocationPreScript(), &location->LocationPostScript(),
                                       &location->LocationTasksPreScript(), &location->LocationTasksPostScript()}) {
                check(*script, farm->FarmStringType() + "/" + location->LocationId());
            }
        }
        const auto tasks = reader.ReadTasks(*farm);
        // Has to end the test on null, since the loop below dereferences the result.
        ASSERT_NE(tasks, nullptr) << farm->FarmStringType();
        for (const auto& task : tasks->Tasks()) {
            check(task->preScript, farm->FarmStringType() + "/" + task->ID);
            check(task->postScript, farm->FarmStringType() + "/" + task->ID);
        }
    }
    // Without this count the test would also pass when no location or task had a script set.
    EXPECT_GT(compiled, 0);
}

} // namespace
} // namespace Corvella::Tillora::Testing
