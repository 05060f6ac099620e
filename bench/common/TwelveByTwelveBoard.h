#pragma once

// The board the level-screen benchmarks play: a 12 x 12 puzzle of six 12-letter words across (even rows) and
// three down (columns 1, 5 and 9). The letter at (x, y) is 'a' + (x + 2y) mod 26, so crossings agree and no two
// words are equal. Also the board's cell template as the benchmarks build it.

#include "common/ScreenScene.h"
#include "framework/globalization/Culture.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "puzzle/engine/WordPuzzleLevelBuilder.h"
#include "wordgame/screen/WordBoardCell.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Bench {

inline char BoardLetter(int x, int y) {
    return static_cast<char>('a' + (x + 2 * y) % 26);
}

// The six words across, top to bottom.
inline std::vector<std::string> WordsAcross() {
    std::vector<std::string> words;
    for (int y = 0; y < 12; y += 2) {
        std::string word;
        for (int x = 0; x < 12; ++x) {
            word += BoardLetter(x, y);
        }
        words.push_back(word);
    }
    return words;
}

inline std::shared_ptr<const WordPuzzle::WordPuzzleLevel> TwelveByTwelve(std::int32_t moves) {
    WordPuzzle::WordPuzzleLevelBuilder builder("bench", 12, 12, moves, Globalization::Culture::Get("en"));
    int y = 0;
    for (const std::string& word : WordsAcross()) {
        builder.AddWord(word, std::nullopt, std::nullopt, 0, y, WordPuzzle::WordPuzzleAxis::Horizontal, std::nullopt,
                        0);
        y += 2;
    }
    for (int x : {1, 5, 9}) {
        std::string word;
        for (int row = 0; row < 12; ++row) {
            word += BoardLetter(x, row);
        }
        builder.AddWord(word, std::nullopt, std::nullopt, x, 0, WordPuzzle::WordPuzzleAxis::Vertical, std::nullopt, 0);
    }
    return builder.Build();
}

// An inactive cell template under `parent`: the empty tile, the letter's background and the letter.
inline Tillora::WordBoardCell* MakeBoardCellTemplate(Engine::GameObject* parent) {
    Engine::GameObject* go = ScreenScene::Rect("CellTemplate", parent, 0, true);
    go->SetActive(false);
    auto* cell = go->AddComponent<Tillora::WordBoardCell>();
    cell->tileBackground.Reset(ScreenScene::Rect("EmptyTile", go, 0, true)->AddComponent<Engine::UI::Image>());
    cell->letterBackground.Reset(ScreenScene::Rect("LetterBackground", go, 0, true)->AddComponent<Engine::UI::Image>());
    cell->letterText.Reset(ScreenScene::Rect("Letter", go, 0, true)->AddComponent<Engine::UI::TextLabel>());
    return cell;
}

} // namespace Corvella::Bench
