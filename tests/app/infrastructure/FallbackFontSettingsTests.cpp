#include "app/infrastructure/FallbackFontSettings.h"
#include "app/infrastructure/FontManager.h"

#include "support/BuildPaths.h"
#include "support/ScratchFolder.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/ui/FallbackFonts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Corvella::Tillora {
namespace {

const std::filesystem::path Resources = TILLORA_RESOURCES_DIR;

TEST(FallbackFontSettingsTest, TheShippedHebrewEntryLoadsAFontOfTheWindowsSetThroughTheCatalogue) {
    auto [factory, log] = Logging::RecordingLoggerTarget::CreateFactory();
    auto logger = factory->CreateLogger("App");
    const FallbackFontSettings settings =
        FallbackFontSettings::Load(Resources / FallbackFontSettings::FileName, *logger);
    ASSERT_EQ(settings.LanguageCodes, std::vector<std::string>{"he"});
    ASSERT_EQ(settings.References.size(), 1u);

    Corvella::Testing::ScratchFolder folder;
    Engine::AddressableAssets assets(Engine::AddressablesOptions{.resourcesRoot = Resources,
                                                                 .downloadRoot = folder / "downloads",
                                                                 .remoteRoot = folder / "remote",
                                                                 .bytesPerFrame = 1 << 20});
    FallbackFontSettings::AddCatalog(assets, Resources, *logger);
    EXPECT_EQ(log->Count(), 0u);
    Engine::FallbackFonts fallback;
    FontManager fonts(FontManager::PairFallbackFonts(settings.LanguageCodes, settings.References, *logger), logger,
                      &assets, &fallback);
    Task<> locked = fonts.LockFontAsync("he", {});
    for (int frame = 0; frame < 4 && !locked.IsCompleted(); ++frame) {
        assets.Update();
    }
    ASSERT_TRUE(locked.IsCompletedSuccessfully());
    ASSERT_EQ(fallback.Fonts().size(), 1u);
    // The window finds a font file that is not in the resources by its name among its own faces.
    EXPECT_EQ(fallback.Fonts()[0]->File().filename(), "DejaVuSans.ttf");
    fonts.UnlockFont("he");
    EXPECT_TRUE(fallback.Fonts().empty());
}

TEST(FallbackFontSettingsTest, MissingListsAreEmptyAndOtherKindsOrBrokenFilesAreRefusedOrLogged) {
    const FallbackFontSettings partial = FallbackFontSettings::Parse(R"({"languageCodes": ["he", "zh"]})");
    EXPECT_EQ(partial.LanguageCodes, (std::vector<std::string>{"he", "zh"}));
    EXPECT_TRUE(partial.References.empty());
    for (const char* text : {"", "[]", "{", R"({"languageCodes": "he"})", R"({"fontReferences": ["a", 1]})", "7"}) {
        EXPECT_THROW(FallbackFontSettings::Parse(text), FormatException) << text;
    }
    Corvella::Testing::ScratchFolder folder;
    Corvella::Testing::WriteBytes(folder / "bad.json", R"({"languageCodes": [null]})");
    auto [factory, log] = Logging::RecordingLoggerTarget::CreateFactory();
    auto logger = factory->CreateLogger("App");
    EXPECT_TRUE(FallbackFontSettings::Load(folder / "missing.json", *logger).LanguageCodes.empty());
    EXPECT_TRUE(FallbackFontSettings::Load(folder / "bad.json", *logger).LanguageCodes.empty());
    Engine::AddressableAssets assets(Engine::AddressablesOptions{.resourcesRoot = folder.Path(),
                                                                 .downloadRoot = folder / "downloads",
                                                                 .remoteRoot = folder / "remote",
                                                                 .bytesPerFrame = 1 << 20});
    FallbackFontSettings::AddCatalog(assets, folder.Path(), *logger);
    EXPECT_EQ(log->Count(), 3u);
}

} // namespace
} // namespace Corvella::Tillora
