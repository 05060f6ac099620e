// The welcome bonus played in the game's executable: a new player record gets the built-in bonus (three fireworks)
// once, into the save with the new record; the next start of the saved record gives nothing more.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#if defined(TILLORA_EXECUTABLE)

namespace Corvella::App::Testing {
namespace {

// resources/configuration/welcome_bonus.json.
constexpr std::int64_t WelcomeFireworks = 3;

std::int64_t SavedFireworks(const Json::JsonValue& save) {
    const Json::JsonValue& inventory = save["player"]["inventory"];
    return inventory.is_object() ? inventory.value("Fireworks", std::int64_t{0}) : 0;
}

class WelcomeBonusSessionTest : public FarmSession {
protected:
    WelcomeBonusSessionTest() : FarmSession("welcome_bonus") {}
};

TEST_F(WelcomeBonusSessionTest, ANewRecordGetsTheWelcomeBonusOnceAcrossTwoStarts) {
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        auto game = Launch();
        WaitForLobbyPlay(*game);
        EXPECT_EQ(game->Quit(), 0);
        EXPECT_EQ(SavedFireworks(ReadSave(SavePath())), WelcomeFireworks);
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
