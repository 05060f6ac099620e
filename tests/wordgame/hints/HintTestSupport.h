#pragma once

// The level screen of the word-game tests with a hint controller on it, the game manager, popups, booster
// bar, network and definitions the hints and the controller are handed, and helpers to read the board.

#include "wordgame/game/WordGameTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "wordgame/hints/HintController.h"
#include "wordgame/screen/WordBoardCell.h"

namespace Corvella::Lexiweave::Testing {

using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

class FakeHintGameManager final : public IHintGameManager {
public:
    GameMode CurrentGameMode() const override { return mode; }
    Tillora::WordGame* CurrentLevelScreen() override { return screen.Get(); }
    HintController* CurrentHintController() override { return controller.Get(); }
    GameMode mode = GameMode::Word;
    Engine::ObjectPtr<Tillora::WordGame> screen;
    Engine::ObjectPtr<HintController> controller;
};

class FakeHintPopups final : public IHintPopups {
public:
    bool HasActivePopups() const override { return active; }
    void HidePopup(Popups::PopupID id, bool canceled) override {
        hidden.push_back(Popups::PopupIDs::ToString(id) + (canceled ? " canceled" : ""));
    }
    void ShowWordDefinition(std::vector<std::vector<std::string>> entries,
                            std::shared_ptr<Popups::PopupEventData> eventData) override {
        EXPECT_EQ(eventData->Name, "word_definition");
        EXPECT_EQ(eventData->TriggerPlace, "SetupDefinition::DefinitionPopup");
        EXPECT_FALSE(eventData->IsInapp);
        for (const auto& entry : entries) {
            shown.push_back("definition " + entry.at(0) + ": " + entry.at(1));
        }
    }
    void ShowMessage(Popups::PopupID id, const std::string& header, const std::string& text,
                     const std::string& alternative, const std::string& buttonText,
                     std::shared_ptr<Popups::PopupEventData> eventData) override {
        EXPECT_EQ(eventData->Name, "word_definition_cn");
        shown.push_back(Popups::PopupIDs::ToString(id) + " " + header + "/" + text + "/" + alternative + "/" +
                        buttonText);
    }
    bool active = false;
    std::vector<std::string> hidden;
    std::vector<std::string> shown;
};

class FakeBoosterBar final : public IHintLayout {
public:
    bool IsLockedSku(SkuId sku) const override { return locked.contains(sku); }
    void PlayBoosterAccentAnimation(SkuId sku) override { accents.push_back(sku); }
    std::set<SkuId> locked;
    std::vector<SkuId> accents;
};

class FakeNetwork final : public INetworkReachability {
public:
    bool IsInternetReachable() const override { return reachable; }
    bool reachable = false;
};

// Definitions held and fetches asked; a fetch finishes when the test calls Finish.
class FakeDefinitions final : public IWordDefinitions {
public:
    void GetWordDefinitions(const std::vector<std::string>& words, std::function<void()> onSuccess) override {
        held.clear();
        fetches.push_back(words);
        pending = std::move(onSuccess);
    }
    bool HasWordDefinitions() const override { return !held.empty(); }
    bool TryGetWordDefinition(const std::string& word, WordDefinitionDto& definition) const override {
        for (const auto& entry : held) {
            if (entry.w == word) {
                definition = entry;
                return true;
            }
        }
        return false;
    }
    void Finish(std::vector<WordDefinitionDto> definitions) {
        held = std::move(definitions);
        if (auto done = std::exchange(pending, nullptr)) {
            done();
        }
    }
    std::vector<WordDefinitionDto> held;
    std::vector<std::vector<std::string>> fetches;
    std::function<void()> pending;
};

class SequenceRandom final : public IRandom {
public:
    std::uint64_t NextUInt64() override { return next; }
    std::uint64_t next = 0;
};

class HintTest : public WordGameTest {
protected:
    HintTest() {
        auto services = game->Services();
        services.WordDefinitions = definitions;
        game->SetServices(services);
        controller = screenObject->AddComponent<HintController>();
        controller->_timerToShowHint = 3.0f;
        HintControllerServices hintServices;
        hintServices.GameManager = manager;
        hintServices.Popups = popups;
        hintServices.BoosterBar = bar;
        hintServices.Network = network;
        hintServices.Random = random;
        hintServices.IsTouching = [this] { return touching; };
        controller->SetServices(std::move(hintServices));
        manager->screen.Reset(game);
        manager->controller.Reset(controller);
    }

    // Starts the level and wires the controller to it, as the game manager does at a level start.
    std::shared_ptr<WordPuzzle::WordPuzzleGame> StartLevel(const LevelSetup& setup = {}) {
        auto puzzle = Start(setup);
        controller->SetWordGame(game);
        controller->Reinit();
        return puzzle;
    }

    // A tap on the board view's cell, as the board passes it on.
    void Tap(std::int32_t row, std::int32_t column) { board->OnWordBoardCellClicked()(row, column); }

    WordBoardCell* CellView(std::int32_t x, std::int32_t y) {
        WordBoardCell* cell = nullptr;
        return board->TryGetCellAt(x, y, cell) ? cell : nullptr;
    }
    bool Revealed(std::int32_t x, std::int32_t y) {
        WordPuzzle::WordPuzzleCell* cell = nullptr;
        return game->GetWordPuzzleGame()->Grid().TryGetCellAt(x, y, cell) && cell->IsRevealed();
    }
    std::vector<std::string> EventTexts(const std::string& name) const {
        std::vector<std::string> texts;
        for (const auto& event : analytics->Events()) {
            if (event.Name == name) {
                texts.push_back(event.ToString());
            }
        }
        return texts;
    }

    HintController* controller = nullptr;
    std::shared_ptr<FakeHintGameManager> manager = std::make_shared<FakeHintGameManager>();
    std::shared_ptr<FakeHintPopups> popups = std::make_shared<FakeHintPopups>();
    std::shared_ptr<FakeBoosterBar> bar = std::make_shared<FakeBoosterBar>();
    std::shared_ptr<FakeNetwork> network = std::make_shared<FakeNetwork>();
    std::shared_ptr<FakeDefinitions> definitions = std::make_shared<FakeDefinitions>();
    std::shared_ptr<SequenceRandom> random = std::make_shared<SequenceRandom>();
    bool touching = false;
};

} // namespace Corvella::Lexiweave::Testing
