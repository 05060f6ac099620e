/*
 * Tests the farm assets and the lookups over them without running a task conversion. The first
 * tests set fields of a farm, a farm collection or a character set directly and check defaults,
 * duplicate handling and order. The last one puts farms and a seasonal room into one collection
 * and runs four lookups over a table of ids, including a null collection. ConversionFixture is
 * used here only for its recording logger.
 */
#include "FarmDataTestSupport.h"

#include "farm/data/CharacterSetData_SO.h"
#include "farm/data/FarmExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;
using ::testing::ElementsAre;

namespace {

// The asset name is built from the id, as in "Venice/farm.json", because the duplicate messages
// name the asset and not the farm id.
FarmDataPtr Farm(const std::string& id, std::vector<LocationDataPtr> locations = {}) {
    auto farm = std::make_shared<FarmData_SO>();
    farm->_farmStringType = id;
    farm->assetName = id + "/farm.json";
    farm->_locationsDataList = std::move(locations);
    return farm;
}

TEST(FarmData, TutorialNamesDefaultToTheFarmId) {
    auto villa = Farm("Villa");
    EXPECT_EQ(villa->FirstTutorialOfTheFarm(), "FirstTutorial_Villa");
    EXPECT_EQ(villa->OpenNewFarmTutorial(), "Villa_NewFarmTutorial");
    villa->_firstTutorialOfTheFarm = "Intro";
    villa->_openNewFarmTutorial = "Opening";
    EXPECT_EQ(villa->FirstTutorialOfTheFarm(), "Intro");
    EXPECT_EQ(villa->OpenNewFarmTutorial(), "Opening");
    EXPECT_TRUE(villa->IsFarmDeveloped()) << "a new asset is developed";
}

TEST(FarmData, TheFirstSeasonalViewOfATaskWins) {
    auto farm = Farm("Venice");
    // Task t1 is listed twice, so the lookup has to stop at Winter and not let Summer replace it.
    farm->_seasonalViews = {{"t1", "Winter"}, {"t1", "Summer"}, {"t2", "Spring"}};
    std::optional<std::string> view;
    EXPECT_TRUE(farm->TryGetSeasonalViewAfterTask("t1", view));
    EXPECT_EQ(view, "Winter");
    // Ids are compared with case. The failed lookup also clears the output, which still held
    // Winter from the call before.
    EXPECT_FALSE(farm->TryGetSeasonalViewAfterTask("T1", view));
    EXPECT_FALSE(view.has_value());
}

TEST(FarmData, ValidateLocationsListDropsRepeatedAssetsOfEachList) {
    ConversionFixture fixture;
    auto a = Location("A", 1);
    auto b = Location("B", 2);
    // The same pointers are repeated on purpose, since a repeat is judged by the asset object and
    // not by its id.
    auto farm = Farm("Venice", {a, b, a, a});
    farm->_degradedLocationsDataList = {a, b, b};
    EXPECT_FALSE(farm->ValidateLocationsList(fixture.logger.get()));
    // Repeats become null and are not erased, so the later entries keep their positions: {a, b, a,
    // a} turns into {a, b, null, null}. Code that walks these lists must expect null entries.
    EXPECT_EQ(farm->LocationsDataList(), (std::vector<LocationDataPtr>{a, b, nullptr, nullptr}));
    EXPECT_EQ(farm->DegradedLocationsDataList(), (std::vector<LocationDataPtr>{a, b, nullptr}));
    // One message comes for each repeat, so the third and fourth entries give two for A. The lists
    // are checked separately: a and b stand in both without being reported for that.
    EXPECT_THAT(fixture.Errors(),
                ElementsAre("Duplicate location A in Venice/farm.json", "Duplicate location A in Venice/farm.json",
                            "Duplicate degraded location B in Venice/farm.json"));
    // The logger may be null here, as this list has no repeat to log.
    EXPECT_TRUE(Farm("Villa", {a, b, Location("A", 1)})->ValidateLocationsList(nullptr))
        << "an equal but distinct asset is no repeat";
}

TEST(FarmData, CombinedDataIsTheFarmsThenTheSeasonalsCached) {
    FarmDataCollection_SO set("3", {Farm("F1"), Farm("F2")}, {Farm("S1")});
    const auto& combined = set.CombinedData();
    ASSERT_EQ(combined.size(), 3u);
    EXPECT_EQ(combined[0]->FarmStringType(), "F1");
    EXPECT_EQ(combined[1]->FarmStringType(), "F2");
    EXPECT_EQ(combined[2]->FarmStringType(), "S1");
    // The same address shows that the second call returns the stored list and does not build
    // another.
    EXPECT_EQ(&set.CombinedData(), &combined);
    // Growing a source list from three farms in total to four is what makes the stored list out of
    // date. The list is fetched again below because combining may replace its contents.
    set._seasonals.push_back(Farm("S2"));
    EXPECT_EQ(set.CombinedData().size(), 4u) << "a grown list is combined anew";
}

TEST(FarmData, GetCharactersSkipsBlankAndRepeatedNames) {
    CharacterSetData_SO set;
    // A name of only spaces counts as blank, like an empty one. For the two entries named A the
    // first asset, a1, is kept.
    set._characters = {{"A", Engine::AssetReference("a1")},
                       {" ", Engine::AssetReference("blank")},
                       {"A", Engine::AssetReference("a2")},
                       {"B", Engine::AssetReference("b")},
                       {"", Engine::AssetReference("empty")}};
    const auto characters = set.GetCharacters();
    std::vector<std::string> entries;
    for (const auto& [name, asset] : characters) {
        entries.push_back(name + "=" + asset.RuntimeKey());
    }
    EXPECT_THAT(entries, ElementsAre("A=a1", "B=b"));
    EXPECT_TRUE(CharacterSetData_SO{}.GetCharacters().empty());
}

// Indices run through the farms and then the seasonals: Venice is 0, Villa 1 and Winter 2. An
// unknown id also gives 0, so a caller needs Contains to tell it from the first farm.
TEST(FarmExtensions, LookupsByFarmId) {
    auto square = Location("Square", 1, "Venice");
    auto gate = Location("Gate", 1, "Villa");
    auto set = std::make_shared<FarmDataCollection_SO>(
        "1", std::vector<FarmDataPtr>{Farm("Venice", {square}), Farm("Villa", {gate})},
        std::vector<FarmDataPtr>{Farm("Winter")});
    // One row holds the arguments and the expected result of all four lookups, so a row has to be
    // consistent across them.
    struct Case {
        const char* name;
        const IFarmDataSet* set;
        std::string farm;
        std::string location;
        bool seasonal;
        std::int32_t index;
        bool contains;
        LocationDataPtr found;
    };
    // GetLocation searches the named farm only: Square exists in Venice, yet asking for it under
    // Villa gives null. Winter was built without locations, so it gives null as well.
    const std::vector<Case> cases{
        {"first farm", set.get(), "Venice", "Square", false, 0, true, square},
        {"second farm", set.get(), "Villa", "Gate", false, 1, true, gate},
        {"another farm's location", set.get(), "Villa", "Square", false, 1, true, nullptr},
        {"seasonal room", set.get(), "Winter", "Square", true, 2, true, nullptr},
        {"unknown farm", set.get(), "Nowhere", "Square", false, 0, false, nullptr},
        {"empty id", set.get(), "", "", false, 0, false, nullptr},
        {"case differs", set.get(), "venice", "Square", false, 0, false, nullptr},
        {"no data set", nullptr, "Venice", "Square", false, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        // Adds the row name to a failure message, as the expectations share the same lines for all
        // rows.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FarmExtensions::IsSeasonal(c.set, c.farm), c.seasonal);
        EXPECT_EQ(FarmExtensions::GetFarmIndex(c.set, c.farm), c.index);
        EXPECT_EQ(FarmExtensions::Contains(c.set, c.farm), c.contains);
        EXPECT_EQ(FarmExtensions::GetLocation(c.set, c.farm, c.location), c.found);
    }
}

} // namespace
