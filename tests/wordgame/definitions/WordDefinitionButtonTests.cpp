// The level screen's definitions button: when it shows (a word found, definitions loaded, no daily chase,
// an "en" player), its 1-s re-check while definitions are missing, the level messages, and the popup a press
// opens.

#include "DefinitionsPopupTestSupport.h"

#include "wordgame/definitions/WordDefinitionButtonController.h"

#include "features/framework/product/FlowMessages.h"
#include "puzzle/game/WordGameMessages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;

// Fetching does nothing here: definitions exist exactly when a test writes them into the map,
// which lets a test make them appear or vanish between two frames.
class FakeDefinitions final : public IWordDefinitions {
public:
    std::map<std::string, std::string> known; // by lower-case word
    void GetWordDefinitions(const std::vector<std::string>&, std::function<void()>,
                            std::function<void()> = {}) override {}
    bool HasWordDefinitions() const override { return !known.empty(); }
    // Lower-cases a copy of the word and looks that up, so "MOON" finds the key "moon". The answer
    // carries the key's spelling, not the caller's, and the output stays untouched when the word
    // is unknown.
    bool TryGetWordDefinition(const std::string& word, WordDefinitionDto& definition) const override {
        std::string lower = word;
        for (char& c : lower) {
            // std::tolower is undefined for negative values other than EOF, hence the detour
            // through unsigned char.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        const auto found = known.find(lower);
        if (found == known.end()) {
            return false;
        }
        definition = {found->first, found->second};
        return true;
    }
};

// The defaults meet the conditions for showing the button except that no definitions are known
// yet. A test therefore fills the map and then breaks one condition at a time.
class FakeLevel final : public IWordDefinitionsLevel {
public:
    bool dailyChase = false;
    std::string language = "en";
    bool hasLevelScreen = true;
    FakeDefinitions definitions;
    std::vector<std::string> revealed;
    bool IsDailyChaseActive() const override { return dailyChase; }
    std::string PlayerLanguageCode() const override { return language; }
    // A null pointer stands for a missing level screen; otherwise the pointer leads into this
    // object and lasts as long as it does.
    const IWordDefinitions* LevelScreenDefinitions() const override { return hasLevelScreen ? &definitions : nullptr; }
    std::vector<std::string> RevealedWords() const override { return revealed; }
};

class WordDefinitionButtonTest : public DefinitionsPopupTest {
protected:
    WordDefinitionButtonTest() {
        level->definitions.known = {{"sun", "the star we orbit"}, {"moon", "what orbits us"}};
        // The controller gets an object of its own, apart from the button's, so a test can destroy
        // the controller and still ask the view whether it is visible.
        Engine::GameObject* holder = Engine::GameObject::Create("DefinitionsButtonController", canvasObject);
        controller = holder->AddComponent<WordDefinitionButtonController>();
        controller->Init(level, messenger);
        Engine::UI::RectTransform* rect = Rect("DefinitionsButton", canvasObject, {0, 0}, {100, 100});
        button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
        // The object stays inactive while the view is added and its button reference is filled in,
        // so the view is never active without its button.
        rect->GetGameObject()->SetActive(false);
        view = rect->GetGameObject()->AddComponent<WordDefinitionButtonView>();
        view->_button.Reset(button);
        rect->GetGameObject()->SetActive(true);
        controller->AttachView(view);
        // One short frame passes before the test body, so the first checks see a controller that
        // has already been updated with its view attached.
        Frame(0.01f);
    }

    void WordFound(const std::string& word = "sun") {
        MessengerExtensions::Send(*messenger, WordsCompletedInRowMessage(word, 1));
    }
    void LevelCompleted() { MessengerExtensions::Send(*messenger, LevelCompletedMessage(1, "1")); }
    bool Visible() const { return view->IsVisible(); }

    std::shared_ptr<FakeLevel> level = std::make_shared<FakeLevel>();
    WordDefinitionButtonController* controller = nullptr;
    WordDefinitionButtonView* view = nullptr;
    Engine::UI::Button* button = nullptr;
};

// Walks through one full cycle: no word, a word, the level's end, and a new word. Completing the
// level clears the guessed-word flag, so definitions that are still loaded are not enough to bring
// the button back.
TEST_F(WordDefinitionButtonTest, HiddenUntilAWordIsFoundAndAgainAfterTheLevelIsCompleted) {
    EXPECT_FALSE(Visible()) << "definitions alone do not show it";
    Run(0.3);
    EXPECT_FALSE(Visible());

    WordFound();
    EXPECT_TRUE(Visible()) << "shown at once";

    LevelCompleted();
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(controller->HasGuessedWord());
    // Lasts longer than the 1-s re-check period, so a re-check that ignored the cleared flag would
    // show up here.
    Run(1.5);
    EXPECT_FALSE(Visible()) << "the per-frame check keeps it hidden";

    WordFound("moon");
    EXPECT_TRUE(Visible());
}

// Each case starts from a visible button and then breaks a single condition, so a hidden button
// can be put down to that condition alone.
TEST_F(WordDefinitionButtonTest, HiddenWhateverTheWordsWhenAConditionFails) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*apply)(FakeLevel&);
    };
    for (const Case& c : {Case{"daily chase", [](FakeLevel& l) { l.dailyChase = true; }},
                          Case{"a de player", [](FakeLevel& l) { l.language = "de"; }},
                          Case{"language code in capitals", [](FakeLevel& l) { l.language = "EN"; }},
                          Case{"no level screen", [](FakeLevel& l) { l.hasLevelScreen = false; }},
                          Case{"no definitions", [](FakeLevel& l) { l.definitions.known.clear(); }}}) {
        SCOPED_TRACE(c.name);
        *level = FakeLevel{};
        // The fresh level was assigned into the same object the controller already holds, so the
        // controller sees the reset; its map came back empty and has to be filled again.
        level->definitions.known = {{"sun", "the star we orbit"}};
        WordFound();
        Frame(0.1f);
        // Without this the checks for a hidden button could pass for a button that had never been
        // shown.
        ASSERT_TRUE(Visible());

        c.apply(*level);
        // Goes past one second, so the change is noticed even if it is looked at only on the 1-s
        // re-check.
        Run(1.2);
        EXPECT_FALSE(Visible());
        // A newly found word must not override the failed condition.
        WordFound();
        EXPECT_FALSE(Visible());
        // Clears the guessed word, so the next case has to earn its visible button with its own
        // word.
        LevelCompleted();
    }
}

// A word found while nothing is loaded is remembered and starts a timer of one second. Definitions
// arriving in between are noticed when it runs out, without another word being found.
TEST_F(WordDefinitionButtonTest, WithoutDefinitionsAFoundWordRechecksOnceASecond) {
    level->definitions.known.clear();
    WordFound();
    EXPECT_FALSE(Visible());
    EXPECT_FLOAT_EQ(controller->UpdateTimer(), 1);

    level->definitions.known = {{"sun", "the star we orbit"}};
    // 0.8 s is still inside the second; the next 0.3 s brings the total to 1.1 s and lets the
    // re-check happen.
    Run(0.8);
    EXPECT_FALSE(Visible()) << "still waiting for the second to pass";
    Run(0.3);
    EXPECT_TRUE(Visible());
}

TEST_F(WordDefinitionButtonTest, APressOpensTheDefinitionsOfTheRevealedWordsInBoardOrder) {
    // Upper case as on the board. "STAR" has no definition, so it is left out and the two
    // remaining words keep their order.
    level->revealed = {"MOON", "STAR", "SUN"};
    WordFound();
    button->OnClick().Invoke();
    Run(0.5);

    WordDefinitionPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsShowing());
    // An entry is itself a list of word and definition, hence the nested matchers. The words come
    // back in the lower-case spelling of the definitions.
    EXPECT_THAT(popup->Definitions(),
                ElementsAre(ElementsAre("moon", "what orbits us"), ElementsAre("sun", "the star we orbit")));
    ASSERT_NE(popup->EventData(), nullptr);
    EXPECT_EQ(popup->EventData()->Name, "word_definition");
    EXPECT_FALSE(popup->EventData()->IsInapp);
    EXPECT_EQ(popup->EventData()->TriggerPlace, "WordDefinitionButton");
    EXPECT_EQ(showed.size(), 1u);
    EXPECT_EQ(popup->_headerText->Text(), "moon");
}

// The service has definitions, just none for this word, so the popup still opens, with an empty
// list. The shown message is tied to having entries and stays away.
TEST_F(WordDefinitionButtonTest, NoRevealedWordWithADefinitionOpensAnEmptyPopupWithoutTheMessage) {
    level->revealed = {"STAR"};
    WordFound("star");
    controller->ShowDefinitionPopup();
    Run(0.5);
    WordDefinitionPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(popup->Definitions().empty());
    EXPECT_TRUE(showed.empty());
}

TEST_F(WordDefinitionButtonTest, APressOutsideTheWordGameOrWithoutDefinitionsOpensNothing) {
    // The revealed word does have a definition, so in the first half only the game mode can be
    // what stops the popup.
    level->revealed = {"SUN"};
    gameManager->mode = GameMode::Vistara;
    controller->ShowDefinitionPopup();
    Run(0.5);
    EXPECT_FALSE(manager->HasActivePopups());

    // The mode is put back first, so the second half depends on the missing definitions alone.
    gameManager->mode = GameMode::Word;
    level->definitions.known.clear();
    controller->ShowDefinitionPopup();
    Run(0.5);
    EXPECT_FALSE(manager->HasActivePopups());
}

TEST_F(WordDefinitionButtonTest, ADestroyedControllerNoLongerListens) {
    // The cast yields the address of the complete object, by which the messenger knows its
    // recipient. It is taken now because the pointer can no longer be cast once the controller is
    // destroyed.
    const void* key = dynamic_cast<const void*>(controller);
    // Proves that the key is the right one; with a wrong key the final checks for a missing
    // registration would pass for no reason.
    ASSERT_TRUE(messenger->IsRegistered(typeid(WordsCompletedInRowMessage), key, ""));
    Engine::Object::Destroy(controller->GetGameObject());
    // Gives the destruction a frame to take effect before a word is sent.
    Frame(0.01f);
    WordFound();
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(messenger->IsRegistered(typeid(WordsCompletedInRowMessage), key, ""));
    EXPECT_FALSE(messenger->IsRegistered(typeid(LevelCompletedMessage), key, ""));
}

} // namespace
} // namespace Corvella::Tillora::Testing
