// The board scene and the recording fakes of BoardTestSupport.h, compiled once for the folder's tests and the
// word game's fixtures (test_wordgame_screen_support).

#include "BoardTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace Corvella::Tillora::Testing {

// Builds a board scene from code and records what the board asks of its sound and popup services.
// The BoardTest constructor puts the recording fakes into the shared services object, MakeBoard
// wires that object, a grid and a cell template into a new board, and SetUp gives the board a game
// and runs frames until it is ready. withItemViews is read while MakeBoard builds the template, so
// a fixture has to set it before that call. CellAt and SetUp use the board pointer, which is null
// until MakeBoard has run.
SoundLog::~SoundLog() = default;

// A looped sound or a volume other than 1 fails the running test here, which is why neither value
// is kept in the record.
void SoundLog::PlaySound(Audio::AudioIndex id, bool loop, float volume, std::int32_t maxSoundsOverride) {
    EXPECT_FALSE(loop);
    EXPECT_EQ(volume, 1);
    played.push_back({id, maxSoundsOverride});
}

PopupLog::~PopupLog() = default;

bool PopupLog::Show(Popups::PopupID id, Popups::PopupDataPtr inData, bool allowClosure,
                    std::shared_ptr<Popups::PopupEventData> eventData) {
    shown.push_back({id, std::move(inData), allowClosure, std::move(eventData)});
    // The answer is true for each request, so how a caller deals with a refused popup can't be
    // tested through this fake.
    return true;
}

// Classic leaves pictures, spacing and text scale at their defaults, while wood sets them all.
// Wood has Id 3 but sits at index 1, so code that mixes up id and index shows up in a test.
std::vector<Presentation::TileInfo> TwoStyles() {
    Presentation::TileInfo classic;
    classic.Id = 0;
    classic.Name = "Classic";
    classic.TextColor = {0.1f, 0.2f, 0.3f, 1};
    Presentation::TileInfo wood;
    wood.Id = 3;
    wood.Name = "Wood";
    wood.ImageUrl = "tiles/wood.png";
    wood.EmptyImageUrl = "tiles/wood.png";
    wood.TextColor = {0.5f, 0.3f, 0.1f, 1};
    wood.GridSpacing = 10;
    wood.TextScale = 0.8f;
    return {classic, wood};
}

BoardTest::BoardTest() {
    services->sounds = sounds;
    services->popups = popups;
    services->analytics = analytics;
}

BoardTest::~BoardTest() {
    // The press slot is shared by every board; a test leaves it free.
    if (WordBoardCell* pressed = WordBoardCell::PressedCell()) {
        Engine::UI::PointerEventData data;
        pressed->OnPointerUp(data);
    }
}

WordBoardGrid* BoardTest::MakeBoard(float width, float height) {
    Engine::UI::RectTransform* root = Rect("Board", nullptr, {0, 0}, {width, height});
    board = root->GetGameObject()->AddComponent<WordBoardGrid>();
    Engine::UI::RectTransform* grid = Rect("Grid", root->GetGameObject(), {0, 0}, {width, height});
    board->_grid.Reset(grid->GetGameObject()->AddComponent<Engine::UI::GridLayoutGroup>());
    // The template hangs under the root and not under the grid, so the grid's layout doesn't count
    // it as a cell. Grid and prefab are both in place before Initialize runs.
    board->wordBoardCellPrefab.Reset(MakeCellTemplate(root->GetGameObject()));
    board->SetServices(services);
    board->Initialize();
    return board;
}

WordBoardCell* BoardTest::MakeCellTemplate(Engine::GameObject* parent) {
    Engine::UI::RectTransform* rect = Rect("CellTemplate", parent, {0, 0}, {0, 0}, {0, 0});
    rect->SetAnchors({0, 0}, {1, 1});
    Engine::GameObject* go = rect->GetGameObject();
    // Switched off so that the template itself is never seen as a cell of the board.
    go->SetActive(false);
    auto* cell = go->AddComponent<WordBoardCell>();
    Engine::GameObject* tile = Stretch("Tile", go);
    cell->_tile.Reset(tile->AddComponent<Presentation::TileImageController>());
    cell->_tile->_view.Reset(Stretch("View", tile)->AddComponent<Presentation::TileImageView>());
    cell->letterBackground.Reset(Stretch("LetterBackground", go)->AddComponent<Engine::UI::Image>());
    cell->letterText.Reset(Stretch("Letter", go)->AddComponent<Engine::UI::TextLabel>());
    cell->tileBackground.Reset(Stretch("TileBackground", go)->AddComponent<Engine::UI::Image>());
    Engine::GameObject* hammer = Stretch("Hammer", go);
    hammer->SetActive(false);
    cell->_hammerGO.Reset(hammer);
    cell->_hammerDirector.Reset(hammer->AddComponent<BoardTimeline>());
    Engine::GameObject* tnt = Stretch("Tnt", go);
    tnt->SetActive(false);
    cell->_tntGO.Reset(tnt);
    cell->_bombExplosionDirector.Reset(tnt->AddComponent<BoardTimeline>());
    // Without the flag the item controller references of the cell stay unset, so tests that reach
    // for them need it.
    if (withItemViews) {
        Engine::GameObject* reward = Stretch("Reward", go);
        cell->inGameRewardItemController.Reset(reward->AddComponent<InGameRewardItemController>());
        Engine::GameObject* sku = Stretch("SkuTemplate", reward);
        sku->SetActive(false);
        cell->inGameRewardItemController->_uICellSkuItem.Reset(sku->AddComponent<UICellSkuItemView>());
        Engine::GameObject* gift = Stretch("Gift", go);
        cell->_bubbleGiftItemController.Reset(gift->AddComponent<BubbleGiftItemController>());
        Engine::GameObject* butterfly = Stretch("Butterfly", gift);
        cell->_bubbleGiftItemController->SetView(butterfly->AddComponent<BubbleGiftItemView>());
        // The quest item as the level layout has it: hidden, its view found by the controller when first set up.
        Engine::GameObject* questItem = Stretch("QuestItem", go);
        questItem->SetActive(false);
        cell->_uiCollectableItem.Reset(questItem->AddComponent<UICollectableItemController>());
        Engine::GameObject* questView = Stretch("View", questItem);
        auto* look = questView->AddComponent<UICollectableItemView>();
        Engine::GameObject* icon = Stretch("Icon", questView);
        look->_image.Reset(icon->AddComponent<Engine::UI::Image>());
        Engine::GameObject* trail = Stretch("Trail", icon);
        // The trail is a child of the icon, so it moves along with the flying picture.
        trail->SetActive(false);
        look->_trailGO.Reset(trail);
    }
    return cell;
}

// Anchors on opposite corners with no size of its own make the object fill its parent, whatever
// size that has.
Engine::GameObject* BoardTest::Stretch(const std::string& name, Engine::GameObject* parent) {
    Engine::UI::RectTransform* rect = Rect(name, parent, {0, 0}, {0, 0}, {0, 0});
    rect->SetAnchors({0, 0}, {1, 1});
    return rect->GetGameObject();
}

// Returns the number of frames waited: 0 when the board is ready at once. A result of 10 can mean
// ready on the last frame or not ready at all, so a test that cares must ask IsReadyToUse itself.
int BoardTest::SetUp(const std::shared_ptr<WordPuzzle::WordPuzzleGame>& game, std::function<void()> onSetup) {
    board->SetWordGame(game);
    board->Setup(std::move(onSetup));
    int frames = 0;
    while (!board->IsReadyToUse() && frames < 10) {
        Frame(0.01f);
        ++frames;
    }
    return frames;
}

// Column first, then row: CellAt(2, 4) is the cell in column 2 of row 4.
WordBoardCell* BoardTest::CellAt(std::int32_t x, std::int32_t y) const {
    return board->GetWordBoardCell(x, y);
}

// Gives null when the component's transform is not a rectangle transform.
Engine::UI::RectTransform* BoardTest::RectOf(const Engine::Component* c) const {
    return dynamic_cast<Engine::UI::RectTransform*>(c->GetTransform());
}

} // namespace Corvella::Tillora::Testing
