/*
 * Runs the play button against services that are plain lambdas over the fixture's fields: some
 * read a flag the test sets, others append a line to one list. MakeButton wires a scene object to
 * them and starts it, which sends the first difficulty query. Queries stay open until the test
 * answers them, in any order it likes, and a frame afterwards lets the waiting continuation run.
 * The fixture must outlive the services it hands out, because the lambdas capture it.
 */
#pragma once

// The lobby's play button on a fake game: the player's last won level, a difficulty query per level that the
// test answers, the lobby's play path and what a tap reports, all recorded in `seen`.

#include "wordgame/lobby/PlayButtonUI.h"

#include "framework/app/StrongReferenceMessenger.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/ILogger.h"
#include "platform/engine/EngineTestSupport.h"

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Presentation::Testing {

class MockLogger : public Logging::ILogger {
public:
    // Every level counts as enabled, so that no message is filtered out before it reaches the
    // mocked Log.
    bool IsEnabled(Logging::LogLevel) const override { return true; }
    MOCK_METHOD(void, Log,
                (Logging::LogLevel level, Logging::EventId eventId, const Logging::ILogState& state,
                 const std::exception_ptr& exception),
                (override));
};

class PlayButtonTest : public Engine::Testing::EngineTest {
protected:
    // One open request: the test keeps the source and the token, while the button waits on the
    // task made from the source. It is held by shared pointer, so a test can keep an older query
    // while newer ones are added.
    struct Query {
        std::int32_t level = 0;
        CancellationToken token;
        TaskCompletionSource<WordGameLevelDifficultyStates> answer;
    };

    ~PlayButtonTest() override {
        // Every query the button left waiting is answered, so that no continuation outlives the test.
        for (const auto& query : queries) {
            // Queries answered earlier are in the list too; the Try form leaves them as they are.
            // The frame below runs the released continuations while the fixture's fields still
            // exist.
            query->answer.TrySetResult(WordGameLevelDifficultyStates::Normal);
        }
        Frame(0.01f);
    }

    PlayButtonServices Services() {
        // Localize and HasLobbySwitchController are not set here. A test that needs them takes
        // these services, fills them in and sets them on the button again.
        PlayButtonServices s;
        s.Messenger = messenger;
        s.LastLevelWon = [this] { return lastLevelWon; };
        s.GetLevelDifficultyAsync = [this](std::int32_t level, CancellationToken token) {
            auto query = std::make_shared<Query>();
            query->level = level;
            query->token = token;
            queries.push_back(std::move(query));
            // The local pointer was moved into the list the line before, so the task has to come
            // from the list's last entry.
            return queries.back()->answer.Task();
        };
        s.IsNextLevelLoaded = [this] { return nextLevelLoaded; };
        s.RetryNextLevelDownloading = [this] { seen.push_back("retry download"); };
        s.IsRechoiceBlockerActive = [this] { return rechoiceBlocked; };
        s.PlayGame = [this](bool allowClose) {
            seen.push_back(allowClose ? "play (closing allowed)" : "play");
            return true;
        };
        s.LogErrorEvent = [this](std::int32_t code, const std::string& text) {
            seen.push_back("error " + std::to_string(code) + " " + text);
        };
        s.ShowNextLevelLoadingErrorPopup = [this] { seen.push_back("loading error popup"); };
        s.Logger = logger;
        return s;
    }

    // The button with its labels, ribbon and (optionally) an animator with a "LevelSwitch" state, started.
    PlayButtonUI* MakeButton(bool withAnimator = true) {
        Engine::GameObject* go = Engine::GameObject::Create("PlayButton");
        // The object stays inactive while its parts and services are set, so that the button first
        // wakes with everything in place. Activating it before SetServices would start it without
        // a level or a query.
        go->SetActive(false);
        go->AddComponent<Engine::UI::Button>();
        counter = Engine::GameObject::Create("Counter", go)->AddComponent<Engine::UI::TextLabel>();
        Engine::GameObject* ribbon = Engine::GameObject::Create("Ribbon", go);
        badge = ribbon->AddComponent<Engine::UI::Image>();
        type = Engine::GameObject::Create("Type", ribbon)->AddComponent<Engine::UI::TextLabel>();
        auto* button = go->AddComponent<PlayButtonUI>();
        button->_levelCounterText.Reset(counter);
        button->_levelTypeText.Reset(type);
        button->_badgeImage.Reset(badge);
        button->_hardRibbonSprite = "ribbon_hard";
        button->_extremeRibbonSprite = "ribbon_extreme";
        if (withAnimator) {
            animator = go->AddComponent<Engine::AnimatorComponent>();
            animator->GetAnimator().AddState({"Idle", 30, 1, true});
            animator->GetAnimator().AddState({"LevelSwitch", 30, 0.5f, false});
            animator->GetAnimator().SetDefaultState("Idle");
            button->_buttonAnimator.Reset(animator);
        }
        button->SetServices(Services());
        go->SetActive(true);
        // This frame completes the start. Afterwards the counter has its text and the first query
        // is waiting as the last entry of the list.
        Frame(0.01f);
        return button;
    }

    // Answers the newest query and lets its continuation run.
    void Answer(WordGameLevelDifficultyStates state) { Answer(*queries.back(), state); }
    void Answer(Query& query, WordGameLevelDifficultyStates state) {
        // This completes the query even when its token was cancelled, which is how a test delivers
        // a late answer.
        query.answer.TrySetResult(state);
        Frame(0.01f);
    }
    bool RibbonShown() const { return badge->GetGameObject()->ActiveSelf(); }

    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<::testing::NiceMock<MockLogger>> logger = std::make_shared<::testing::NiceMock<MockLogger>>();
    // The button shows the level after this one, so 11 gives "Level 12".
    std::int32_t lastLevelWon = 11;
    bool nextLevelLoaded = true;
    bool rechoiceBlocked = false;
    std::vector<std::string> seen;
    std::vector<std::shared_ptr<Query>> queries;
    // These four point into the button made last. A second MakeButton redirects them, except that
    // the animator keeps its old value when the new button has none.
    Engine::UI::TextLabel* counter = nullptr;
    Engine::UI::TextLabel* type = nullptr;
    Engine::UI::Image* badge = nullptr;
    Engine::AnimatorComponent* animator = nullptr;
};

} // namespace Corvella::Tillora::Presentation::Testing
