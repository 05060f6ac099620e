// The level packs generated at build time and shipped with the game.

#include "LevelBankServiceTestSupport.h"

#include "framework/core/TaskUtilities.h"
#include "framework/globalization/Culture.h"
#include "puzzle/levelbank/CustomBytesLevelBankExtensions.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/levelbank/StreamingAssetsFallbackChunkProvider.h"
#include "puzzle/serialization/CrossWordLevelDataExtensions.h"
#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

namespace Corvella::LevelBank {
namespace {

namespace fs = std::filesystem;

// The build passes this path in as a macro. It names the folder above "banks", not the pack of one
// language.
const fs::path ShippedDir = TILLORA_SHIPPED_DIR;

// Gives bare names, so that the contents of two different folders can be compared. The order of
// directory_iterator is unspecified, hence the sort. A folder that doesn't exist throws.
std::vector<fs::path> PackFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path().filename());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ShippedPackTest, EveryShippedLevelBuildsOfflineAndLevelsRiseInSize) {
    Testing::TempDirectory root;
    LevelBankOptionsScriptableObject asset;
    const auto shippedEn = asset.DescribeShippedLanguage(ShippedDir, "en");
    ASSERT_GE(shippedEn.Params.LevelCount(), 300);
    // Every chunk has to be full: 300 levels at 50 each need exactly 6 archives. The equality also
    // keeps the chunk index computed in the loop below within the two vectors.
    ASSERT_EQ(static_cast<std::int32_t>(shippedEn.Chunks.size()) * shippedEn.Params.LevelsPerChunk(),
              shippedEn.Params.LevelCount());
    auto provider = std::make_shared<StreamingAssetsFallbackChunkProvider>(
        asset.Tag(), asset.StreamingAssetsFolderName(), ShippedDir.string());
    // Nobody listens on the discard port: the bank has nothing but the shipped pack.
    Testing::BankHarness harness(root.Path(), "http://127.0.0.1:9/", 3, provider, shippedEn);
    auto groupA = std::make_shared<DiffConfig::LevelDiffConfig>([] { return std::optional<std::string>("A"); },
                                                                DiffConfig::LevelDiffConfig::ConfigurationValue{},
                                                                DiffConfig::LevelDiffConfig::MainLevelsPrefix);
    const auto culture = Globalization::Culture::Get("en");

    const std::int32_t perChunk = shippedEn.Params.LevelsPerChunk();
    // Both vectors start at zero and gather one average per chunk.
    std::vector<double> lettersPerChunk(shippedEn.Chunks.size());
    std::vector<double> wordsPerChunk(shippedEn.Chunks.size());
    for (std::int32_t level = 1; level <= shippedEn.Params.LevelCount(); ++level) {
        SCOPED_TRACE(level);
        // Checked before the read: the level must count as present although no server can be
        // reached.
        ASSERT_TRUE(harness.bank->HasDownloadedLevel("en", level));
        const auto record = GetResult(
            CustomBytesLevelBankExtensions::GetEncryptedLevelDto<WordPuzzle::Serialization::WordPuzzleChunkLevelDto>(
                harness.bank, "en", level, groupA, JsonObjectSerializer::Instance(), {}));
        // The builder refuses a board word with an error and leaves out an extra word it refuses.
        const auto built = WordPuzzle::Serialization::CrossWordLevelDataExtensions::BuildLevel(record, culture);
        ASSERT_NE(built, nullptr);
        ASSERT_TRUE(record.Words() && record.DictionaryWords());
        // Equal counts show that the builder dropped nothing, which for extra words would
        // otherwise pass silently.
        EXPECT_EQ(built->Words().Count(), record.Words()->size());
        EXPECT_EQ(built->ExtraWords().Count(), record.DictionaryWords()->size());
        // Levels count from 1 and the vector from 0. With 50 levels per chunk, level 50 gives 49 /
        // 50 = 0 and level 51 gives 50 / 50 = 1.
        const std::size_t chunk = static_cast<std::size_t>((level - 1) / perChunk);
        // Each level adds its share, so after perChunk levels the entry holds the mean and needs
        // no closing division.
        lettersPerChunk[chunk] += static_cast<double>(built->Letters().size()) / perChunk;
        wordsPerChunk[chunk] += static_cast<double>(built->Words().Count()) / perChunk;
    }
    // Starts at 1 because each chunk is compared with the one before it. Equal averages are
    // allowed here; the check on the first and last chunk asks for a real rise.
    for (std::size_t chunk = 1; chunk < lettersPerChunk.size(); ++chunk) {
        SCOPED_TRACE(chunk);
        EXPECT_GE(lettersPerChunk[chunk], lettersPerChunk[chunk - 1]);
    }
    // Board words grow over the pack, though not chunk by chunk.
    EXPECT_GT(lettersPerChunk.back(), lettersPerChunk.front());
    EXPECT_GT(wordsPerChunk.back(), wordsPerChunk.front());
}

TEST(ShippedPackTest, TwoBuildsWithOneSeedGiveIdenticalArchives) {
    const fs::path shippedEn = ShippedDir / "banks" / "en";
    Testing::TempDirectory root;
    for (const char* run : {"first", "second"}) {
        SCOPED_TRACE(run);
        // Each run has its own folders, so the second cannot pick up output of the first.
        const fs::path packed = root.Path() / run / "packed";
        Testing::MakePack(root.Path() / run / "generated", packed, 300, 50, 151, 1);
        // An assertion, because the loop below walks only the new pack: with equal name lists it
        // covers every shipped file too.
        ASSERT_EQ(PackFiles(packed), PackFiles(shippedEn));
        for (const auto& file : PackFiles(packed)) {
            // Compares the archives themselves rather than their unpacked levels, so a time stamp
            // or a changed entry order inside a zip would also show.
            EXPECT_EQ(Testing::ReadBytes(packed / file), Testing::ReadBytes(shippedEn / file)) << file;
        }
    }
}

} // namespace
} // namespace Corvella::LevelBank
