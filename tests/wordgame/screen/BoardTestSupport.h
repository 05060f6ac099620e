#pragma once

// A board scene built in code: a board with a grid of the given rectangle, a cell template (tile skin, letter
// background, letter, hammer and bomb timelines of 30 frames per second, and on request the item views),
// recording fakes of its services, and the puzzles the tests show. The bodies are compiled once, in
// BoardTestSupport.cpp (test_wordgame_screen_support).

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
    ~SoundLog() override;
    std::vector<PlayedSound> played;
    void PlaySound(Audio::AudioIndex id, bool loop, float volume, std::int32_t maxSoundsOverride) override;
};

struct ShownPopup {
    Popups::PopupID id;
    Popups::PopupDataPtr inData;
    bool allowClosure;
    std::shared_ptr<Popups::PopupEventData> eventData;
};

class PopupLog final : public IBoardPopups {
public:
    ~PopupLog() override;
    std::vector<ShownPopup> shown;
    bool Show(Popups::PopupID id, Popups::PopupDataPtr inData, bool allowClosure,
              std::shared_ptr<Popups::PopupEventData> eventData) override;
};

std::vector<Presentation::TileInfo> TwoStyles();

class BoardTest : public Presentation::Testing::ScreenTest {
protected:
    BoardTest();
    ~BoardTest() override;

    // A board whose grid fills a `width` x `height` rectangle, initialised.
    WordBoardGrid* MakeBoard(float width, float height);

    WordBoardCell* MakeCellTemplate(Engine::GameObject* parent);

    Engine::GameObject* Stretch(const std::string& name, Engine::GameObject* parent);

    // The fixture's own set-up stays callable beside the board's.
    using ScreenTest::SetUp;
    // Sets the board up for `game` and runs frames until the set-up has finished (at most 10).
    int SetUp(const std::shared_ptr<WordPuzzle::WordPuzzleGame>& game, std::function<void()> onSetup = nullptr);

    WordBoardCell* CellAt(std::int32_t x, std::int32_t y) const;
    Engine::UI::RectTransform* RectOf(const Engine::Component* c) const;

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
