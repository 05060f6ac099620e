#include "story/tutorials/TutorialDataHolder.h"

#include "TutorialTestSupport.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Story;
using namespace Corvella::Story::Testing;

namespace {

TutorialCellStruct Named(const std::string& name, StoryScriptRef script) {
    return {.isBatch = false, .batchId = name, .batchAsset = std::move(script)};
}
TutorialCellStruct Batch(const std::string& id, StoryScriptRef script) {
    return {.isBatch = true, .batchId = id, .batchAsset = std::move(script)};
}

TEST(TutorialDataHolder, NamedCellsFormTheListAndBatchCellsTheMapEachFillReplacingTheLast) {
    TutorialDataHolder holder;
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
    EXPECT_EQ(holder.BatchesDictionary().at(3), three);
    EXPECT_EQ(holder.Batches().size(), 3u);

    // A list handed out earlier stays as it was.
    const auto earlier = holder.TutorialsList();
    holder.InitTutorialData({Named("C", a), Batch("7", b)});
    ASSERT_EQ(holder.TutorialsList()->size(), 1u);
    EXPECT_EQ((*holder.TutorialsList())[0].name, "C");
    EXPECT_EQ(holder.BatchesDictionary().count(3), 0u);
    EXPECT_EQ(holder.BatchesDictionary().at(7), b);
    EXPECT_EQ(earlier->size(), 2u);
}

TEST(TutorialDataHolder, ABadBatchIdOrABatchGivenTwiceFailsAndKeepsThePreviousContent) {
    struct Case {
        const char* label;
        std::vector<TutorialCellStruct> cells;
        bool duplicate;
    };
    const std::vector<Case> cases{
        {"not a number", {Batch("first", Script("x"))}, false},
        {"trailing text", {Batch("12a", Script("x"))}, false},
        {"empty", {Batch("", Script("x"))}, false},
        {"twice", {Batch("4", Script("x")), Batch("4", Script("y"))}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TutorialDataHolder holder;
        holder.InitTutorialData({Named("Kept", Script("k")), Batch("1", Script("one"))});
        if (c.duplicate) {
            EXPECT_THROW(holder.InitTutorialData(c.cells), ArgumentException);
        } else {
            EXPECT_THROW(holder.InitTutorialData(c.cells), FormatException);
        }
        EXPECT_EQ(holder.TutorialsList()->size(), 1u);
        EXPECT_EQ(holder.BatchesDictionary().count(1), 1u);
    }
}

TEST(TutorialDataHolder, TheListFeedsTheControllerByName) {
    TutorialWorld world;
    TutorialDataHolder holder;
    holder.InitTutorialData({Named("FirstTutorial_Venice", Script("first.txt", "first"))});
    world.tutorials.SetTutorialsList(holder.TutorialsList());
    EXPECT_TRUE(world.tutorials.RunTutorial("FirstTutorial_Venice", nullptr, false, nullptr, false));
    ASSERT_EQ(world.novel->runs.size(), 1u);
    EXPECT_EQ(world.novel->runs[0].scripts[0]->text, "first");
}

} // namespace
