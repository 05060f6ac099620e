// The loading tips the game ships, read through the loading screen's own reader.

#include "app/root/AMLoadingTips.h"
#include "support/BuildPaths.h"
#include "ui/screens/LoadingTooltips.h"

#include <gtest/gtest.h>

namespace Corvella::App::Testing {
namespace {

// Loads the tips asset from the resources folder, parses its text and lets Init fill TipsPerLang
// before the per-language checks, each step needing the one before it.
TEST(LoadingTipsResourceTest, TheShippedTipsReadWithTipsForEveryLanguage) {
    const auto asset = AMLoadingTips::Load(TILLORA_RESOURCES_DIR);
    ASSERT_NE(asset, nullptr) << "resources/Configs/loading_tips.json";
    auto tips = Screens::LoadingTooltips::Parse(asset->Text());
    ASSERT_NO_THROW(tips.Init()) << "a language listed twice";
    for (const char* language : {"en", "he"}) {
        // Stops the test here when a language is absent, since the at() below would throw.
        ASSERT_TRUE(tips.TipsPerLang.contains(language)) << language;
        const auto& tip = tips.TipsPerLang.at(language);
        EXPECT_GE(tip.Txt.size(), 3u) << language;
        EXPECT_FALSE(tip.BadTxt.empty()) << language;
        for (const auto& line : tip.Txt) {
            EXPECT_FALSE(line.empty()) << language;
        }
    }
    // A folder that does not exist gives a null pointer instead of an exception.
    EXPECT_EQ(AMLoadingTips::Load("/nonexistent"), nullptr);
}

} // namespace
} // namespace Corvella::App::Testing
