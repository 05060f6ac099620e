// The rolling in-app challenge played in a terminal, over a copy of the shipped files with the challenge switched on
// ("rolling_inapps_challenge_enabled"), the player in its segment 586 and the shipped campaign's window open around
// the session's clock (win 5 levels, a progress message after the first and the fifth). A new player's first won
// level shows the campaign's progress message, and the lobby then shows its start message, once: neither comes back
// at the next start, which restores the campaign with its counted level (the save's "rics").

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* ChallengeStartTitle = "Farm challenge";
constexpr const char* ChallengeStartBody = "Win 5 levels, then use 3 boosters, to finish the challenge.";
constexpr const char* ChallengeProgressTitle = "Challenge progress";
constexpr const char* ChallengeProgressBody = "Well done! Keep going to finish the challenge.";

bool ShowsChallengeMessage(const std::string& screen) {
    return (Contains(screen, ChallengeStartTitle) || Contains(screen, ChallengeProgressTitle)) &&
           !ButtonNumber(screen, "OK").empty();
}

class RollingInappsChallengeSessionTest : public FarmSession {
protected:
    RollingInappsChallengeSessionTest() : FarmSession("rolling_inapps") {
        const std::int64_t now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        WriteShippedFolder(shipped_, [now](const std::string& file, std::string& text) {
            TurnTheRollingInappsChallengeOn(file, text, now);
        });
    }

    // The session meets the challenge's messages itself.
    std::unique_ptr<GameProcess> LaunchOverTheCopy() {
        auto game = Launch({"--shipped", shipped_.string()});
        game->AnswerRollingInappsChallenge(false);
        return game;
    }

    // The saved campaign 1: its progress per sub-challenge and its two flags; `found` false without it.
    struct SavedCampaign {
        bool found = false;
        std::vector<std::int32_t> progress;
        bool started = false;
        bool closed = false;
    };
    SavedCampaign SavedChallenge() const {
        const Json::JsonValue state = SavedFeatureState(ReadSave(SavePath()), "RollingInnapsChallenge");
        SavedCampaign saved;
        if (!state.is_object() || !state["rics"].is_array()) {
            return saved;
        }
        for (const auto& entry : state["rics"]) {
            if (entry.value("cid", -1) != 1) {
                continue;
            }
            saved.found = true;
            for (const auto& value : entry["pr"]) {
                saved.progress.push_back(value.get<std::int32_t>());
            }
            saved.started = entry.value("cs", false);
            saved.closed = entry.value("rs", false);
        }
        return saved;
    }

    // From the won level's last word to the lobby: every challenge message met on the way is read and closed with
    // its OK; the titles in the order they showed.
    std::vector<std::string> ToTheLobbyClosingTheMessages(GameProcess& game) {
        std::vector<std::string> titles;
        for (int shown = 0; shown < 4; ++shown) {
            const std::string screen = WaitSkippingStories(game, "a challenge message or the lobby", [](const auto& s) {
                return ShowsChallengeMessage(s) || ShowsLevelCompletedPopup(s) ||
                       (ShowsLobbyPlay(s) && !ShowsWonLevelReward(s));
            });
            if (ShowsLevelCompletedPopup(screen) && !ShowsChallengeMessage(screen)) {
                game.Type("Home");
                continue;
            }
            if (!ShowsChallengeMessage(screen)) {
                // The lobby: a message may still be on its way (the start message follows the way back).
                const std::string next = game.WaitForScreenWithin(std::chrono::seconds(4), ShowsChallengeMessage);
                if (next.empty()) {
                    break;
                }
                EXPECT_FALSE(ShowsStory(next)) << "a message over a story\n" << next;
                titles.push_back(Read(next));
                game.Type(ButtonNumber(next, "OK"));
                continue;
            }
            // A message waits for the story running (the farm's first story after the first won level).
            EXPECT_FALSE(ShowsStory(screen)) << "a message over a story\n" << screen;
            titles.push_back(Read(screen));
            game.Type(ButtonNumber(screen, "OK"));
            game.WaitForScreen("the message closed", [&screen](const std::string& s) {
                return !Contains(s, Read(screen) == ChallengeStartTitle ? ChallengeStartBody : ChallengeProgressBody);
            });
        }
        return titles;
    }

    // The title of the challenge message on the screen, its body checked.
    static std::string Read(const std::string& screen) {
        if (Contains(screen, ChallengeStartTitle)) {
            EXPECT_TRUE(Contains(screen, ChallengeStartBody)) << screen;
            return ChallengeStartTitle;
        }
        EXPECT_TRUE(Contains(screen, ChallengeProgressBody)) << screen;
        return ChallengeProgressTitle;
    }

    // The log's lines of the challenge and of the in-app messages.
    std::string ChallengeLog() const {
        std::istringstream lines(LogText());
        std::string line;
        std::string found;
        while (std::getline(lines, line)) {
            if (Contains(line, "RollingInnapsChallenge") || Contains(line, "[InApps]") || Contains(line, "POPUP") ||
                Contains(line, "BackToLobby") || Contains(line, "more than once")) {
                found += line + "\n";
            }
        }
        return found;
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(RollingInappsChallengeSessionTest, AWonLevelShowsTheProgressAndTheLobbyTheStartOnceAndTheProgressIsKept) {
    {
        auto game = LaunchOverTheCopy();
        WaitForLobbyPlay(*game);
        EXPECT_FALSE(ShowsChallengeMessage(LastScreen(*game))) << "no message at a new player's first start";
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, levels_->Words(1));
        const std::vector<std::string> titles = ToTheLobbyClosingTheMessages(*game);
        EXPECT_EQ(std::multiset<std::string>(titles.begin(), titles.end()),
                  (std::multiset<std::string>{ChallengeProgressTitle, ChallengeStartTitle}))
            << LastScreen(*game) << ChallengeLog();
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    SavedCampaign saved = SavedChallenge();
    ASSERT_TRUE(saved.found);
    EXPECT_EQ(saved.progress, (std::vector<std::int32_t>{1, 0}));
    EXPECT_TRUE(saved.started);
    EXPECT_FALSE(saved.closed);

    // The next start restores the campaign as it was left (not joined afresh): no start message again, and the save
    // written at its restore keeps the counted level.
    {
        auto game = LaunchOverTheCopy();
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_TRUE(game->WaitForScreenWithin(std::chrono::seconds(6), ShowsChallengeMessage).empty())
            << LastScreen(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_TRUE(Contains(LogText(), "Found already started Campaign: \"ID=1\"")) << ChallengeLog();
    EXPECT_FALSE(Contains(LogText(), "Started Campaign: \"ID=1\" in Segments")) << ChallengeLog();
    saved = SavedChallenge();
    EXPECT_EQ(saved.progress, (std::vector<std::int32_t>{1, 0}));
    EXPECT_TRUE(saved.started);
    EXPECT_FALSE(saved.closed);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
