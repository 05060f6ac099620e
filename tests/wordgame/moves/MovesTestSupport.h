#pragma once

// The popup test scene (a popup manager with its services faked) plus what the moves counter, the
// out-of-moves offer and the quit popups reach around them: a level screen that records what it is asked,
// its provider (screen and running level can be taken away), a screen navigation and a woodpecker that
// count their calls, and rewarded videos that can be granted by hand.

#include "ui/popups/framework/PopupTestSupport.h"

#include "wordgame/moves/MovesSeams.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// Turns left of a running level; AddMoves raises them and refreshes the counter it drives, as the level
// screen does.
class FakeWordGameScreen final : public IWordGameScreen {
public:
    std::int32_t turnsLeft = 0;
    std::int32_t outOfMovesCounter = 0;
    std::vector<std::int32_t> addedMoves;
    std::int32_t fails = 0;
    std::vector<bool> quits;
    IMovesCounter* counter = nullptr;

    WordPuzzle::WordPuzzleGame* CurrentPuzzleGame() override { return nullptr; }
    bool IsLevelInProgress() const override { return true; }
    void AddMoves(std::int32_t amount) override {
        addedMoves.push_back(amount);
        turnsLeft = std::max(turnsLeft, 0) + amount;
        if (counter != nullptr) {
            counter->SetMovesText(turnsLeft);
        }
    }
    void FailLevel() override { ++fails; }
    void QuitLevel(bool isSeasonalTransition) override { quits.push_back(isSeasonalTransition); }
    std::int32_t OutOfMovesCounter() const override { return outOfMovesCounter; }
    void SetOutOfMovesCounter(std::int32_t value) override { outOfMovesCounter = value; }
};

// The running level's figures come from the screen (its turns left); `hasScreen` false is "outside a level".
class FakeScreenProvider final : public IWordGameScreenProvider {
public:
    FakeWordGameScreen screen;
    bool hasScreen = true;
    RunningLevel level{57, "lvl-57", 3, 0, "game-funnel"};

    IWordGameScreen* CurrentScreen() override { return hasScreen ? &screen : nullptr; }
    std::optional<RunningLevel> CurrentLevel() override {
        if (!hasScreen) {
            return std::nullopt;
        }
        RunningLevel now = level;
        now.turnsLeft = screen.turnsLeft;
        return now;
    }
};

class FakeNavigation final : public IScreenNavigation {
public:
    std::string currentScreen = "game";
    std::int32_t backs = 0;
    std::vector<std::string> scenes;

    std::string CurrentScreenId() const override { return currentScreen; }
    void Back() override { ++backs; }
    void NavigateToScene(const std::string& sceneName) override { scenes.push_back(sceneName); }
};

class FakeWoodpecker final : public IWoodpeckerBooster {
public:
    std::int32_t played = 0;
    void WoodpeckerUsedOutOfMoves() override { ++played; }
};

// Videos are asked for and kept; GrantReward pays the last one out.
class FakeRewardedVideos final : public IRewardedVideoAds {
public:
    struct Request {
        std::string placement;
        std::string source;
        std::shared_ptr<const Funnel> funnel;
        std::function<void()> onReward;
    };
    bool available = true;
    std::vector<std::string> asked;
    std::vector<Request> shown;

    bool CanShowRewardedVideo(const std::string& placement) override {
        asked.push_back(placement);
        return available;
    }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return available ? 1 : 0; }
    void ShowRewardedVideo(const std::string& placement, const std::string& source,
                           std::shared_ptr<const Funnel> funnel, std::function<void()> onReward) override {
        shown.push_back({placement, source, std::move(funnel), std::move(onReward)});
    }
    void GrantReward() {
        auto reward = shown.back().onReward;
        reward();
    }
};

class LevelFlowTest : public Popups::Testing::PopupTest {
protected:
    // The text forms ("name(p1=v1, p2=v2)") of the recorded events named `name`, in order.
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> found;
        for (const auto& event : analytics->recorded.Events()) {
            if (event.Name == name) {
                found.push_back(event.ToString());
            }
        }
        return found;
    }

    std::shared_ptr<FakeScreenProvider> screens = std::make_shared<FakeScreenProvider>();
    std::shared_ptr<FakeNavigation> navigation = std::make_shared<FakeNavigation>();
};

} // namespace Corvella::Tillora::Testing
