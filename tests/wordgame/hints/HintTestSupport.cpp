// The hint controller's fixture and the fakes of HintTestSupport.h, compiled once for the test folders that use
// them (test_wordgame_hints_support).

#include "HintTestSupport.h"

namespace Corvella::Lexiweave::Testing {

// The header leaves these destructors without a body, so each needs exactly one definition;
// without it, tests that destroy the fake would not link.
FakeHintGameManager::~FakeHintGameManager() = default;
FakeHintPopups::~FakeHintPopups() = default;
FakeBoosterBar::~FakeBoosterBar() = default;
FakeNetwork::~FakeNetwork() = default;
FakeDefinitions::~FakeDefinitions() = default;
SequenceRandom::~SequenceRandom() = default;

// Flattens each entry to one line the tests can compare: {"CAT", "a small animal"} becomes
// "definition CAT: a small animal", and a pair of empty strings becomes "definition : ". An entry
// with fewer than two strings makes at() throw, and an empty list records nothing.
void FakeHintPopups::ShowWordDefinition(std::vector<std::vector<std::string>> entries,
                                        std::shared_ptr<Popups::PopupEventData> eventData) {
    EXPECT_EQ(eventData->Name, "word_definition");
    EXPECT_EQ(eventData->TriggerPlace, "SetupDefinition::DefinitionPopup");
    EXPECT_FALSE(eventData->IsInapp);
    for (const auto& entry : entries) {
        shown.push_back("definition " + entry.at(0) + ": " + entry.at(1));
    }
}

// Records the id's name, then header, text, alternative and button separated by slashes. Any
// message whose event is not word_definition_cn fails the running test.
void FakeHintPopups::ShowMessage(Popups::PopupID id, const std::string& header, const std::string& text,
                                 const std::string& alternative, const std::string& buttonText,
                                 std::shared_ptr<Popups::PopupEventData> eventData) {
    EXPECT_EQ(eventData->Name, "word_definition_cn");
    shown.push_back(Popups::PopupIDs::ToString(id) + " " + header + "/" + text + "/" + alternative + "/" + buttonText);
}

// Never answers by itself: the callbacks wait until the test calls Finish or Fail, which lets it
// look at the state in between. Held definitions are dropped at once, and a second request
// replaces the callbacks of the first.
void FakeDefinitions::GetWordDefinitions(const std::vector<std::string>& words, std::function<void()> onSuccess,
                                         std::function<void()> onFailure) {
    held.clear();
    fetches.push_back(words);
    pending = std::move(onSuccess);
    pendingFailure = std::move(onFailure);
}

// Matches the word exactly, case included. On a miss the output is left untouched.
bool FakeDefinitions::TryGetWordDefinition(const std::string& word, WordDefinitionDto& definition) const {
    for (const auto& entry : held) {
        if (entry.w == word) {
            definition = entry;
            return true;
        }
    }
    return false;
}

void FakeDefinitions::Finish(std::vector<WordDefinitionDto> definitions) {
    // Stored before the callback runs, so the callback already finds the new definitions.
    held = std::move(definitions);
    pendingFailure = nullptr;
    // Emptied before the call, so a request made inside the callback keeps its own callbacks. With
    // no request waiting, only the held list changes.
    if (auto done = std::exchange(pending, nullptr)) {
        done();
    }
}

void FakeDefinitions::Fail() {
    pending = nullptr;
    if (auto failed = std::exchange(pendingFailure, nullptr)) {
        failed();
    }
}

// The definitions go into the game's services, not the controller's. Both sets of services are in
// place before any level starts, and the manager's references to game and controller are filled
// last, once both exist.
HintTest::HintTest()
    : manager(std::make_shared<FakeHintGameManager>()), popups(std::make_shared<FakeHintPopups>()),
      bar(std::make_shared<FakeBoosterBar>()), network(std::make_shared<FakeNetwork>()),
      definitions(std::make_shared<FakeDefinitions>()), random(std::make_shared<SequenceRandom>()) {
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
    // Reads the fixture's flag on each call, so a test can change it midway.
    hintServices.IsTouching = [this] { return touching; };
    controller->SetServices(std::move(hintServices));
    manager->screen.Reset(game);
    manager->controller.Reset(controller);
}

HintTest::~HintTest() = default;

// The controller gets the game and is reinitialised only after the level has started.
std::shared_ptr<WordPuzzle::WordPuzzleGame> HintTest::StartLevel(const LevelSetup& setup) {
    auto puzzle = Start(setup);
    controller->SetWordGame(game);
    controller->Reinit();
    return puzzle;
}

// Raises the board's click event directly, so a position without a cell can be tapped too. Row
// comes first here, unlike the x, y order of the two lookups below.
void HintTest::Tap(std::int32_t row, std::int32_t column) {
    board->OnWordBoardCellClicked()(row, column);
}

WordBoardCell* HintTest::CellView(std::int32_t x, std::int32_t y) {
    WordBoardCell* cell = nullptr;
    return board->TryGetCellAt(x, y, cell) ? cell : nullptr;
}

// A position without a cell counts as not revealed; the pointer is read only after a successful
// lookup.
bool HintTest::Revealed(std::int32_t x, std::int32_t y) {
    WordPuzzle::WordPuzzleCell* cell = nullptr;
    return game->GetWordPuzzleGame()->Grid().TryGetCellAt(x, y, cell) && cell->IsRevealed();
}

// Keeps the order of the events and any repeats, so comparing the whole list also checks how often
// one was sent.
std::vector<std::string> HintTest::EventTexts(const std::string& name) const {
    std::vector<std::string> texts;
    for (const auto& event : analytics->Events()) {
        if (event.Name == name) {
            texts.push_back(event.ToString());
        }
    }
    return texts;
}

} // namespace Corvella::Lexiweave::Testing
