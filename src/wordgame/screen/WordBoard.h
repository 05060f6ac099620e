#pragma once

// The board base: turns the model's events into cell changes. It reveals the letters of found words and of
// hints, animates the change of a cell's state (fades, colour changes and scales, each started by a delayed
// call on the board), shakes a word, and looks cells up by model cell. The concrete board lays the cells
// out (WordBoardGrid). Main thread only.

#include "framework/core/Event.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/UIBehaviour.h"
#include "puzzle/engine/WordPuzzleCell.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameWord.h"
#include "ui/effects/UIAnimation.h"
#include "wordgame/screen/WordBoardCell.h"
#include "wordgame/screen/WordBoardServices.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class WordBoard : public Engine::UI::UIBehaviour {
public:
    using WordPuzzleCell = WordPuzzle::WordPuzzleCell;
    using WordPuzzleGameWord = WordPuzzle::WordPuzzleGameWord;
    using CellState = WordBoardCell::State;

    // Scene settings.
    bool animateInCells = true;
    // Start delay of the reveal fades; duration of the colour and scale changes (seconds).
    float animationDuration = 0.5f;
    Engine::AnimationCurve animationCurve;
    // The letter-background material of a hinted letter.
    std::string glowMat;
    // Duration of the fades (seconds).
    float _scaleInLetterText = 0.3f;

    void SetServices(std::shared_ptr<const WordBoardServices> services) { services_ = std::move(services); }
    const std::shared_ptr<const WordBoardServices>& Services() const noexcept { return services_; }

    // Handed to every cell as its click action.
    const std::function<void(std::int32_t, std::int32_t)>& OnWordBoardCellClicked() const noexcept {
        return onWordBoardCellClicked_;
    }
    void SetOnWordBoardCellClicked(std::function<void(std::int32_t, std::int32_t)> action) {
        onWordBoardCellClicked_ = std::move(action);
    }
    // Raised with "the game ended".
    Event<bool>& WordRevealed() noexcept { return wordRevealed_; }

    virtual void Initialize() = 0;
    virtual void OnSetup(std::function<void()> onSetup) = 0;
    virtual void Clear() = 0;
    virtual bool TryGetCellAt(std::int32_t x, std::int32_t y, WordBoardCell*& cell) const = 0;

    void Setup(std::function<void()> onSetup) { OnSetup(std::move(onSetup)); }
    void OnWordRevealed(bool isEndOfGame) { wordRevealed_.Raise(isEndOfGame); }
    void ShowLetterForHint(const WordPuzzleCell& puzzleCell, bool isWord, float delay, bool isTargetLetter, bool found,
                           bool isAnimated);
    void ShowLetterForHint(const WordPuzzleCell& puzzleCell, bool animate, bool isWord, float delay,
                           bool isTargetLetter, bool found);
    void ShakeWord(const WordPuzzleGameWord& word);
    void ShowFoundWords(const WordPuzzle::WordPuzzleGame& game);
    WordBoardCell* GetWordBoardCell(const WordPuzzleCell& modelCell) const;
    // InvalidOperationException "Unable to get board cell at {x} {y}" when there is none.
    WordBoardCell* GetWordBoardCell(std::int32_t x, std::int32_t y) const;
    void SetWordBoardState(WordBoardCell* cell, CellState state, bool animate, float startDelay,
                           bool isWordHint = false, bool isTargetLetter = false);

    void AnimateCell(WordBoardCell* cell, CellState from, CellState to, float startDelay);
    void FadeInLetterText(WordBoardCell& cell, float delay);
    void FadeOutLetterText(WordBoardCell& cell, float delay);
    void FadeInLetterBackground(WordBoardCell& cell, float delay);
    void FadeOutLetterBackground(WordBoardCell& cell, float delay);
    void FadeLetterTextColor(WordBoardCell& cell, Engine::Color from, Engine::Color to, float delay);
    void ScaleInLetterText(WordBoardCell& cell, float delay);
    void ScaleOutLetterText(WordBoardCell& cell, float delay);
    void SetupAndPlay(Effects::UIAnimation& animation, float startDelay);

protected:
    WordBoard() = default;
    WordBoard(const WordBoard& other)
        : UIBehaviour(other), animateInCells(other.animateInCells), animationDuration(other.animationDuration),
          animationCurve(other.animationCurve), glowMat(other.glowMat), _scaleInLetterText(other._scaleInLetterText),
          services_(other.services_) {}

    std::shared_ptr<const WordBoardServices> services_;

private:
    void FadeGraphic(Engine::UI::Graphic& graphic, float fromAlpha, float toAlpha, float delay);
    void ScaleLetter(WordBoardCell& cell, float to, float delay);

    std::function<void(std::int32_t, std::int32_t)> onWordBoardCellClicked_;
    Event<bool> wordRevealed_;
};

} // namespace Corvella::Tillora

namespace Corvella::Lexiweave {
using Tillora::WordBoard;
} // namespace Corvella::Lexiweave
