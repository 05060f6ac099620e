/*
 * Builds the level screen from its real layout file and checks it from outside: through the text
 * front end, by pointer events, and by reading pixels of a software-drawn frame. The fixture loads
 * the layout, Build turns it into a screen and wires the wheel to the letter strip and to a list
 * of words, and frames are then stepped by hand so that layout and animations move on by known
 * times. Board tests set boardServices before Build, then call Initialize, SetWordGame and Setup
 * on the board and run frames until it is ready. The last two tests break a copy of the layout and
 * expect a refusal that leaves no objects behind.
 */
#include "BoardTestSupport.h"
#include "ScreenTestSupport.h"

#include "puzzle/engine/PuzzleTestSupport.h"

#include "platform/frontend/TextFrontEnd.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/window/SdlLibraries.h"
#include "platform/window/UIRenderer.h"
#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"
#include "wordgame/screen/WordGameScreenLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace Corvella::Tillora::Presentation {
namespace {

using Engine::Window::Testing::Near;
using Engine::Window::Testing::PixelOf;
using Engine::Window::Testing::Rgb;
using Engine::Window::Testing::ToRgb;
using ::testing::ElementsAre;

// The level screen as the game builds it from resources/layouts, on a 540 x 960 screen (half the reference
// resolution), drawn on a software surface.
class WordGameScreenLayoutTest : public Testing::ScreenTest {
protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    WordGameScreenLayoutTest() {
        SetScreen(Width, Height);
        layout = Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" /
                                                        WordGameScreenLayout::LayoutFile);
        // The software renderer draws into this surface, so the tests can read finished pixels
        // back without opening a window.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~WordGameScreenLayoutTest() override {
        // The order matters: the UI renderer uses sdl_, and sdl_ draws into surface_, so each goes
        // before the thing it depends on.
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }

    // Takes boardServices as it is at the time of the call, so a test that needs the board has to
    // fill it in first; the wheel tests leave it null.
    WordGameScreen Build(const std::vector<std::string>& letters) {
        Engine::GameObject* root = Engine::GameObject::Create("Screen");
        root->AddComponent<Engine::UI::Canvas>()->SetReferenceResolution({1080, 1920});
        WordGameScreenServices services;
        services.sounds = sounds;
        services.messenger = messenger;
        services.board = boardServices;
        WordGameScreen screen = WordGameScreenLayout::Build(layout, root, services);
        // What the level screen does with the wheel's selection.
        SelectedLetters* strip = screen.selectedLetters;
        // Both subscriptions are kept in strips_, so they last as long as the fixture. They are
        // made before Initialize and Setup, so nothing the wheel raises from then on is missed.
        strips_.push_back(screen.letterWheel->SelectedLettersChanged().Subscribe(
            [strip](const std::string& text) { strip->SetSelectedLetters(text); }));
        strips_.push_back(
            screen.letterWheel->WordSelected().Subscribe([this](const std::string& word) { words.push_back(word); }));
        screen.letterWheel->Initialize();
        screen.letterWheel->Setup(letters, false, false);
        // Two short frames let the layout settle, so that positions and sizes can be read as soon
        // as Build returns.
        Frames(2, 0.01f);
        return screen;
    }
    // The letters of the words found so far come on the board, as the level screen shows them.
    static void ShowFoundWords(const WordGameScreen& screen, const WordPuzzle::WordPuzzleGame& game) {
        // Playing a word changes only the game, so this copies the result to the board. A cell
        // shared by two revealed words is simply shown twice.
        for (const auto& entry : game.Words().Words()) {
            if (entry.second->IsRevealed()) {
                for (const WordPuzzle::WordPuzzleCell* cell : entry.second->Cells()) {
                    screen.board->ShowLetterForHint(*cell, false, 0, false, true, false);
                }
            }
        }
    }
    void Draw() {
        // The renderer is made at the first Draw and kept for later ones, so tests that read no
        // pixels do without it.
        if (!renderer_) {
            Engine::Window::UIRendererOptions options;
            options.resources = folder.Path() / "shipped";
            renderer_ = std::make_unique<Engine::Window::UIRenderer>(sdl_, options);
        }
        renderer_->RenderFrame(*ui);
    }
    Rgb At(Engine::Vector2 p) const {
        // UI points count up from the bottom edge while surface rows count down from the top, so y
        // is flipped: the point (3, 3) reads row 960 - 1 - 3 = 956. Fractions are cut off.
        return PixelOf(surface_, static_cast<int>(p.x), Height - 1 - static_cast<int>(p.y));
    }
    static Engine::Rect WorldRect(const Engine::GameObject& go) {
        // The cast gives null for an object without a RectTransform, so this is for UI objects
        // only.
        return dynamic_cast<const Engine::UI::RectTransform*>(go.GetTransform())->WorldRect();
    }

    nlohmann::json layout;
    std::vector<std::string> words;
    // Shared with the screen that Build makes, so a service put in after Build is seen by the
    // board too.
    std::shared_ptr<Tillora::WordBoardServices> boardServices;

private:
    // As a member it is constructed before the constructor body creates the surface, and destroyed
    // after the destructor body has freed it.
    Engine::Window::SdlLibraries libraries_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Engine::Window::UIRenderer> renderer_;
    std::vector<EventSubscription> strips_;
};

TEST_F(WordGameScreenLayoutTest, TheTextFrontEndShowsTheLettersAndSwipesAWordAcrossThemAsAFingerWould) {
    std::ostringstream out;
    Engine::Frontend::TextFrontEnd frontEnd(*ui, out);
    Build({"A", "B", "C", "D", "E", "F", "G"});
    const std::string text = frontEnd.Read().Text();
    EXPECT_NE(text.find("Letters: A B C D E F G"), std::string::npos) << text;
    EXPECT_NE(text.find("] Shuffle"), std::string::npos) << text;

    // A, C and E are not neighbours: a straight slide from one to the next would cross B and D.
    EXPECT_TRUE(frontEnd.Execute("ace"));
    EXPECT_THAT(words, ElementsAre("ACE"));
    // The list must match exactly: three sounds for three letters. A swipe that touched B or D on
    // its way would add more.
    EXPECT_THAT(sounds->played, ElementsAre(Audio::AudioIndex::first_letter, Audio::AudioIndex::second_letter,
                                            Audio::AudioIndex::third_letter));
    Frame(0.01f);
    EXPECT_NE(frontEnd.Read().Text().find("\nACE\n"), std::string::npos) << "the strip shows the word spelled";

    EXPECT_TRUE(frontEnd.Execute("gfa"));
    EXPECT_THAT(words, ElementsAre("ACE", "GFA"));
    // The wheel holds a single A, so a word that needs two cannot be swiped. The command is
    // refused and no shorter word is recorded in its place.
    EXPECT_FALSE(frontEnd.Execute("abca"));
    EXPECT_EQ(words.size(), 2u);
}

TEST_F(WordGameScreenLayoutTest, TheBoardShowsHiddenCellsThenFoundLettersInTheTerminalAndTheWindow) {
    std::ostringstream out;
    Engine::Frontend::TextFrontEnd frontEnd(*ui, out);
    boardServices = std::make_shared<Tillora::WordBoardServices>();
    boardServices->tileFeature = std::make_shared<LocalTileFeature>(std::vector<TileInfo>{TileInfo{}});
    WordGameScreen screen = Build({"C", "A", "T"});
    ASSERT_NE(screen.board, nullptr);
    // The board takes its game between Initialize and Setup, and it is ready only after some
    // frames have run.
    screen.board->Initialize();
    auto game = WordPuzzle::Testing::StartedGame(WordPuzzle::Testing::SquareLevel());
    screen.board->SetWordGame(game);
    screen.board->Setup(nullptr);
    Frames(6, 0.01f);
    ASSERT_TRUE(screen.board->IsReadyToUse());
    std::string text = frontEnd.Read().Text();
    // The square level is a ring of eight cells: an underscore is a hidden cell, and the dot in
    // the middle is a place with no cell.
    EXPECT_NE(text.find("_ _ _\n_ . _\n_ _ _\n"), std::string::npos) << text;

    game->PlayWord("cat");
    ShowFoundWords(screen, *game);
    Frame(0.01f);
    text = frontEnd.Read().Text();
    EXPECT_NE(text.find("c a t\n_ . _\n_ _ _\n"), std::string::npos) << text;

    Draw();
    // The first argument is the column and the second the row: "cat" fills the top row, so (0, 0)
    // holds the found c and (0, 1) is the hidden cell below it.
    const Engine::Rect found = WorldRect(*screen.board->GetWordBoardCell(0, 0)->GetGameObject());
    const Engine::Rect hidden = WorldRect(*screen.board->GetWordBoardCell(0, 1)->GetGameObject());
    EXPECT_FLOAT_EQ(found.width, 60) << "cells of 120 units at half the reference resolution";
    const Rgb tile = ToRgb({0.98f, 0.96f, 0.9f, 1});
    // On a cell of 60 pixels, 15% is 9 pixels in from the corner. That lands on the tile but clear
    // of the letter in its middle.
    const Engine::Vector2 corner{found.x + found.width * 0.15f, found.y + found.height * 0.15f};
    EXPECT_TRUE(Near(At(corner), tile)) << At(corner);
    // The same spot on a hidden cell, so that the two tiles are compared and not their letters.
    const Engine::Vector2 hiddenCorner{hidden.x + hidden.width * 0.15f, hidden.y + hidden.height * 0.15f};
    EXPECT_FALSE(Near(At(hiddenCorner), tile)) << "a hidden cell shows its empty tile";
}

// A long press goes through the event system as a finger's would: a lettered cell takes it itself (the board's
// backdrop under it takes none), so holding it opens the tile styles, and the style chosen there recolours the
// letters on show at once.
TEST_F(WordGameScreenLayoutTest, AHeldCellOpensTheTileStylesAndTheChosenStyleRecoloursTheLettersOnShow) {
    std::ostringstream out;
    Engine::Frontend::TextFrontEnd frontEnd(*ui, out);
    auto popups = std::make_shared<Tillora::Testing::PopupLog>();
    auto tiles = std::make_shared<LocalTileFeature>(Tillora::Testing::TwoStyles());
    boardServices = std::make_shared<Tillora::WordBoardServices>();
    boardServices->tileFeature = tiles;
    boardServices->popups = popups;
    WordGameScreen screen = Build({"C", "A", "T"});
    screen.board->Initialize();
    auto game = WordPuzzle::Testing::StartedGame(WordPuzzle::Testing::SquareLevel());
    screen.board->SetWordGame(game);
    screen.board->Setup(nullptr);
    Frames(6, 0.01f);
    ASSERT_NE(frontEnd.Read().Text().find("_ _ _\n_ . _\n_ _ _\n"), std::string::npos);

    // The command counts cells from 1, so "2 2" is the gap in the middle and "1 1" is the cell
    // that GetWordBoardCell calls (0, 0).
    EXPECT_TRUE(frontEnd.Execute("hold 2 2"));
    // 140 frames of 0.01 s make 1.4 s, time enough for the hold to run its full length. The wait
    // is the same as for the real cell below, so an empty log here means that no popup was asked
    // for.
    Frames(140, 0.01f);
    EXPECT_TRUE(popups->shown.empty()) << "the middle of the square has no cell";
    EXPECT_TRUE(frontEnd.Execute("hold 1 1"));
    Frames(140, 0.01f);
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0].id, Popups::PopupID::tiles_style_popup);

    game->PlayWord("cat");
    ShowFoundWords(screen, *game);
    Frame(0.01f);
    // The labels are held by reference across the change of style, so the checks below look at the
    // same objects being recoloured and not at new ones.
    const Engine::UI::TextLabel& shown = *screen.board->GetWordBoardCell(0, 0)->letterText;
    const Engine::UI::TextLabel& hidden = *screen.board->GetWordBoardCell(0, 1)->letterText;
    ASSERT_EQ(shown.Text(), "c");
    const Engine::Color classic = Tillora::Testing::TwoStyles()[0].TextColor;
    EXPECT_EQ(shown.GetColor(), classic);
    // The style is added to the available ones before it is chosen. No frame runs between the
    // choice and the checks, so the labels must take the new colour during the SetSelectedTile
    // call itself.
    tiles->AddAvailableTile(3);
    tiles->SetSelectedTile(3, "InGame", false, 0);
    const Engine::Color wood = Tillora::Testing::TwoStyles()[1].TextColor;
    EXPECT_EQ(shown.GetColor(), wood) << "the found letter takes the new style";
    EXPECT_EQ(hidden.GetColor(), wood.WithAlpha(0)) << "a hidden one stays hidden in the new colour";
}

// Every cell of the level's layout carries the seasonal quest's item, hidden; it shows, with the quest's picture,
// only on a board given the quest's look.
TEST_F(WordGameScreenLayoutTest, TheCellsCarryTheQuestItemHiddenUntilTheBoardHasTheQuestsLook) {
    // The smallest look a board can be given: it supplies the icon and does nothing else.
    class Look final : public Tillora::IBoardCollectables {
    public:
        std::string CurrentItemIcon() const override { return "quest/acorn.png"; }
        void TryShowProgressionRv() override {}
    };
    boardServices = std::make_shared<Tillora::WordBoardServices>();
    boardServices->tileFeature = std::make_shared<LocalTileFeature>(std::vector<TileInfo>{TileInfo{}});
    WordGameScreen screen = Build({"C", "A", "T"});
    ASSERT_NE(screen.board, nullptr);
    screen.board->Initialize();
    auto game = WordPuzzle::Testing::StartedGame(WordPuzzle::Testing::SquareLevel());
    screen.board->SetWordGame(game);
    screen.board->Setup(nullptr);
    Frames(6, 0.01f);
    Tillora::WordBoardCell* cell = screen.board->GetWordBoardCell(0, 0);
    ASSERT_NE(cell, nullptr);
    // These checks cover the references the layout binds inside the cell. The item exists from the
    // start and is merely inactive, so showing it later creates nothing.
    Tillora::UICollectableItemController* item = cell->_uiCollectableItem.Get();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->View(), nullptr);
    EXPECT_NE(item->View()->_image.Get(), nullptr);
    EXPECT_NE(item->View()->_counterText.Get(), nullptr);
    ASSERT_NE(item->View()->_trailGO.Get(), nullptr);
    EXPECT_NE(item->View()->_moveEffect.Get(), nullptr);
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf());

    // The item's own pictures differ from the look's "quest/acorn.png", so the sprite check
    // further down tells which of the two was used.
    const auto acorn = std::make_shared<const Tillora::CollectableItem>(
        Tillora::CollectableItem{0, "acorn", "acorn.png", "acorn-big.png"});
    cell->SetCollectableItem(acorn, false);
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf()) << "no look: the item stays hidden";
    EXPECT_FALSE(cell->IsCollectableItemShown());
    const std::vector<std::string> plain = screen.board->PresentText();
    EXPECT_TRUE(std::find(plain.begin(), plain.end(), "Quest item") == plain.end());

    // The board shares this services object, so the look reaches it without a rebuild. The item
    // has to be set again, since its visibility is decided in SetCollectableItem.
    boardServices->collectables = std::make_shared<Look>();
    cell->SetCollectableItem(acorn, false);
    EXPECT_TRUE(item->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(cell->IsCollectableItemShown());
    EXPECT_EQ(item->View()->_image->Sprite(), "quest/acorn.png");
    EXPECT_FALSE(item->View()->_trailGO->ActiveSelf());
    const std::vector<std::string> shown = screen.board->PresentText();
    ASSERT_FALSE(shown.empty());
    // The quest line comes after the rows of the board, so it is looked for at the end.
    EXPECT_EQ(shown.back(), "Quest item");
}

TEST_F(WordGameScreenLayoutTest, TheShuffleButtonMovesTheLettersAndSounds) {
    std::ostringstream out;
    Engine::Frontend::TextFrontEnd frontEnd(*ui, out);
    WordGameScreen screen = Build({"W", "O", "R", "D"});
    const Engine::Vector2 before =
        dynamic_cast<Engine::UI::RectTransform*>(screen.letterWheel->LetterUIs()[0]->GetTransform())
            ->AnchoredPosition();
    EXPECT_TRUE(frontEnd.Execute("Shuffle"));
    // 0.4 s is a little more than the 0.35 s the letters take to move, so the position read next
    // is a resting one.
    Frames(40, 0.01f);
    const Engine::Vector2 after =
        dynamic_cast<Engine::UI::RectTransform*>(screen.letterWheel->LetterUIs()[0]->GetTransform())
            ->AnchoredPosition();
    EXPECT_NE(before, after);
    // Checked before a word is swiped, as the swipe would add its letter sounds to the list.
    EXPECT_THAT(sounds->played, ElementsAre(Audio::AudioIndex::game_shuffle));
    // The swipe must find the letters where they now lie, not where they were before the shuffle.
    EXPECT_TRUE(frontEnd.Execute("word"));
    EXPECT_THAT(words, ElementsAre("WORD"));
}

TEST_F(WordGameScreenLayoutTest, AWordTypedWhileTheLettersMoveIsSwipedOnceTheyStop) {
    std::ostringstream out;
    Engine::Frontend::TextFrontEnd frontEnd(*ui, out);
    WordGameScreen screen = Build({"W", "O", "R", "D"});
    EXPECT_TRUE(screen.letterWheel->TakesSwipes());
    EXPECT_TRUE(frontEnd.Execute("Shuffle"));
    EXPECT_FALSE(screen.letterWheel->TakesSwipes());
    // Run at once, the word is refused aloud; queued, it waits for the letters (0.35 s here).
    EXPECT_FALSE(frontEnd.Execute("word"));
    EXPECT_NE(out.str().find("! The letters take no swipe now"), std::string::npos);
    // Execute has already dropped the refused word, so the one recorded at the end can come only
    // from this queued command.
    frontEnd.Enqueue("word");
    // 0.2 s is still inside the 0.35 s of movement, so the word must not have been swiped yet. The
    // 40 frames that follow bring the total to 0.6 s, well past it.
    Frames(20, 0.01f);
    EXPECT_TRUE(words.empty());
    Frames(40, 0.01f);
    EXPECT_TRUE(screen.letterWheel->TakesSwipes());
    EXPECT_THAT(words, ElementsAre("WORD"));
}

TEST_F(WordGameScreenLayoutTest, TheBoardTakesWhatTheWheelLeavesOfTheScreen) {
    WordGameScreen screen = Build({"A", "B", "C"});
    const auto* content =
        dynamic_cast<Engine::UI::RectTransform*>(screen.root->FindChild("SafeArea/Content")->GetTransform());
    const auto* board =
        dynamic_cast<Engine::UI::RectTransform*>(screen.root->FindChild("SafeArea/Content/Board")->GetTransform());
    const auto* wheelArea =
        dynamic_cast<Engine::UI::RectTransform*>(screen.root->FindChild("SafeArea/Content/WheelArea")->GetTransform());
    // The content height is cut to whole units before the 880 + 125 = 1005 units are taken off,
    // and the test repeats that cut to match exactly. A content 1920 units high would leave 915
    // for the board.
    EXPECT_FLOAT_EQ(board->Size().y, static_cast<float>(static_cast<int>(content->Size().y) - (880 + 125)));
    EXPECT_FLOAT_EQ(wheelArea->LocalScale().x, 0.95f) << "a 540 x 960 screen (ratio 1.78) keeps the tall scale";
}

TEST_F(WordGameScreenLayoutTest, TheWindowDrawsTheWheelAndLightsTheLetterUnderTheFinger) {
    WordGameScreen screen = Build({"I", "L", "T"});
    Draw();
    const Engine::GameObject& first = *screen.letterWheel->LetterUIs()[0]->GetGameObject();
    const Engine::Rect letter = WorldRect(first);
    // The first letter is a narrow I, so a point 36% of the width to the right of the centre
    // misses the glyph but stays inside the letter's area, which ends at 50%. It shows what lies
    // behind the letter.
    const Engine::Vector2 side = letter.Center() + Engine::Vector2{letter.width * 0.36f, 0};
    const Rgb background = ToRgb({0.11f, 0.29f, 0.35f, 1});
    const Rgb highlight = ToRgb({0.2f, 0.45f, 0.8f, 1});
    EXPECT_TRUE(Near(At({3, 3}), background)) << At({3, 3});
    // Kept as drawn before the touch; the last drawing is compared with it to show that the
    // highlight has gone.
    const Rgb disc = At(side);
    EXPECT_FALSE(Near(disc, background)) << "the wheel's disc is drawn under the letters";
    EXPECT_FALSE(Near(disc, highlight));

    ui->Events().PointerDown(0, letter.Center());
    // The event alone does not change the picture: a frame must update the UI and Draw must paint
    // it again before the pixel is read.
    Frame(0.01f);
    Draw();
    EXPECT_TRUE(Near(At(side), highlight)) << At(side);
    ui->Events().PointerUp(0, letter.Center());
    Frame(0.01f);
    Draw();
    EXPECT_TRUE(Near(At(side), disc)) << At(side);
    // Lifting the finger ends the selection, so a press on one letter gives a word of one letter.
    EXPECT_THAT(words, ElementsAre("I"));
}

// One fault to put into a good layout: the value is written at the JSON pointer, which starts from
// a node the test picks, and the message is a part of the error text expected.
struct BrokenCase {
    const char* name;
    const char* pointer;
    nlohmann::json value;
    const char* message;
};

// A broken layout is refused with a message naming what is wrong, and the objects built before the refusal go.
void ExpectRefusedLeavingNothing(const Engine::EngineRuntime& runtime, const nlohmann::json& broken,
                                 const BrokenCase& c) {
    // Build is called without a parent below, so anything left over from a failed build would be a
    // root object and raise this count.
    const std::size_t roots = runtime.RootObjects().size();
    try {
        WordGameScreenLayout::Build(broken, nullptr, {});
        // Records the failure without leaving the function, so the count of root objects is still
        // checked.
        ADD_FAILURE() << c.name << " was accepted";
    } catch (const InvalidDataException& error) {
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
    }
    EXPECT_EQ(runtime.RootObjects().size(), roots) << c.name;
}

TEST_F(WordGameScreenLayoutTest, ALayoutNotOfTheScreensFormIsRefusedAndLeavesNothingBehind) {
    // The path goes by position, through the safe area and its content to the wheel. Adding or
    // moving a sibling earlier in the layout file shifts it, and this text has to follow.
    const std::string wheel = "/children/1/children/1/children/1/children/1";
    const BrokenCase cases[] = {
        {"no layout rows", "/scaleInfos", nlohmann::json::array(), "LetterWheel.scaleInfos"},
        {"a row that is not a record", "/scaleInfos/0", 3, "scaleInfos[0]"},
        {"a path to nothing", "/shuffleButton", "../NoSuchButton", "no matching component at '../NoSuchButton'"},
        {"too round a line", "/lineRoundness", 100000, "lineRoundness"},
    };
    for (const BrokenCase& c : cases) {
        // A fresh copy for each case, so one fault is tested at a time and the fixture's layout
        // stays whole.
        nlohmann::json broken = layout;
        const nlohmann::json::json_pointer components(wheel + "/components");
        nlohmann::json* target = nullptr;
        for (auto& component : broken[components]) {
            if (component["type"] == (std::string(c.pointer) == "/lineRoundness" ? "UILine" : "LetterWheel")) {
                target = &component;
            }
        }
        // The roundness belongs to the line, which is a child of the wheel, so the search goes on
        // there and takes the child's first component. The other cases change the LetterWheel
        // component found above.
        if (std::string(c.pointer) == "/lineRoundness") {
            for (auto& child : broken[nlohmann::json::json_pointer(wheel + "/children")]) {
                if (child["name"] == "Line") {
                    target = &child["components"][0];
                }
            }
        }
        // Stops the test here if the layout no longer has the component, as the next line writes
        // through the pointer.
        ASSERT_NE(target, nullptr) << c.name;
        (*target)[nlohmann::json::json_pointer(c.pointer)] = c.value;
        ExpectRefusedLeavingNothing(*runtime, broken, c);
    }
    const std::size_t roots = runtime->RootObjects().size();
    // A layout with just a name is valid JSON but has none of the screen's parts, and it must be
    // refused with the same exception type.
    EXPECT_THROW(WordGameScreenLayout::Build(nlohmann::json{{"name", "Empty"}}, nullptr, {}), InvalidDataException);
    EXPECT_EQ(runtime->RootObjects().size(), roots);
}

TEST_F(WordGameScreenLayoutTest, ABoardNotOfItsFormIsRefusedAndLeavesNothingBehind) {
    // The safe area's content holds the board as child 0, and child 1 of the board is the cell
    // template. These paths also depend on the order of the children in the layout file.
    const std::string board = "/children/1/children/1/children/0";
    const std::string cell = board + "/children/1";
    const BrokenCase cases[] = {
        {"a cell template that is no cell", "/components/2/cellTemplate", "Grid", "no matching component at 'Grid'"},
        {"a grid that is none", "/components/2/grid", "NoSuchGrid", "WordBoardGrid.grid"},
        {"a timeline of no frames", "/children/5/components/0/frameRate", 0, "frameRate"},
        {"a colour of two numbers", "/components/0/foundTextColor", nlohmann::json::array({1, 2}), "foundTextColor"},
    };
    for (const BrokenCase& c : cases) {
        nlohmann::json broken = layout;
        // Searching from position 0 only tests how the pointer begins. "/components/2/grid"
        // belongs to the board itself, while "/children/5/components/0/frameRate" does not begin
        // that way and is put after the cell's path.
        const bool onCell = std::string(c.pointer).rfind("/components/2", 0) != 0;
        broken[nlohmann::json::json_pointer((onCell ? cell : board) + c.pointer)] = c.value;
        ExpectRefusedLeavingNothing(*runtime, broken, c);
    }
}

} // namespace
} // namespace Corvella::Tillora::Presentation
