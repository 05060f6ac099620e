#pragma once

// The level screen of the word-game tests with a hint controller on it, the game manager, popups, booster
// bar, network and definitions the hints and the controller are handed, and helpers to read the board. What is
// not a one-line body is compiled once, in HintTestSupport.cpp (test_wordgame_hints_support).

#include "wordgame/game/WordGameTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "wordgame/hints/HintController.h"
#include "wordgame/screen/WordBoardCell.h"

namespace Corvella::Lexiweave::Testing {

using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

class FakeHintGameManager final : public IHintGameManager {
public:
    ~FakeHintGameManager() override;
    GameMode CurrentGameMode() const override { return mode; }
    Tillora::WordGame* CurrentLevelScreen() override { return screen.Get(); }
    HintController* CurrentHintController() override { return controller.Get(); }
    GameMode mode = GameMode::Word;
    Engine::ObjectPtr<Tillora::WordGame> screen;
    Engine::ObjectPtr<HintController> controller;
};

class FakeHintPopups final : public IHintPopups {
public:
    ~FakeHintPopups() override;
    bool HasActivePopups() const override { return active; }
    void HidePopup(Popups::PopupID id, bool canceled) override {
        hidden.push_back(Popups::PopupIDs::ToString(id) + (canceled ? " canceled" : ""));
    }
    void ShowWordDefinition(std::vector<std::vector<std::string>> entries,
                            std::shared_ptr<Popups::PopupEventData> eventData) override;
    void ShowMessage(Popups::PopupID id, const std::string& header, const std::string& text,
                     const std::string& alternative, const std::string& buttonText,
                     std::shared_ptr<Popups::PopupEventData> eventData) override;
    bool active = false;
    std::vector<std::string> hidden;
    std::vector<std::string> shown;
};

class FakeBoosterBar final : public IHintLayout {
public:
    ~FakeBoosterBar() override;
    bool IsLockedSku(SkuId sku) const override { return locked.contains(sku); }
    void PlayBoosterAccentAnimation(SkuId sku) override { accents.push_back(sku); }
    std::set<SkuId> locked;
    std::vector<SkuId> accents;
};

class FakeNetwork final : public INetworkReachability {
public:
    ~FakeNetwork() override;
    bool IsInternetReachable() const override { return reachable; }
    bool reachable = false;
};

// Definitions held and fetches asked; a fetch finishes when the test calls Finish.
class FakeDefinitions final : public IWordDefinitions {
public:
    ~FakeDefinitions() override;
    void GetWordDefinitions(const std::vector<std::string>& words, std::function<void()> onSuccess,
                            std::function<void()> onFailure = {}) override;
    bool HasWordDefinitions() const override { return !held.empty(); }
    bool TryGetWordDefinition(const std::string& word, WordDefinitionDto& definition) const override;
    void Finish(std::vector<WordDefinitionDto> definitions);
    // The fetch in flight fails.
    void Fail();
    std::vector<WordDefinitionDto> held;
    std::vector<std::vector<std::string>> fetches;
    std::function<void()> pending;
    std::function<void()> pendingFailure;
};

class SequenceRandom final : public IRandom {
public:
    ~SequenceRandom() override;
    std::uint64_t NextUInt64() override { return next; }
    std::uint64_t next = 0;
};

class HintTest : public WordGameTest {
protected:
    HintTest();
    ~HintTest() override;

    // Starts the level and wires the controller to it, as the game manager does at a level start.
    std::shared_ptr<WordPuzzle::WordPuzzleGame> StartLevel(const LevelSetup& setup = {});

    // A tap on the board view's cell, as the board passes it on.
    void Tap(std::int32_t row, std::int32_t column);

    WordBoardCell* CellView(std::int32_t x, std::int32_t y);
    bool Revealed(std::int32_t x, std::int32_t y);
    std::vector<std::string> EventTexts(const std::string& name) const;

    HintController* controller = nullptr;
    // Made by the constructor.
    std::shared_ptr<FakeHintGameManager> manager;
    std::shared_ptr<FakeHintPopups> popups;
    std::shared_ptr<FakeBoosterBar> bar;
    std::shared_ptr<FakeNetwork> network;
    std::shared_ptr<FakeDefinitions> definitions;
    std::shared_ptr<SequenceRandom> random;
    bool touching = false;
};

} // namespace Corvella::Lexiweave::Testing
