/*
 * Carries out hints, found words and shakes on the cells of a board. A hint goes through
 * ShowLetterForHint to SetWordBoardState, which changes the cell's state and then lets AnimateCell
 * pick effects by the old and new state. The effects set a starting look at once and begin their
 * tween from a delayed call on the board, holding the target through an ObjectPtr that is checked
 * again when the call runs. Cell lookups rest on TryGetCellAt, which the concrete board supplies.
 */
#include "wordgame/screen/WordBoard.h"

#include "framework/core/Exceptions.h"
#include "framework/platform/ComponentUtility.h"

#include <fmt/format.h>

namespace Corvella::Tillora {

using Effects::UIAnimation;
using Engine::Color;

// The flags are ranked: `isWord` beats `isTargetLetter`, which beats `found`, and with none set
// the cell becomes a plain Hint. A call with both `isWord` and `found` therefore gives
// HintWordTarget. The collect event is raised first, even if the cell is already Found and its
// state then stays as it is.
void WordBoard::ShowLetterForHint(const WordPuzzleCell& puzzleCell, bool isWord, float delay, bool isTargetLetter,
                                  bool found, bool isAnimated) {
    WordBoardCell* cell = GetWordBoardCell(puzzleCell);
    cell->RaiseCanCollectItemEvent();
    const CellState state = isWord           ? CellState::HintWordTarget
                            : isTargetLetter ? CellState::HintLetterTarget
                            : found          ? CellState::Found
                                             : CellState::Hint;
    SetWordBoardState(cell, state, isAnimated, delay);
}

// Same work with another parameter order. The overloads are told apart by the float coming third
// or fourth, so the argument types of a call decide which order applies.
void WordBoard::ShowLetterForHint(const WordPuzzleCell& puzzleCell, bool animate, bool isWord, float delay,
                                  bool isTargetLetter, bool found) {
    ShowLetterForHint(puzzleCell, isWord, delay, isTargetLetter, found, animate);
}

void WordBoard::SetWordBoardState(WordBoardCell* cell, CellState state, bool animate, float startDelay, bool, bool) {
    // Found is final on this path, so a late hint cannot turn a found letter back. ShowFoundWords
    // and other direct calls of SetState do not pass this check.
    if (!cell || cell->CurrentState() == CellState::Found) {
        return;
    }
    // Read before SetState overwrites it, since AnimateCell needs the state the cell came from.
    const CellState previous = cell->CurrentState();
    cell->SetState(state, animate, startDelay, false);
    // The animation must follow SetState: the fades take the colours it has just set as their
    // targets and then overwrite the alpha.
    if (animateInCells && animate) {
        AnimateCell(cell, previous, state, startDelay);
    }
}

// Brings the cells in line with the model at once, without animation, by calling SetState directly
// for each revealed letter.
void WordBoard::ShowFoundWords(const WordPuzzle::WordPuzzleGame& game) {
    for (const WordPuzzleCell& modelCell : game.Grid()) {
        if (!modelCell.IsEmpty() && modelCell.IsRevealed()) {
            GetWordBoardCell(modelCell)->SetState(CellState::Found, false);
        }
    }
}

WordBoardCell* WordBoard::GetWordBoardCell(const WordPuzzleCell& modelCell) const {
    return GetWordBoardCell(modelCell.X(), modelCell.Y());
}

WordBoardCell* WordBoard::GetWordBoardCell(std::int32_t x, std::int32_t y) const {
    WordBoardCell* cell = nullptr;
    // Callers here use the returned cell without a null check, so a failed lookup has to throw.
    if (!TryGetCellAt(x, y, cell)) {
        throw InvalidOperationException(fmt::format("Unable to get board cell at {0} {1}", x, y));
    }
    return cell;
}

// Picks effects by the pair of states; a pair with no branch, such as Blank to Exposed, keeps the
// look SetState gave it. Reveals wait for `animationDuration`, and `startDelay` is used just by
// the change back to Blank.
void WordBoard::AnimateCell(WordBoardCell* cell, CellState from, CellState to, float startDelay) {
    if (!cell) {
        return;
    }
    const float d = animationDuration;
    auto activate = [](Engine::Component* part) {
        if (part) {
            part->GetGameObject()->SetActive(true);
        }
    };
    if (from == CellState::Blank && to == CellState::Hint) {
        FadeInLetterText(*cell, d);
        if (cell->letterBackground) {
            cell->letterBackground->SetMaterialName(glowMat);
        }
        FadeInLetterBackground(*cell, d);
        ScaleInLetterText(*cell, d);
    } else if (from == CellState::Blank && to == CellState::Found) {
        // The letter and its background fade in together: one delayed call runs both fades, in that order.
        Engine::UI::Graphic* text = cell->letterText.Get();
        Engine::UI::Graphic* background = cell->letterBackground.Get();
        if (text != nullptr && background != nullptr) {
            // The target colour is taken before the alpha is cleared and forced to alpha 1, so the
            // fade ends opaque with the same red, green and blue.
            const Color textTarget = text->GetColor().WithAlpha(1);
            text->SetAlpha(0);
            const Color backgroundTarget = background->GetColor().WithAlpha(1);
            background->SetAlpha(0);
            const float f = _scaleInLetterText;
            Engine::ObjectPtr<Engine::UI::Graphic> textRef(text);
            Engine::ObjectPtr<Engine::UI::Graphic> backgroundRef(background);
            ComponentUtility::DelayedCall(*this, d, [textRef, textTarget, backgroundRef, backgroundTarget, f] {
                if (Engine::UI::Graphic* g = textRef.Get()) {
                    UIAnimation::Color(*g, textTarget, f).Play();
                }
                if (Engine::UI::Graphic* g = backgroundRef.Get()) {
                    UIAnimation::Color(*g, backgroundTarget, f).Play();
                }
            });
        } else {
            // With one of the two graphics missing, the separate helpers take over, as each checks
            // its own part.
            FadeInLetterText(*cell, d);
            FadeInLetterBackground(*cell, d);
        }
    } else if (from == CellState::Hint && to == CellState::Found) {
        // A hinted letter is already on show, so its text changes colour instead of fading in from
        // nothing.
        FadeInLetterBackground(*cell, d);
        FadeLetterTextColor(*cell, cell->normalTextColor, cell->foundTextColor, d);
    } else if (from == CellState::Blank && to == CellState::HintWordTarget) {
        activate(cell->letterText.Get());
        activate(cell->letterBackground.Get());
        ScaleInLetterText(*cell, d);
        FadeInLetterBackground(*cell, d);
        FadeLetterTextColor(*cell, cell->normalTextColor, cell->foundTextColor, d);
    } else if (from == CellState::Blank && to == CellState::HintLetterTarget) {
        activate(cell->letterText.Get());
        activate(cell->letterBackground.Get());
        FadeInLetterBackground(*cell, d);
        FadeLetterTextColor(*cell, cell->normalTextColor, cell->foundTextColor, d);
    } else if (from != CellState::Blank && to == CellState::Blank) {
        activate(cell->letterBackground.Get());
        // Both parts fade out together after the caller's delay.
        FadeOutLetterText(*cell, startDelay);
        FadeOutLetterBackground(*cell, startDelay);
    }
}

// Sets the starting alpha now and fades later, so the graphic rests at `fromAlpha` during the
// wait. With the default settings a reveal waits 0.5 seconds, fades for 0.3 and is done at about
// 0.8.
void WordBoard::FadeGraphic(Engine::UI::Graphic& graphic, float fromAlpha, float toAlpha, float delay) {
    const Color target = graphic.GetColor().WithAlpha(toAlpha);
    graphic.SetAlpha(fromAlpha);
    const float f = _scaleInLetterText;
    Engine::ObjectPtr<Engine::UI::Graphic> ref(&graphic);
    ComponentUtility::DelayedCall(*this, delay, [ref, target, f] {
        if (Engine::UI::Graphic* g = ref.Get()) {
            UIAnimation::Color(*g, target, f).Play();
        }
    });
}

void WordBoard::FadeInLetterText(WordBoardCell& cell, float delay) {
    if (cell.letterText) {
        FadeGraphic(*cell.letterText, 0, 1, delay);
    }
}

void WordBoard::FadeOutLetterText(WordBoardCell& cell, float delay) {
    if (cell.letterText) {
        FadeGraphic(*cell.letterText, 1, 0, delay);
    }
}

void WordBoard::FadeInLetterBackground(WordBoardCell& cell, float delay) {
    if (cell.letterBackground) {
        FadeGraphic(*cell.letterBackground, 0, 1, delay);
    }
}

void WordBoard::FadeOutLetterBackground(WordBoardCell& cell, float delay) {
    if (cell.letterBackground) {
        FadeGraphic(*cell.letterBackground, 1, 0, delay);
    }
}

void WordBoard::FadeLetterTextColor(WordBoardCell& cell, Color from, Color to, float delay) {
    if (!cell.letterText) {
        return;
    }
    // The whole colour is replaced at once, alpha included, so the letter shows `from` while it
    // waits. `animationDuration` then sets the length of the change.
    cell.letterText->SetColor(from);
    const float d = animationDuration;
    Engine::ObjectPtr<Engine::UI::TextLabel> ref(cell.letterText.Get());
    ComponentUtility::DelayedCall(*this, delay, [ref, to, d] {
        if (Engine::UI::TextLabel* label = ref.Get()) {
            UIAnimation::Color(*label, to, d).Play();
        }
    });
}

void WordBoard::ScaleLetter(WordBoardCell& cell, float to, float delay) {
    // A missing letter or a transform that is not a RectTransform gives null, and the scale is
    // skipped.
    auto* rect = cell.letterText ? dynamic_cast<Engine::UI::RectTransform*>(cell.letterText->GetTransform()) : nullptr;
    if (!rect) {
        return;
    }
    const float d = animationDuration;
    Engine::ObjectPtr<Engine::UI::RectTransform> ref(rect);
    ComponentUtility::DelayedCall(*this, delay, [ref, to, d] {
        if (Engine::UI::RectTransform* r = ref.Get()) {
            UIAnimation::ScaleX(*r, to, d).Play();
            UIAnimation::ScaleY(*r, to, d).Play();
        }
    });
}

void WordBoard::ScaleInLetterText(WordBoardCell& cell, float delay) {
    if (!cell.letterText) {
        return;
    }
    // Zero width and height hide the letter until the delayed scale starts. It grows to the
    // selected tile's text scale when the tile feature is on, otherwise to 1.
    cell.letterText->GetTransform()->SetLocalScale({0, 0, 1});
    const float s = services_ && services_->TileFeatureOn() ? services_->tileFeature->SelectedTile().TextScale : 1.0f;
    ScaleLetter(cell, s, delay);
}

void WordBoard::ScaleOutLetterText(WordBoardCell& cell, float delay) {
    ScaleLetter(cell, 0, delay);
}

void WordBoard::ShakeWord(const WordPuzzleGameWord& word) {
    std::vector<Engine::ObjectPtr<Engine::UI::RectTransform>> rects;
    for (const WordPuzzleCell* modelCell : word.Cells()) {
        WordBoardCell* cell = GetWordBoardCell(*modelCell);
        // A failed cast still adds an empty entry, which keeps the odd and even positions of the
        // other letters for the shake.
        rects.emplace_back(dynamic_cast<Engine::UI::RectTransform*>(cell->GetTransform()));
    }
    // Read now, so that the routine does not need `word` once this call has returned.
    const bool vertical = word.IsVertical();
    StartCoroutine([rects = std::move(rects), vertical]() -> Engine::Routine {
        constexpr int Steps = 5;
        constexpr float StepTime = 0.05f;
        float dir = 1;
        for (int i = 0; i < Steps; ++i) {
            for (std::size_t j = 0; j < rects.size(); ++j) {
                Engine::UI::RectTransform* rect = rects[j].Get();
                if (!rect) {
                    continue;
                }
                // Neighbours move in opposite directions and `dir` flips each step: the first
                // letter gets 10, -10, 10, -10, 0 and the second -10, 10, -10, 10, 0. The last
                // step uses 0 to end the shake, after five steps of 0.05 seconds. The movement
                // runs across the word: along x for a vertical one, along y otherwise.
                const float offset = i == Steps - 1 ? 0.0f : (j % 2 == 0 ? dir * 10 : -dir * 10);
                (vertical ? UIAnimation::PositionX(*rect, offset, StepTime)
                          : UIAnimation::PositionY(*rect, offset, StepTime))
                    .Play();
            }
            dir = -dir;
            co_await Engine::WaitForSeconds{StepTime};
        }
    });
}

// Changes the caller's animation object in place; the settings have to be in before Play.
void WordBoard::SetupAndPlay(UIAnimation& animation, float startDelay) {
    animation.style = UIAnimation::Style::Custom;
    animation.animationCurve = animationCurve;
    animation.startDelay = startDelay;
    animation.startOnFirstFrame = true;
    animation.Play();
}

} // namespace Corvella::Tillora
