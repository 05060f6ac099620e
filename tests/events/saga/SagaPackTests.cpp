// The saga's level pack generated at build time and shipped with the game (tools/packs): its bytes are those of
// the generator with the saga's seed, and the saga's bank, with nothing but the shipped pack, serves every level.

#include "puzzle/levelbank/LevelBankServiceTestSupport.h"

#include "framework/globalization/Culture.h"
#include "puzzle/levelbank/CustomBytesLevelBankExtensions.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/levelbank/StreamingAssetsFallbackChunkProvider.h"
#include "puzzle/serialization/CrossWordLevelDataExtensions.h"
#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::LevelBank {
namespace {

namespace fs = std::filesystem;

const fs::path SagaShipped = TILLORA_SHIPPED_DIR;

// Gives the sorted file names of a folder without their path, so that lists from two different
// folders can be equal. The sort is needed because directory_iterator lists entries in no
// specified order. A folder that does not exist makes the iterator throw, which fails the test.
std::vector<fs::path> SagaPackFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path().filename());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Runs the generator twice into separate folders and compares both packs with the shipped one byte
// by byte, so output that depends on the folder or on an earlier run shows up as a difference.
TEST(SagaPackTest, TwoBuildsWithTheSagaSeedGiveTheShippedArchives) {
    const fs::path shipped = SagaShipped / "saga_banks" / "en";
    Testing::TempDirectory root;
    for (const char* run : {"first", "second"}) {
        SCOPED_TRACE(run);
        const fs::path packed = root.Path() / run / "packed";
        Testing::MakePack(root.Path() / run / "generated", packed, 30, 10, 0, 150);
        // The name lists must match before any bytes are compared: the loop below takes its names
        // from the packed folder and opens the same names in the shipped one, and this also
        // catches an archive that exists on one side alone.
        ASSERT_EQ(SagaPackFiles(packed), SagaPackFiles(shipped));
        for (const auto& file : SagaPackFiles(packed)) {
            EXPECT_EQ(Testing::ReadBytes(packed / file), Testing::ReadBytes(shipped / file)) << file;
        }
    }
}

TEST(SagaPackTest, TheSagaBankServesEveryLevelOfItsPackOfflineUpToLevel30) {
    Testing::TempDirectory root;
    LevelBankOptionsScriptableObject asset;
    asset.SetStreamingAssetsFolderName("saga_banks");
    const auto shipped = asset.DescribeShippedLanguage(SagaShipped, "en");
    EXPECT_EQ(shipped.Params.LevelCount(), 30);
    EXPECT_EQ(shipped.Params.LevelsPerChunk(), 10);
    EXPECT_EQ(shipped.Params.LoopStartLevel(), 0);
    // The provider takes its tag and folder name from the asset that described the language above,
    // so the parameters and the chunks come from the same shipped folder.
    auto provider = std::make_shared<StreamingAssetsFallbackChunkProvider>(
        asset.Tag(), asset.StreamingAssetsFolderName(), SagaShipped.string());
    // Nobody listens on the discard port: the bank has nothing but the shipped pack.
    Testing::BankHarness harness(root.Path(), "http://127.0.0.1:9/", 3, provider, shipped);
    auto groupA = std::make_shared<DiffConfig::LevelDiffConfig>([] { return std::optional<std::string>("A"); },
                                                                DiffConfig::LevelDiffConfig::ConfigurationValue{},
                                                                DiffConfig::LevelDiffConfig::SagaLevelsPrefix);
    const auto culture = Globalization::Culture::Get("en");
    // With 30 levels in chunks of 10, counted from 1, these are the first level of the first
    // chunk, the first of the second and the last of the third, so every chunk is opened once.
    for (const std::int32_t level : {1, 11, 30}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(harness.bank->HasDownloadedLevel("en", level));
        const auto record = GetResult(
            CustomBytesLevelBankExtensions::GetEncryptedLevelDto<WordPuzzle::Serialization::WordPuzzleChunkLevelDto>(
                harness.bank, "en", level, groupA, JsonObjectSerializer::Instance(), {}));
        const auto built = WordPuzzle::Serialization::CrossWordLevelDataExtensions::BuildLevel(record, culture);
        ASSERT_NE(built, nullptr);
        EXPECT_GT(built->Words().Count(), 0u);
    }
}

} // namespace
} // namespace Corvella::LevelBank
