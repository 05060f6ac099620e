#include "app/infrastructure/FontManager.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

class FontManagerTest : public ::testing::Test {
protected:
    FontManagerTest()
        : assets(Engine::AddressablesOptions{.resourcesRoot = folder.Path(),
                                             .downloadRoot = folder / "downloads",
                                             .remoteRoot = folder / "remote",
                                             .bytesPerFrame = 1 << 20}) {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        logger = factory->CreateLogger("FontManager");
        log = recorder;
        Corvella::Testing::WriteBytes(folder / "Fonts/he.ttf", "font");
        Corvella::Testing::WriteBytes(folder / "Fonts/zh.ttf", "font");
        Engine::FontAsset::RegisterLoader(assets);
        assets.AddCatalog(R"({"entries": [{"key": "fonts/he", "path": "Fonts/he.ttf", "type": "font"},
                                          {"key": "fonts/zh", "path": "Fonts/zh.ttf", "type": "font"}]})");
    }

    std::shared_ptr<FontManager> Make() {
        OrderedMap<std::string, std::string> fonts;
        fonts.emplace("he", "fonts/he");
        fonts.emplace("zh", "fonts/zh");
        fonts.emplace("ko", "fonts/missing");
        return std::make_shared<FontManager>(fonts, logger, &assets, &fallback);
    }
    void Frames() {
        for (int i = 0; i < 4; ++i) {
            assets.Update();
        }
    }
    bool HasFont(const char* key) const {
        for (const auto& font : fallback.Fonts()) {
            if (font->Name() == key) {
                return true;
            }
        }
        return false;
    }

    Corvella::Testing::ScratchFolder folder;
    Engine::AddressableAssets assets;
    Engine::FallbackFonts fallback;
    std::shared_ptr<Logging::ILogger> logger;
    std::shared_ptr<Logging::RecordingLoggerTarget> log;
};

TEST_F(FontManagerTest, ThreeCodesWithTwoReferencesLogTheLengthErrorAndGiveTwoEntries) {
    const auto fonts = FontManager::PairFallbackFonts({"he", "zh", "ar"}, {"fonts/he", "fonts/zh"}, *logger);
    FontManager manager(fonts, logger, &assets, &fallback);
    EXPECT_EQ(manager.EntryCount(), 2u);
    EXPECT_EQ(manager.Entry("ar"), nullptr);
    ASSERT_EQ(log->Messages().size(), 1u);
    EXPECT_EQ(log->Messages()[0], FontManager::LengthMismatchError);
    EXPECT_EQ(log->Entries()[0].Level, Logging::LogLevel::Error);
}

TEST_F(FontManagerTest, ALanguageGivenTwiceIsRefused) {
    EXPECT_THROW(FontManager::PairFallbackFonts({"he", "he"}, {"fonts/he", "fonts/zh"}, *logger), ArgumentException);
}

TEST_F(FontManagerTest, TwoLocksAndOneUnlockKeepTheFontAndTheSecondUnlockReleasesIt) {
    auto manager = Make();
    Task<> first = manager->LockFontAsync("he", {});
    Task<> second = manager->LockFontAsync("he", {});
    EXPECT_TRUE(second.IsCompleted()); // before the font is in
    EXPECT_FALSE(first.IsCompleted());
    Frames();
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(HasFont("fonts/he"));
    EXPECT_EQ(manager->Entry("he")->LockCount(), 2);

    manager->UnlockFont("he");
    EXPECT_TRUE(HasFont("fonts/he"));
    EXPECT_TRUE(assets.IsLoaded("fonts/he"));
    manager->UnlockFont("he");
    EXPECT_FALSE(HasFont("fonts/he"));
    EXPECT_FALSE(assets.IsLoaded("fonts/he"));
    manager->UnlockFont("he"); // not below zero
    EXPECT_EQ(manager->Entry("he")->LockCount(), 0);

    const std::vector<std::string> messages = log->Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "[FontManager] fallback font he added"), messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "[FontManager] fallback font he released"), messages.end());
}

TEST_F(FontManagerTest, PinyinSharesTheChineseEntryAndLanguagesWithoutAFontChangeNothing) {
    auto manager = Make();
    Task<> pinyin = manager->LockFontAsync("ZH-latn-PINYIN", {});
    Frames();
    ASSERT_TRUE(pinyin.IsCompletedSuccessfully());
    EXPECT_TRUE(HasFont("fonts/zh"));
    EXPECT_EQ(manager->Entry("zh")->LockCount(), 1);
    manager->UnlockFont("zh");
    EXPECT_FALSE(HasFont("fonts/zh"));

    EXPECT_TRUE(manager->LockFontAsync("en", {}).IsCompleted());
    EXPECT_TRUE(manager->LockFontAsync("", {}).IsCompleted());
    manager->UnlockFont("en");
    EXPECT_TRUE(fallback.Fonts().empty());
}

TEST_F(FontManagerTest, ReplacingALanguageByItselfChangesNoCountAndOtherwiseSwapsTheFonts) {
    auto manager = Make();
    Task<> he = manager->LockFontAsync("he", {});
    Frames();
    EXPECT_TRUE(manager->ReplaceFontAsync("he", "he", {}).IsCompleted());
    EXPECT_TRUE(manager->ReplaceFontAsync("", "", {}).IsCompleted());
    EXPECT_EQ(manager->Entry("he")->LockCount(), 1);

    Task<> zh = manager->ReplaceFontAsync("zh", "he", {});
    Frames();
    ASSERT_TRUE(zh.IsCompletedSuccessfully());
    EXPECT_FALSE(HasFont("fonts/he"));
    EXPECT_TRUE(HasFont("fonts/zh"));
}

TEST_F(FontManagerTest, AnUnlockDuringTheLoadLeavesTheFontOutAndReleasesIt) {
    auto manager = Make();
    Task<> load = manager->LockFontAsync("he", {});
    manager->UnlockFont("he");
    Frames();
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_FALSE(HasFont("fonts/he"));
    EXPECT_FALSE(assets.IsLoaded("fonts/he"));
    EXPECT_EQ(manager->Entry("he")->Reference().LoadedAsset(), nullptr);

    // Unlocked and locked again while loading: the running load puts the font in once.
    Task<> again = manager->LockFontAsync("he", {});
    manager->UnlockFont("he");
    EXPECT_TRUE(manager->LockFontAsync("he", {}).IsCompleted());
    Frames();
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_TRUE(HasFont("fonts/he"));
    EXPECT_EQ(fallback.Fonts().size(), 1u);
    manager->UnlockFont("he");
    EXPECT_FALSE(assets.IsLoaded("fonts/he"));
}

TEST_F(FontManagerTest, AFontThatFailsToLoadIsLoggedAndStaysLocked) {
    auto manager = Make();
    Task<> load = manager->LockFontAsync("ko", {});
    Frames();
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_TRUE(fallback.Fonts().empty());
    EXPECT_EQ(manager->Entry("ko")->LockCount(), 1);
    bool logged = false;
    for (const auto& entry : log->Entries()) {
        logged = logged || entry.Level == Logging::LogLevel::Error;
    }
    EXPECT_TRUE(logged);
}

} // namespace
} // namespace Corvella::Tillora
