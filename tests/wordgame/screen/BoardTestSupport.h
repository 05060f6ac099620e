#pragma once

// A board scene built in code: a board with a grid of the given rectangle, a cell template (tile skin, letter
// background, letter, hammer and bomb timelines of 30 frames per second, and on request the item views),
// recording fakes of its services, and the puzzles the tests show.

#include "ScreenTestSupport.h"

#include "puzzle/engine/PuzzleTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "platform/ui/GridLayoutGroup.h"
#include "store/tiles/TileFeature.h"
#include "wordgame/screen/WordBoardGrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

struct PlayedSound {
    Audio::AudioIndex id;
    std::int32_t maxSounds;
};

class SoundLog final : public Presentation::ISoundPlayer {
public:
    std::vector<PlayedSound> played;
    void PlaySound(Audio::AudioIndex id, bool loop, float volume, std::int32_t maxSoundsOverride) override {
        EXPECT_FALSE(loop);
        EXPECT_EQ(volume, 1);
        played.push_back({id, maxSoundsOverride});
    }
};

struct ShownPopup {
    Popups::PopupID id;
    Popups::PopupDataPtr inData;
    bool allowClosure;
    std::shared_ptr<Popups::PopupEventData> eventData;
};

class PopupLog final : public IBoardPopups {
public:
    std::vector<ShownPopup> shown;
    bool Show(Popups::PopupID id, Popups::PopupDataPtr inData, bool allowClosure,
              std::shared_ptr<Popups::PopupEventData> eventData) override {
        shown.push_back({id, std::move(inData), allowClosure, std::move(eventData)});
        return true;
    }
};

inline std::vector<Presentation::TileInfo> TwoStyles() {
    Presentation::TileInfo classic;
    classic.Id = 0;
    classic.Name = "Classic";
    classic.TextColor = {0.1f, 0.2f, 0.3f, 1};
    Presentation::TileInfo wood;
    wood.Id = 3;
    wood.Name = "Wood";
    wood.ImageUrl = "tiles/wood.png";
    wood.TextColor = {0.5f, 0.3f, 0.1f, 1};
    wood.GridSpacing = 10;
    wood.TextScale = 0.8f;
    return {classic, wood};
}

class BoardTest : public Presentation::Testing::ScreenTest {
protected:
    BoardTest() {
        services->sounds = sounds;
        services->popups = popups;
        services->analytics = analytics;
    }

    ~BoardTest() override {
        // The press slot is shared by every board; a test leaves it free.
        if (WordBoardCell* pressed = WordBoardCell::PressedCell()) {
            Engine::UI::PointerEventData data;
            pressed->OnPointerUp(data);
        }
    }

    // A board whose grid fills a `width` x `height` rectangle, initialised.
    WordBoardGrid* MakeBoard(float width, float height) {
        Engine::UI::RectTransform* root = Rect("Board", nullptr, {0, 0}, {width, height});
        board = root->GetGameObject()->AddComponent<WordBoardGrid>();
        Engine::UI::RectTransform* grid = Rect("Grid", root->GetGameObject(), {0, 0}, {width, height});
        board->_grid.Reset(grid->GetGameObject()->AddComponent<Engine::UI::GridLayoutGroup>());
        board->wordBoardCellPrefab.Reset(MakeCellTemplate(root->GetGameObject()));
        board->SetServices(services);
        board->Initialize();
        return board;
    }

    WordBoardCell* MakeCellTemplate(Engine::GameObject* parent) {
        Engine::UI::RectTransform* rect = Rect("CellTemplate", parent, {0, 0}, {0, 0}, {0, 0});
        rect->SetAnchors({0, 0}, {1, 1});
        Engine::GameObject* go = rect->GetGameObject();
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
        if (withItemViews) {
            Engine::GameObject* reward = Stretch("Reward", go);
            cell->inGameRewardItemController.Reset(reward->AddComponent<InGameRewardItemController>());
            Engine::GameObject* sku = Stretch("SkuTemplate", reward);
            sku->SetActive(false);
            cell->inGameRewardItemController->_uICellSkuItem.Reset(sku->AddComponent<UICellSkuItemView>());
            Engine::GameObject* gift = Stretch("Gift", go);
            gift->SetActive(false);
            cell->_bubbleGiftItemController.Reset(gift->AddComponent<BubbleGiftItemController>());
        }
        return cell;
    }

    Engine::GameObject* Stretch(const std::string& name, Engine::GameObject* parent) {
        Engine::UI::RectTransform* rect = Rect(name, parent, {0, 0}, {0, 0}, {0, 0});
        rect->SetAnchors({0, 0}, {1, 1});
        return rect->GetGameObject();
    }

    // Sets the board up for `game` and runs frames until the set-up has finished (at most 10).
    int SetUp(const std::shared_ptr<WordPuzzle::WordPuzzleGame>& game, std::function<void()> onSetup = nullptr) {
        board->SetWordGame(game);
        board->Setup(std::move(onSetup));
        int frames = 0;
        while (!board->IsReadyToUse() && frames < 10) {
            Frame(0.01f);
            ++frames;
        }
        return frames;
    }

    WordBoardCell* CellAt(std::int32_t x, std::int32_t y) const { return board->GetWordBoardCell(x, y); }
    Engine::UI::RectTransform* RectOf(const Engine::Component* c) const {
        return dynamic_cast<Engine::UI::RectTransform*>(c->GetTransform());
    }

    std::shared_ptr<WordBoardServices> services = std::make_shared<WordBoardServices>();
    std::shared_ptr<SoundLog> sounds = std::make_shared<SoundLog>();
    std::shared_ptr<PopupLog> popups = std::make_shared<PopupLog>();
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    WordBoardGrid* board = nullptr;
    // Whether the cell template carries a reward item view (with its SKU view template) and a bubble-gift view.
    bool withItemViews = false;
};

} // namespace Corvella::Tillora::Testing
