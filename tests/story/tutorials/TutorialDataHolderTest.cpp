/*
 * Checks how the cells of the tutorial data are split into a list of named tutorials and a map of
 * batches keyed by number. Each fill builds new content and replaces the old, and a fill that
 * fails leaves the old in place. The last test hands the list to the tutorial controller and runs
 * an entry from it.
 */
#include "story/tutorials/TutorialDataHolder.h"

#include "TutorialTestSupport.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Story;
using namespace Corvella::Story::Testing;

namespace {

// A named cell carries its name in batchId; isBatch decides whether that text is read as a name or
// as a number.
TutorialCellStruct Named(const std::string& name, StoryScriptRef script) {
    return {.isBatch = false, .batchId = name, .batchAsset = std::move(script)};
}
TutorialCellStruct Batch(const std::string& id, StoryScriptRef script) {
    return {.isBatch = true, .batchId = id, .batchAsset = std::move(script)};
}

TEST(TutorialDataHolder, NamedCellsFormTheListAndBatchCellsTheMapEachFillReplacingTheLast) {
    TutorialDataHolder holder;
    // The list can be read before the first fill: it is empty, not null.
    EXPECT_TRUE(holder.TutorialsList()->empty());
    EXPECT_TRUE(holder.BatchesDictionary().empty());
    const auto a = Script("a.txt");
    const auto three = Script("batch_3.txt");
    const auto b = Script("b.txt");
    holder.InitTutorialData({Named("A", a), Batch("3", three), Named("B", b)});
    ASSERT_EQ(holder.TutorialsList()->size(), 2u);
    EXPECT_EQ((*holder.TutorialsList())[0].name, "A");
    EXPECT_EQ((*holder.TutorialsList())[0].script, a);
    EXPECT_EQ((*holder.TutorialsList())[1].name, "B");
    ASSERT_EQ(holder.BatchesDictionary().size(), 1u);
    // The text "3" has become the number 3, the key of the map.
    EXPECT_EQ(holder.BatchesDictionary().at(3), three);
    // Batches keeps the cells of both kinds, so it counts 3 where the list has 2 and the map 1.
    EXPECT_EQ(holder.Batches().size(), 3u);

    // A list handed out earlier stays as it was.
    const auto earlier = holder.TutorialsList();
    holder.InitTutorialData({Named("C", a), Batch("7", b)});
    ASSERT_EQ(holder.TutorialsList()->size(), 1u);
    EXPECT_EQ((*holder.TutorialsList())[0].name, "C");
    EXPECT_EQ(holder.BatchesDictionary().count(3), 0u);
    EXPECT_EQ(holder.BatchesDictionary().at(7), b);
    // The second fill made a new list instead of changing the shared one, so a holder of the old
    // list still sees A and B.
    EXPECT_EQ(earlier->size(), 2u);
}

TEST(TutorialDataHolder, ABadBatchIdFailsAndKeepsThePreviousContent) {
    // No number, a number with letters after it, and no text: the whole id has to be a number, so
    // "12a" is not read as 12.
    for (const char* id : {"first", "12a", ""}) {
        SCOPED_TRACE(id);
        TutorialDataHolder holder;
        holder.InitTutorialData({Named("Kept", Script("k")), Batch("1", Script("one"))});
        EXPECT_THROW(holder.InitTutorialData({Batch(id, Script("x"))}), FormatException);
        // The failed fill had no named cell, so a size of 1 proves that the old list is still
        // there.
        EXPECT_EQ(holder.TutorialsList()->size(), 1u);
        EXPECT_EQ(holder.BatchesDictionary().count(1), 1u);
    }
}

// One repeated batch must not cost the farm its other batches and its tasks: it is reported and the first kept.
TEST(TutorialDataHolder, ABatchGivenTwiceIsReportedAndTheFirstKept) {
    TutorialDataHolder holder;
    std::vector<std::string> reports;
    const auto first = Script("first");
    const auto five = Script("five");
    // The good batch 5 comes after the repeated one, so a fill that stopped at the repeat would
    // lose it.
    holder.InitTutorialData(
        {Batch("4", first), Named("Kept", Script("k")), Batch("4", Script("second")), Batch("5", five)},
        [&reports](const std::string& text) { reports.push_back(text); });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "[TUTORIALS DATA ERROR] Batch 4 is defined twice, the first one is kept");
    ASSERT_EQ(holder.BatchesDictionary().size(), 2u);
    EXPECT_EQ(holder.BatchesDictionary().at(4), first);
    EXPECT_EQ(holder.BatchesDictionary().at(5), five);
    EXPECT_EQ(holder.TutorialsList()->size(), 1u);
    // Without a report the fill is the same.
    TutorialDataHolder quiet;
    quiet.InitTutorialData({Batch("4", first), Batch("4", Script("second"))});
    EXPECT_EQ(quiet.BatchesDictionary().at(4), first);
}

TEST(TutorialDataHolder, TheListFeedsTheControllerByName) {
    TutorialWorld world;
    TutorialDataHolder holder;
    holder.InitTutorialData({Named("FirstTutorial_Venice", Script("first.txt", "first"))});
    world.tutorials.SetTutorialsList(holder.TutorialsList());
    // No script is given with the name, so the text that runs can come only from the holder's
    // list.
    EXPECT_TRUE(world.tutorials.RunTutorial("FirstTutorial_Venice", nullptr, false, nullptr, false));
    ASSERT_EQ(world.novel->runs.size(), 1u);
    EXPECT_EQ(world.novel->runs[0].scripts[0]->text, "first");
}

} // namespace
