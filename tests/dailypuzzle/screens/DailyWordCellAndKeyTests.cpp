// A grid cell's look by state, its pick for a hammer and its hammer animation; a key's best mark.

#include "dailypuzzle/screens/DailyWordWordCellView.h"
#include "dailypuzzle/screens/DailyWordWordKeyView.h"

#include "platform/animation/engine/SkeletonAnimationComponent.h"
#include "platform/ui/UITestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

using State = DailyWordCharState;

// Builds a cell by hand in place of a layout, with a sprite name for each state, so a test can
// read the state off the background.
class DailyWordCellTest : public Engine::UI::Testing::UITest {
protected:
    // The hammer is optional, so a test without it also shows that a cell works with no animation
    // set.
    DailyWordWordCellView* MakeCell(bool withHammer = false) {
        Engine::GameObject* go = Rect("Cell", nullptr, {0, 0}, {100, 100})->GetGameObject();
        // Kept inactive while the fields are filled in, so that the cell starts with its parts in
        // place.
        go->SetActive(false);
        auto* cell = go->AddComponent<DailyWordWordCellView>();
        cell->_background.Reset(go->AddComponent<Engine::UI::Image>());
        label = Rect("Letter", go, {0, 0}, {100, 100})->GetGameObject()->AddComponent<Engine::UI::TextLabel>();
        cell->_label.Reset(label);
        cell->_button.Reset(go->AddComponent<Engine::UI::Button>());
        cell->_cover.Reset(Rect("Cover", go, {0, 0}, {100, 100})->GetGameObject());
        cell->_initialSprite = "initial";
        cell->_inProcessSprite = "typed";
        cell->_existInThisPlaceSprite = "green";
        cell->_existNotInThisPlaceSprite = "yellow";
        cell->_notExistSprite = "grey";
        if (withHammer) {
            // One animation of half a second, which sets how long the hammer is expected to play.
            auto data = std::make_shared<Engine::SkeletonData>(
                "hammer", std::vector<Engine::SkeletonAnimationInfo>{{"animation", 0.5f}}, std::vector<std::string>{});
            Engine::GameObject* hammer = Rect("Hammer", go, {0, 0}, {100, 100})->GetGameObject();
            hammer->AddComponent<Engine::SkeletonAnimationComponent>(data);
            cell->_hammerAnimation.Reset(hammer);
        }
        go->SetActive(true);
        // Gives the cell's start a frame to run. A cell with a hammer hides it then, before Init
        // is called.
        Frame(0.01f);
        // Of the two numbers the second, 3, is what the pick callback receives.
        cell->Init(2, 3, [this](std::int32_t index) { picked.push_back(index); });
        return cell;
    }
    std::string Sprite(const DailyWordWordCellView& cell) const { return cell._background->Sprite(); }

    Engine::UI::TextLabel* label = nullptr;
    std::vector<std::int32_t> picked;
};

TEST_F(DailyWordCellTest, TheBackgroundTellsTheStateAndAnEmptyCellShowsNoLetter) {
    auto* cell = MakeCell();
    struct Case {
        State state;
        const char* sprite;
        const char* letter;
    };
    // The empty state comes last because the check after the loop relies on the "initial" sprite
    // it leaves behind.
    const Case cases[] = {
        {State::OnProcessState, "typed", "A"},       {State::NonExist, "grey", "A"},
        {State::ExistNotInThisPlace, "yellow", "A"}, {State::ExistInThisPlace, "green", "A"},
        {State::InitialState, "initial", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        // The letter A is passed for the empty state too, so the blank label comes from the state
        // and not from a missing letter.
        cell->SetState(c.state, u'A', true);
        EXPECT_EQ(Sprite(*cell), c.sprite);
        EXPECT_EQ(label->Text(), c.letter);
    }
    // With false the state and letter are stored but the look stays. This is how a revealed letter
    // can wait for its animation.
    cell->SetState(State::ExistInThisPlace, u'B', false);
    EXPECT_EQ(Sprite(*cell), "initial") << "stored without a redraw";
}

// Two things have to agree before a cell takes a press: it is empty, and it was made selectable.
// The cover and the button are checked separately because they do not follow the same rule.
TEST_F(DailyWordCellTest, OnlyAnEmptySelectableCellCanBePicked) {
    auto* cell = MakeCell();
    cell->Reset();
    cell->SetSelectableView(true);
    EXPECT_FALSE(cell->_cover->ActiveSelf());
    EXPECT_TRUE(cell->_button->Interactable());
    cell->_button->OnClick().Invoke();
    EXPECT_EQ(picked, std::vector<std::int32_t>{3});

    cell->SetState(State::OnProcessState, u'K', true);
    cell->SetSelectableView(true);
    EXPECT_FALSE(cell->_cover->ActiveSelf()) << "a letter shows no cover";
    EXPECT_FALSE(cell->_button->Interactable()) << "and cannot be pressed";
    // The cover follows the flag here even on a cell with a letter, whereas with true the letter
    // alone kept the button off.
    cell->SetSelectableView(false);
    EXPECT_TRUE(cell->_cover->ActiveSelf());
    // Takes the cover away without making the cell pressable, which ends the choosing.
    cell->SetNormalView();
    EXPECT_FALSE(cell->_cover->ActiveSelf());
    EXPECT_FALSE(cell->_button->Interactable());
}

TEST_F(DailyWordCellTest, TheHammerShowsTheRevealedLetterAsItStarts) {
    auto* cell = MakeCell(true);
    EXPECT_FALSE(cell->_hammerAnimation->ActiveSelf()) << "hidden after the start";
    // Stored without a redraw, so the green sprite and the letter seen below can only come from
    // the start of the animation.
    cell->SetState(State::ExistInThisPlace, u'P', false);
    cell->ShowHammerAnimation();
    EXPECT_EQ(Sprite(*cell), "green");
    EXPECT_EQ(label->Text(), "P");
    EXPECT_TRUE(cell->_hammerAnimation->ActiveSelf());
    EXPECT_TRUE(cell->IsHammerAnimationPlaying());
    // Ten frames of 0.1 seconds are twice the animation's length. The limit turns an animation
    // that does not end into a failed check instead of an endless loop.
    for (int i = 0; i < 10 && cell->IsHammerAnimationPlaying(); ++i) {
        Frame(0.1f);
    }
    EXPECT_FALSE(cell->IsHammerAnimationPlaying());
    EXPECT_FALSE(cell->_hammerAnimation->ActiveSelf()) << "hidden when it ends";
}

// Feeds one key a series of marks and checks both what it shows and what it remembers, since the
// two can differ.
TEST_F(DailyWordCellTest, AKeyKeepsTheBestMarkItHasHad) {
    Engine::GameObject* go = Engine::GameObject::Create("Key");
    auto* key = go->AddComponent<DailyWordWordKeyView>();
    key->_fill.Reset(go->AddComponent<Engine::UI::Image>());
    auto* label = Engine::GameObject::Create("Label", go)->AddComponent<Engine::UI::TextLabel>();
    key->_label.Reset(label);
    key->_button.Reset(go->AddComponent<Engine::UI::Button>());
    key->_initialColor = "initial";
    key->_existInThisPlaceColor = "green";
    key->_existNotInThisPlaceColor = "yellow";
    key->_notExistColor = "grey";
    std::vector<char16_t> pressed;
    key->Init(4, [&](char16_t c) { pressed.push_back(c); });
    key->SetState(State::InitialState, u'E');
    key->SetText(u'E');
    // What is fed in, then the fill and the state the key should have after it.
    struct Step {
        State state;
        const char* fill;
        State kept;
    };
    // The steps build on each other. Grey after yellow changes nothing, green then replaces
    // yellow, and grey after green changes nothing again. The initial state is the exception: it
    // clears even the best mark, as a new game needs.
    const Step steps[] = {
        {State::OnProcessState, "initial", State::OnProcessState},
        {State::ExistNotInThisPlace, "yellow", State::ExistNotInThisPlace},
        {State::NonExist, "yellow", State::ExistNotInThisPlace},
        {State::ExistInThisPlace, "green", State::ExistInThisPlace},
        {State::NonExist, "green", State::ExistInThisPlace},
        {State::InitialState, "initial", State::InitialState},
    };
    for (const Step& s : steps) {
        key->SetState(s.state, u'E');
        EXPECT_EQ(key->_fill->Sprite(), s.fill);
        EXPECT_EQ(key->State(), s.kept);
    }
    // The press reports the key's own letter, not its line or its place.
    key->_button->OnClick().Invoke();
    EXPECT_EQ(pressed, std::vector<char16_t>{u'E'});
    // Drops the callback but keeps the letter and the line, so the second press adds nothing to
    // the one already counted.
    key->Reset();
    key->_button->OnClick().Invoke();
    EXPECT_EQ(pressed.size(), 1U) << "a reset key calls no one";
    EXPECT_EQ(label->Text(), "E");
    EXPECT_EQ(key->KeyLine(), 4);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
