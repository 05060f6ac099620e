/*
 * Drives the background switch of the game with every outside source replaced by a lambda over
 * fixture fields, and reads picture files from a scratch folder. A test sets the current entry and
 * the farm key, starts a level, and then compares the recorded fades, the ids stored as shown, the
 * waits and the held picture. Because the lambdas read the fields when called, those inputs can
 * change between levels without a rebuild, while a rebuild stands for a restarted game. The last
 * tests cover parsing a picture file, the lifetime of a sprite claim and the files that ship.
 */
#include "app/GameBackgrounds.h"
#include "app/features/NoRemoteImages.h"

#include "ui/popups/shared/SwitchBackgroundsAction.h"

#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/ui/SpriteCatalog.h"
#include "support/BuildPaths.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace Corvella::App {
namespace {

using Tillora::WordGameBackgroundDto;
using Entry = std::shared_ptr<const Tillora::WordGameBackgrounds>;

// The colour ends up as the transition colour of the fade, separate from the colour inside the
// picture's own file.
Entry MakeEntry(std::int32_t id, std::int32_t minLevel, std::int32_t maxLevel, std::string address,
                std::string colour = "#FF0000") {
    WordGameBackgroundDto dto;
    dto.minl = minLevel;
    dto.maxl = maxLevel;
    dto.burl = std::move(address);
    dto.tc = std::move(colour);
    return std::make_shared<Tillora::WordGameBackgrounds>(dto, id, nullptr);
}

// The catalogue's texture field carries the picture's name, which lets tests compare readable
// names. "gone" marks a sprite the catalogue does not know at the time of asking.
std::string PictureName(const std::string& spriteName) {
    const Engine::UI::SpriteInfo* info = Engine::UI::SpriteCatalog::Find(spriteName);
    return info ? info->texture : "gone";
}

// The shipped folder of a few pictures, with the feature's entries, the current farm's key and the queued
// cross-fades as the game would give them.
class GameBackgroundsTest : public ::testing::Test {
protected:
    GameBackgroundsTest() {
        // A folder of this process's own: tests of this fixture run side by side in other processes.
        folder = scratch.Path();
        Write("backgrounds/meadow.json", R"({"name": "Meadow", "color": "#8DC26F"})");
        Write("backgrounds/orchard.json", R"({"name": "Orchard", "color": "orange"})");
        // The colour value is missing, so the file exists but cannot be parsed; this separates the
        // damaged case from the missing one.
        Write("backgrounds/damaged.json", R"({"name": "Damaged", "color": )");
        Write("backgrounds/farms/Villa/background.json", R"({"name": "Villa", "color": "#D8C3A5"})");
        Write("backgrounds/farms/Venice/background.json", R"({"name": "Venice", "color": "#A7C4D8"})");
        // A well-formed picture one level above the backgrounds folder: if the farm key
        // "../secret" were followed, a fade from "Outside" would show up in the results.
        Write("secret.json", R"({"name": "Outside", "color": "red"})");

        Build();
    }

    // A fresh game manager's backgrounds over the fixture's sources.
    void Build() {
        // Each build gets its own recorder, so log checks see the messages of the newest manager
        // and none from earlier ones.
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        logs = recorder;
        GameBackgroundSources sources;
        sources.CurrentBackground = [this] { return current; };
        sources.ShownBackground = [this] { return shown; };
        // Plays the feature's stored state: the entry is kept for the next ShownBackground call,
        // and its id is noted, with 0 standing for a cleared entry.
        sources.SetShownBackground = [this](Entry entry) {
            shown = entry;
            shownCalls.push_back(entry ? entry->Id() : 0);
        };
        sources.DefaultBackgroundKey = [this] { return farmKey; };
        // Picture names are resolved right away, while the action is being queued, not when the
        // test compares them. An action that is not a background switch is accepted too but leaves
        // no record.
        sources.QueueAction = [this](Tillora::UiActionPtr action) {
            const auto popup = std::dynamic_pointer_cast<Tillora::SwitchBackgroundsAction>(action);
            const auto data =
                popup ? std::dynamic_pointer_cast<const Tillora::LevelTransitionPopupData>(popup->PopupInData())
                      : nullptr;
            if (data) {
                fades.push_back(PictureName(data->OldBackground) + " -> " + PictureName(data->NewBackground));
                fadeColours.push_back(data->TransitionColor);
            }
            return true;
        };
        // Returns a finished task, so the change runs through without real waiting; StartLevel
        // relies on this when it expects completion at once.
        sources.Delay = [this](std::chrono::milliseconds delay, CancellationToken) {
            waits.push_back(delay);
            return Task<>::CompletedTask();
        };
        backgrounds = MakeGameBackgrounds(folder, std::move(sources), std::make_shared<NoRemoteImages>(),
                                          factory->CreateLogger("UIController"));
    }

    // A player who has never seen a background, in a new game.
    void NewPlayer() {
        // The shown entry is cleared before the rebuild so the new manager finds no earlier
        // background. The current entry and farm key stay as they are, and fadeColours and waits
        // keep growing.
        shown = nullptr;
        shownCalls.clear();
        fades.clear();
        Build();
    }

    // Creates missing parent folders, as the farm pictures need. The temporary stream closes at
    // the end of its statement, so the file is complete before anything reads it.
    void Write(const std::string& relative, const std::string& text) {
        const auto file = folder / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Runs one background change to its end. A failed assertion here leaves this helper but not
    // the calling test, which goes on to its own checks.
    void StartLevel() {
        auto change = backgrounds->ChangeBackgroundsAsync({});
        ASSERT_TRUE(change.IsCompletedSuccessfully());
    }

    // Name of the picture the manager holds now, or "none" if its reference yields no picture.
    std::string Held() const {
        const GameBackgroundPicture* picture =
            ShippedBackgroundReference::PictureOf(backgrounds->WordGameBackgroundReference().get());
        return picture ? picture->name : "none";
    }

    bool Logged(const std::string& part) const {
        for (const auto& message : logs->Messages()) {
            if (message.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Declared first and therefore destroyed last, after the manager that was given its path.
    Corvella::Testing::ScratchFolder scratch{"game_backgrounds"};
    std::filesystem::path folder;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Modes::WordGameBackgrounds> backgrounds;
    Entry current;
    // Survives Build, which is how a test imitates a restart with saved state.
    Entry shown;
    std::string farmKey = "farms/Villa/background";
    std::vector<std::int32_t> shownCalls;
    std::vector<std::string> fades;
    std::vector<Engine::Color> fadeColours;
    std::vector<std::chrono::milliseconds> waits;
};

TEST_F(GameBackgroundsTest, TheFirstLevelOfEachFarmFadesFromThatFarmsDefaultPicture) {
    struct Case {
        const char* farmKey;
        std::vector<std::string> fades;
    };
    const std::vector<Case> cases = {
        {"farms/Villa/background", {"Villa -> Meadow"}},
        {"farms/Venice/background", {"Venice -> Meadow"}},
        // A farm without a shipped picture, or a key that leaves the folder: no picture to fade from.
        {"farms/SpringGarden/background", {}},
        {"../secret", {}},
        {"", {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.farmKey);
        NewPlayer();
        farmKey = testCase.farmKey;
        // A full address with host and query still finds backgrounds/meadow.json: the picture's
        // base name leads to the shipped file.
        current = MakeEntry(1, 1, 50, "https://cdn.example/backgrounds/meadow.png?v=2");
        StartLevel();
        EXPECT_EQ(fades, testCase.fades);
        EXPECT_EQ(Held(), "Meadow");
        // The entry is stored as shown exactly once, even in the cases where there was no picture
        // to fade from.
        EXPECT_EQ(shownCalls, std::vector<std::int32_t>{1});
    }
}

TEST_F(GameBackgroundsTest, AWonLevelIntoTheNextRangeFadesOnceAndTheSameEntryKeepsThePicture) {
    const Entry meadow = MakeEntry(1, 1, 2, "backgrounds/meadow.png");
    const Entry orchard = MakeEntry(2, 3, 9, "backgrounds/orchard.png", "#0000FF");
    current = meadow;
    StartLevel();
    current = meadow;
    StartLevel();
    // The second start had the same entry as the first, so it added no fade.
    EXPECT_EQ(fades, std::vector<std::string>{"Villa -> Meadow"});
    EXPECT_EQ(Held(), "Meadow");

    // The level-completed action prepares the next level: it lies in the orchard's range.
    current = orchard;
    StartLevel();
    EXPECT_EQ(fades, (std::vector<std::string>{"Villa -> Meadow", "Meadow -> Orchard"}));
    // "#0000FF" from the entry gives pure blue, and with no alpha digits it is opaque. The
    // "orange" in the orchard's file plays no part here.
    EXPECT_EQ(fadeColours.back(), Engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    // Three levels were started but two faded, and each fade waited once.
    EXPECT_EQ(waits, std::vector<std::chrono::milliseconds>(2, Modes::WordGameBackgrounds::TransitionWait));
    EXPECT_EQ(Held(), "Orchard");
    EXPECT_EQ(shown, orchard);
    EXPECT_EQ(shownCalls, (std::vector<std::int32_t>{1, 2}));

    // After a restart the shown entry comes from the feature's state: the first level compares against it.
    Build();
    fades.clear();
    StartLevel();
    EXPECT_TRUE(fades.empty());
    // No fade does not mean no picture: the restarted manager still loads the one for the current
    // entry.
    EXPECT_EQ(Held(), "Orchard");
}

TEST_F(GameBackgroundsTest, AMissingOrDamagedPictureKeepsTheFarmDefaultAndIsLogged) {
    struct Case {
        const char* address;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"backgrounds/river.png", "has no shipped picture"},
        {"backgrounds/damaged.png", "could not be read"},
        {"backgrounds/..", "has no shipped picture"},
        // No address at all is no picture, and nothing to report.
        {"", nullptr},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.address);
        NewPlayer();
        current = MakeEntry(3, 1, 9, testCase.address);
        StartLevel();
        EXPECT_TRUE(fades.empty());
        // An entry whose picture cannot be used is not stored as shown.
        EXPECT_TRUE(shownCalls.empty());
        EXPECT_EQ(Held(), "Villa");
        if (testCase.logged) {
            EXPECT_TRUE(Logged(testCase.logged));
        } else {
            EXPECT_TRUE(logs->Messages().empty());
        }
    }
    // Only a damaged file is logged, and only once however often it is asked for.
    StartLevel();
    current = MakeEntry(4, 1, 9, "backgrounds/damaged.png");
    StartLevel();
    StartLevel();
    // The loop's last case left a fresh recorder with no messages. Two starts with the damaged
    // picture follow, and together they must name its file once.
    std::size_t damaged = 0;
    for (const auto& message : logs->Messages()) {
        damaged += message.find("damaged.json") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(damaged, 1u);
}

TEST_F(GameBackgroundsTest, WithoutAnEntryNothingIsHeldAndTheShownEntryIsCleared) {
    // The current entry stays null here. Unlike an entry with an unusable picture, this does not
    // fall back to the farm's default.
    shown = MakeEntry(1, 1, 9, "backgrounds/meadow.png");
    StartLevel();
    EXPECT_EQ(shown, nullptr);
    EXPECT_EQ(Held(), "none");
    EXPECT_EQ(backgrounds->WordGameBackground(), nullptr);
}

TEST(GameBackgroundPictureTest, ReadsANameAndAColourAndRefusesTheRest) {
    const auto picture = GameBackgroundPicture::Parse(R"({"name": "Meadow", "color": "#8DC26F80"})");
    EXPECT_EQ(picture.name, "Meadow");
    // Eight digits include alpha as the last pair: 0x80 / 255 is about 0.5.
    EXPECT_EQ(picture.color, Engine::Color(0x8D / 255.0f, 0xC2 / 255.0f, 0x6F / 255.0f, 0x80 / 255.0f));
    // In order: empty text, not an object, no name, empty name, too few colour digits, a number as
    // colour, no colour, and an unclosed object.
    for (const char* text :
         {"", "[]", R"({"color": "red"})", R"({"name": "", "color": "red"})", R"({"name": "A", "color": "#12"})",
          R"({"name": "A", "color": 3})", R"({"name": "A"})", R"({"name": "A", "color": "red")"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(GameBackgroundPicture::Parse(text), InvalidDataException);
    }
    // A file that is absent raises a different exception from one with bad contents, so callers
    // can tell the two apart.
    EXPECT_THROW(GameBackgroundPicture::Read("/nonexistent/g72/picture.json"), FileNotFoundException);
}

TEST(GameBackgroundPictureTest, AClaimHandsOutItsSpriteUntilDisposed) {
    ShippedBackgroundReference reference(Assets::ImageId("level_bg_1", "backgrounds/meadow.png"),
                                         GameBackgroundPicture{.name = "Meadow", .color = Engine::Color::White()});
    ASSERT_NE(reference.Sprite(), nullptr);
    EXPECT_EQ(PictureName(reference.Sprite()->CatalogName()), "Meadow");
    reference.Dispose();
    // Disposing twice is allowed; asking for the sprite afterwards throws.
    reference.Dispose();
    EXPECT_THROW((void)reference.Sprite(), ObjectDisposedException);
}

TEST(GameBackgroundPictureTest, TheShippedPicturesAllRead) {
    const std::filesystem::path folder = std::filesystem::path(TILLORA_RESOURCES_DIR) / "backgrounds";
    std::size_t read = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
        if (file.path().extension() == ".json") {
            SCOPED_TRACE(file.path().string());
            EXPECT_NO_THROW(GameBackgroundPicture::Read(file.path()));
            ++read;
        }
    }
    // Without this, a folder holding no JSON files would pass with nothing read.
    EXPECT_GT(read, 0u);
}

} // namespace
} // namespace Corvella::App
