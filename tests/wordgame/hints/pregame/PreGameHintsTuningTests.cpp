// The pre-game hints' tuning file: the shipped one reads, absent members keep their defaults, and a text that
// does not read names what is wrong (the game then logs it and keeps the defaults).

#include "PreGameHintTestSupport.h"

#include "wordgame/hints/pregame/PreGameHints.h"
#include "wordgame/hints/pregame/PreGameHintsTuning.h"
#include "wordgame/hints/pregame/PreGameMagicWandHint.h"
#include "wordgame/hints/pregame/PreGameWoodpeckerHint.h"

#include "framework/core/Exceptions.h"
#include "support/BuildPaths.h"
#include "ui/effects/MoveByArcEffect.h"
#include "wordgame/hints/pregame/InGameBoosterBeeFlyView.h"

#include <filesystem>

namespace Corvella::Lexiweave::Testing {
namespace {

// Reads the tuning from the shipped file, from inline JSON and from a missing path, then follows
// values into the hints made from them. FromText throws on a bad text, while Load turns a file it
// cannot read into a logged warning and default values. The factory copies the tuning into the
// hints, so the last test reads their fields without playing anything.
TEST(PreGameHintsTuningTest, TheShippedFileReadsAndAbsentMembersKeepTheirDefaults) {
    const PreGameHintsTuning shipped = PreGameHintsTuning::Load(
        std::filesystem::path(TILLORA_RESOURCES_DIR) / "boosters" / "pregame_hints.json", nullptr);
    EXPECT_FLOAT_EQ(shipped.moveToWheelDelay, 0.5f);
    EXPECT_FLOAT_EQ(shipped.peckerStartDelay, 0.3f);
    EXPECT_FLOAT_EQ(shipped.beetleWalkSecondsPerPixel, 0.004f);

    // An unknown member such as "other" is ignored, a whole number serves as a float, and one
    // absent from a present section falls back just like a whole absent section.
    const PreGameHintsTuning partial = PreGameHintsTuning::FromText(R"({"wand":{"starFlyDelay":2},"other":1})");
    EXPECT_FLOAT_EQ(partial.starFlyDelay, 2.0f);
    EXPECT_FLOAT_EQ(partial.starFlyDuration, PreGameHintsTuning{}.starFlyDuration);
    EXPECT_FLOAT_EQ(partial.beetleFlightSeconds, PreGameHintsTuning{}.beetleFlightSeconds);
}

// Each message carries the full path of the member, such as wand.magicDelay, so a mistake can be
// found in the file.
TEST(PreGameHintsTuningTest, ATextThatDoesNotReadNamesWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{\"wand\":", "not JSON"},
        {"[1]", "is not an object"},
        {R"({"wand":3})", "member wand is not an object"},
        {R"({"wand":{"magicDelay":"1"}})", "member wand.magicDelay is not a number"},
        {R"({"woodpecker":{"startDelay":-0.5}})", "member woodpecker.startDelay is out of range"},
        {R"({"beetle":{"flightSeconds":61}})", "member beetle.flightSeconds is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            PreGameHintsTuning::FromText(c.text);
            // Reached when no exception came; one of another type is not caught below and fails
            // the test too.
            ADD_FAILURE() << "read";
        } catch (const InvalidDataException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// The factory needs the fixture's game manager, and the missing file needs its logger; the tests
// above need neither.
class PreGameHintsTuningFactoryTest : public PreGameHintTest {};

TEST_F(PreGameHintsTuningFactoryTest, AMissingFileIsLoggedAndTheFactoryHandsTheTuningOn) {
    const PreGameHintsTuning missing =
        PreGameHintsTuning::Load(std::filesystem::path(TILLORA_RESOURCES_DIR) / "boosters" / "none.json", logger.get());
    EXPECT_FLOAT_EQ(missing.starFlyDelay, 3.0f);
    // Stops here if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(Logged(Logging::LogLevel::Warning).empty());
    EXPECT_NE(Logged(Logging::LogLevel::Warning).back().find("cannot be read"), std::string::npos);

    PreGameHintsSetup setup;
    setup.GameManager = manager;
    setup.Tuning = PreGameHintsTuning::FromText(
        R"({"wand":{"starFlyDelay":2,"rotateWheelDelay":0.25},"woodpecker":{"startDelay":0.4},"beetle":{"flightSeconds":0.7}})");
    const auto hints = CreatePreGameHints(setup);
    // Positions 1 and 2 rely on the factory's order: ant, woodpecker, wand, fireworks.
    auto* pecker = dynamic_cast<PreGameWoodpeckerHint*>(hints.at(1).get());
    auto* wand = dynamic_cast<PreGameMagicWandHint*>(hints.at(2).get());
    ASSERT_TRUE(pecker && wand);
    EXPECT_FLOAT_EQ(pecker->startDelay, 0.4f);
    EXPECT_FLOAT_EQ(wand->_starFlyDelay, 2.0f);
    EXPECT_FLOAT_EQ(wand->rotateWheelDelay, 0.25f);
    InGameBoosterBeeFlyView* panel = CreateBeetleHint(setup)->beetlePrefab.Get();
    ASSERT_NE(panel, nullptr);
    // Read from the panel template before any run, so the factory itself must have put the 0.7 s
    // there.
    EXPECT_FLOAT_EQ(panel->_beetleFlyPoolInstance->FXIn->Duration(), 0.7f);
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
