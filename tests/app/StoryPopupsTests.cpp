// The story layer as the game builds it over the built-in resources: the popups of its own popup manager (the
// found item's popup only with the shared popups' services) and the skip button's threshold read from the
// remote setting by the player's segments.

#include "app/GameStory.h"
#include "app/PlayGameSharedPopups.h"

#include "story/NLangContext.h"
#include "story/scene/NovelController.h"

#include "framework/logging/LoggerFactory.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/ui/UITestSupport.h"
#include "support/BuildPaths.h"
#include "ui/popups/framework/StoryItemFoundPopupInData.h"
#include "ui/popups/shared/StoryItemFoundPopup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::App::Testing {
namespace {

const std::filesystem::path ResourcesDir{TILLORA_RESOURCES_DIR};

// Both tests drive the story through state kept here: the services built in Build hold the same
// links object and read the settings and the segment from this fixture. A story must therefore not
// outlive the fixture; each test keeps its story in a local inside the loop.
class StoryPopupsTest : public Engine::UI::Testing::UITest {
protected:
    // The popup templates load through the addressable assets from the shipped layouts.
    StoryPopupsTest() {
        std::filesystem::create_directories(folder.Path() / "shipped");
        // The link's parent folder has to exist first, and creating the link throws if the name is
        // already taken, so this relies on a fresh folder for each test. Linking rather than
        // copying makes the layouts read here the ones in the resources.
        std::filesystem::create_directory_symlink(ResourcesDir / "layouts", folder.Path() / "shipped" / "layouts");
        Engine::EngineAssets::Install(*runtime, folder.Path() / "remote");
    }
    // Runs before the fixture's members and its base are destroyed, so the assets are uninstalled
    // while those still exist.
    ~StoryPopupsTest() override { Engine::EngineAssets::Uninstall(); }

    std::unique_ptr<GameStory> Build(bool sharedPopups) {
        GameStoryServices services;
        services.LoggerFactory = loggers.first;
        services.Resources = ResourcesDir;
        Story::NLangContextOptions options;
        options.Logger = loggers.first->CreateLogger("Story");
        options.Clock = clock;
        options.SceneLinks = links;
        services.Context = std::make_shared<Story::NLangContext>(options);
        services.Clock = clock;
        services.Links = links;
        // The map is searched at each call, so a setting changed after Build is seen by later
        // reads. A missing key gives nullopt, which keeps "not set" apart from a setting that is
        // an empty string.
        services.ConfigurationValue = [this](const std::string& key) -> std::optional<std::string> {
            const auto found = settings.find(key);
            return found == settings.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
        // The player is in exactly one segment at a time: with playerSegment 40, asking for 40
        // gives true and asking for 12 gives false.
        services.IsInSegment = [this](std::int32_t segment) { return segment == playerSegment; };
        if (sharedPopups) {
            services.SharedPopups =
                PlayGameSharedPopups::Services(ResourcesDir, nullptr, nullptr, loggers.first->CreateLogger("Shared"));
        }
        return std::make_unique<GameStory>(canvasObject, std::move(services));
    }

    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> loggers =
        Logging::RecordingLoggerTarget::CreateFactory();
    std::shared_ptr<GameStoryLinks> links = std::make_shared<GameStoryLinks>();
    std::map<std::string, std::string> settings;
    std::int32_t playerSegment = 0;
};

TEST_F(StoryPopupsTest, TheStorysPopupManagerShowsAFoundItemOnlyWithTheSharedPopupsAndAlwaysItsMessages) {
    // Both passes go through the same links object, so the second also checks that the achievement
    // popup is gone after the first had it.
    for (const bool shared : {true, false}) {
        SCOPED_TRACE(shared ? "with the shared popups" : "without them");
        auto story = Build(shared);
        ASSERT_NE(links->popups, nullptr);
        EXPECT_TRUE(links->popups->HasPopup(Popups::PopupID::message));
        EXPECT_TRUE(links->popups->HasPopup(Popups::PopupID::choose_name));
        ASSERT_EQ(links->popups->HasPopup(Popups::PopupID::achievement), shared);
        if (!shared) {
            continue;
        }
        // The popup outlives this case (it closes at the runtime's end).
        const auto closed = std::make_shared<bool>(false);
        // The callback holds the flag by shared ownership, so closing the popup after the test
        // body has returned still writes to live memory; a captured reference to a local would
        // dangle.
        ASSERT_TRUE(links->popups->Show(
            Popups::PopupID::achievement, std::make_shared<Popups::StoryItemFoundPopupInData>("old_lantern"),
            [closed](Popups::APopup*, bool, Story::IStoryPopupManager::PopupDataPtr,
                     Story::IStoryPopupManager::PopupDataPtr) { *closed = true; },
            nullptr, nullptr, nullptr, true));
        Frames(10);
        auto* popup = canvasObject->GetComponentInChildren<Tillora::StoryItemFoundPopup>(true);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->CurrentSetting().has_value()) << "the item's reward settings are read";
        // Still false after the frames above, so the popup was found while open and had not
        // already reported its closing.
        EXPECT_FALSE(*closed);
    }
}

TEST_F(StoryPopupsTest, TheSkipButtonsThresholdIsTheRemoteSettingsCountForThePlayersSegment) {
    struct Case {
        const char* what;
        std::optional<std::string> setting;
        std::int32_t segment;
        std::int32_t threshold;
    };
    // The setting is a run of [segment,count] pairs. With "[12,3][40,5]" a player in 40 gets 5,
    // while one in 7 matches no pair and gets 2, the same as with no setting. The unreadable count
    // in "[12,x]]" also ends at 2, although the player is in segment 12.
    for (const Case& c : {Case{"not set", std::nullopt, 12, 2}, Case{"the first segment", "[12,3][40,5]", 12, 3},
                          Case{"the second segment", "[12,3][40,5]", 40, 5}, Case{"in neither", "[12,3][40,5]", 7, 2},
                          Case{"garbage", "[12,x]]", 12, 2}}) {
        SCOPED_TRACE(c.what);
        // A case without a setting writes nothing below, so an entry left by an earlier case would
        // otherwise be read in its place.
        settings.clear();
        if (c.setting) {
            settings["skips_per_segment_for_dialogue_skips"] = *c.setting;
        }
        playerSegment = c.segment;
        auto story = Build(false);
        // Guards the dereference on the next line; a failure here ends the whole test, whereas a
        // wrong threshold lets the remaining cases run.
        ASSERT_NE(story->Novel(), nullptr);
        EXPECT_EQ(story->Novel()->GetSkipsCountToShowSkipDialogsInapp(), c.threshold);
    }
}

} // namespace
} // namespace Corvella::App::Testing
