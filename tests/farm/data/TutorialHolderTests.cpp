/*
 * Checks how FarmDataReader::TutorialHolder gathers the cells of a farm's tutorial assets into one
 * holder. Each test fills _tutorialsDataList with assets built in memory, then reads the result
 * through TutorialsList and BatchesDictionary. The script names differ from cell to cell, so the
 * name found under a batch number shows which cell supplied it.
 */
#include "farm/data/FarmDataReader.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

std::shared_ptr<const Story::TutorialData_SO> Asset(std::vector<Story::TutorialCellStruct> cells) {
    auto asset = std::make_shared<Story::TutorialData_SO>();
    asset->batches = std::move(cells);
    return asset;
}

Story::StoryScriptRef Script(const std::string& name) {
    return std::make_shared<const Story::StoryScriptAsset>(Story::StoryScriptAsset{.name = name, .text = "@@wait 0"});
}

TEST(FarmTutorialHolder, TheCellsOfEveryTutorialAssetOfTheFarmFillTheHolderTogether) {
    FarmData_SO farm;
    // The null between the two assets has to be passed over without ending the walk, as the cells
    // after it are still expected. A cell with isBatch false becomes a tutorial named by its
    // batchId; one with isBatch true is filed under the number in its batchId, so "101" is found
    // at key 101.
    farm._tutorialsDataList = {
        Asset({{.isBatch = false, .batchId = "FirstTutorial_Villa", .batchAsset = Script("first")},
               {.isBatch = true, .batchId = "100", .batchAsset = Script("batch_100")}}),
        nullptr,
        Asset({{.isBatch = false, .batchId = "Villa_NewFarmTutorial", .batchAsset = Script("new_farm")},
               {.isBatch = true, .batchId = "101", .batchAsset = Script("batch_101")}}),
    };
    const auto holder = FarmDataReader::TutorialHolder(farm);
    ASSERT_EQ(holder->TutorialsList()->size(), 2u);
    EXPECT_EQ((*holder->TutorialsList())[0].name, "FirstTutorial_Villa");
    EXPECT_EQ((*holder->TutorialsList())[1].name, "Villa_NewFarmTutorial");
    ASSERT_EQ(holder->BatchesDictionary().size(), 2u);
    EXPECT_EQ(holder->BatchesDictionary().at(100)->name, "batch_100");
    EXPECT_EQ(holder->BatchesDictionary().at(101)->name, "batch_101");
}

TEST(FarmTutorialHolder, ABatchGivenByTwoAssetsIsReportedAndTheFirstKept) {
    FarmData_SO farm;
    // Both assets give batch 100, with the scripts "a" and "b". List order decides, so "a" stays,
    // and the repeat must not keep 101 of the same asset from being added.
    farm._tutorialsDataList = {Asset({{.isBatch = true, .batchId = "100", .batchAsset = Script("a")}}),
                               Asset({{.isBatch = true, .batchId = "100", .batchAsset = Script("b")},
                                      {.isBatch = true, .batchId = "101", .batchAsset = Script("c")}})};
    std::vector<std::string> reports;
    const auto holder =
        FarmDataReader::TutorialHolder(farm, [&reports](const std::string& text) { reports.push_back(text); });
    EXPECT_EQ(reports,
              std::vector<std::string>{"[TUTORIALS DATA ERROR] Batch 100 is defined twice, the first one is kept"});
    ASSERT_EQ(holder->BatchesDictionary().size(), 2u);
    EXPECT_EQ(holder->BatchesDictionary().at(100)->name, "a");
    EXPECT_EQ(holder->BatchesDictionary().at(101)->name, "c");
}

} // namespace
