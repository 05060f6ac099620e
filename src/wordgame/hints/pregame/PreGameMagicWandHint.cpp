/*
 * Plays the pre-game wand as a chain of delayed steps. Use checks that some wheel letter can
 * reveal a cell, CastMagic starts the cast and the wheel's spin, and PlayOnChosenLetter picks the
 * letter that counts and hands it to PlayMagicWand. The start event then leads to PlayStarsAnim,
 * which runs the end callback once the stars have landed. InitBooster has to come before Use at
 * each level, because it drops old listeners and looks up the wand's effects.
 */
#include "wordgame/hints/pregame/PreGameMagicWandHint.h"

#include "framework/core/Exceptions.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameMagicWandExtensions.h"
#include "ui/effects/BaseEffect.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/screen/LetterUI.h"
#include "wordgame/screen/LetterWheel.h"
#include "wordgame/screen/WordBoardCell.h"

namespace Corvella::Lexiweave {

using Tillora::SkuId;
using Tillora::Presentation::LetterUI;
using WordPuzzle::Extensions::Boosters::WordPuzzleGameMagicWandExtensions;

PreGameMagicWandHint::PreGameMagicWandHint(std::shared_ptr<IHintGameManager> gameManager,
                                           std::shared_ptr<IRandom> random,
                                           std::shared_ptr<Logging::ILoggerFactory> loggers)
    : MagicWandHint(HintData{SkuId::PreGameMagicWand}, std::move(gameManager), true, std::move(loggers)),
      random_(std::move(random)) {
    SetLoggerName("PreGameMagicWandHint");
}

// The completion callback on the last star's tween captures this, so the tweens are killed before
// the object goes.
PreGameMagicWandHint::~PreGameMagicWandHint() {
    for (Engine::Tween& tween : starTweens_) {
        tween.Kill();
    }
}

void PreGameMagicWandHint::Init() {
    MagicWandHint::Init();
    // Each play adds a subscription; one left from an earlier level would start a star flight of
    // its own on the next start event.
    starFlights_.clear();
}

void PreGameMagicWandHint::InitBooster(const PreGameBoostersDataHolderComponent&) {
    Init();
    InitHint();
}

void PreGameMagicWandHint::InitHint() {
    SetIsAbleToUse(true);
    IsPreGameBooster = true;
    WandEffects effects;
    if (!TryGetWandView || !TryGetWandView(effects)) {
        return;
    }
    _moveToWheelEffect.Reset(effects.MoveToWheel);
    _magicEffect.Reset(effects.Magic);
    _moveToHolderEffect.Reset(effects.MoveToHolder);
    if (Effects::BaseEffect* effect = _moveToWheelEffect.Get()) {
        effect->SetDelay(moveToWheelDelay);
    }
    if (Effects::BaseEffect* effect = _magicEffect.Get()) {
        effect->SetDelay(magicDelay);
    }
    if (Effects::BaseEffect* effect = _moveToHolderEffect.Get()) {
        effect->SetDelay(moveToHolderDelay);
    }
}

bool PreGameMagicWandHint::TryGetLetterUIToShow(WordPuzzle::WordPuzzleGame& game,
                                                const std::vector<Engine::ObjectPtr<LetterUI>>& letters,
                                                LetterUI*& letter) const {
    std::vector<LetterUI*> candidates;
    for (const auto& entry : letters) {
        LetterUI* ui = entry.Get();
        if (!ui || ui->Text().empty()) {
            continue;
        }
        try {
            if (!WordPuzzleGameMagicWandExtensions::GetUnrevealedCellsWithSubstring(game, ui->Text()).empty()) {
                // Each wheel tile counts on its own, so a letter on two tiles is twice as likely
                // to be drawn as one on a single tile.
                candidates.push_back(ui);
            }
        } catch (const ArgumentException&) {
            // A wheel letter no board word holds reveals nothing.
        }
    }
    if (candidates.empty()) {
        letter = nullptr;
        return false;
    }
    const std::int32_t count = static_cast<std::int32_t>(candidates.size());
    // The upper bound of Next has to be exclusive, since the result is used as an index: three
    // candidates need 0, 1 or 2. With no random source the first candidate is taken.
    letter = candidates[static_cast<std::size_t>(random_ ? random_->Next(0, count) : 0)];
    return true;
}

bool PreGameMagicWandHint::TryChooseLetter(Tillora::WordGame& screen, LetterUI*& letter) const {
    Tillora::Presentation::LetterWheel* wheel = screen.GetLetterWheel();
    const auto game = screen.GetWordPuzzleGame();
    letter = nullptr;
    return wheel && game && TryGetLetterUIToShow(*game, wheel->LetterUIs(), letter);
}

void PreGameMagicWandHint::Use(const HintOptions*) {
    Tillora::WordGame* screen = LevelScreen();
    if (!screen || !screen->GetWordPuzzleGame()) {
        return;
    }
    LetterUI* letter = nullptr;
    // This letter only proves that there is something to reveal and is not passed on;
    // PlayOnChosenLetter draws again later.
    if (!TryChooseLetter(*screen, letter)) {
        Logger().LogInformation("No letter to reveal. Exiting.");
        End();
        return;
    }
    Effects::BaseEffect* moveToWheel = _moveToWheelEffect.Get();
    // Without the fly-to-wheel effect there is nothing to wait for, so the cast follows at once
    // and moveToWheelDelay is skipped.
    if (!moveToWheel) {
        CastMagic(*screen);
        return;
    }
    moveToWheel->Play();
    DelayOnLevel(moveToWheelDelay, [this](Tillora::WordGame& current) { CastMagic(current); });
}

void PreGameMagicWandHint::CastMagic(Tillora::WordGame& screen) {
    if (Effects::BaseEffect* magic = _magicEffect.Get()) {
        magic->Play();
    }
    if (Tillora::Presentation::LetterWheel* wheel = screen.GetLetterWheel()) {
        wheel->RotateLetterWheel(WheelSpinAngle, WheelSpinDuration, rotateWheelDelay, nullptr);
    }
    // The wait counts from the cast, not from the end of the spin. By default the spin takes 0 + 2
    // s and the letter is chosen at 3 s; a rotateWheelDelay above 1 s would let the choice fall
    // while the wheel still turns.
    DelayOnLevel(_starFlyDelay, [this](Tillora::WordGame& current) { PlayOnChosenLetter(current); });
}

void PreGameMagicWandHint::PlayOnChosenLetter(Tillora::WordGame& screen) {
    LetterUI* letter = nullptr;
    if (!TryChooseLetter(screen, letter)) {
        Logger().LogInformation("No letter to reveal after the spin. Exiting.");
        End();
        return;
    }
    DelayOnLevel(MoveToHolderAfter, [this](Tillora::WordGame&) {
        if (Effects::BaseEffect* back = _moveToHolderEffect.Get()) {
            back->Play();
        }
    });
    Engine::ObjectPtr<Engine::Transform> anchor(letter->GetTransform());
    // The listener is in place before PlayMagicWand runs, so a start event raised during that call
    // already finds it.
    starFlights_.push_back(AnimStartEvent().Subscribe(
        [this, anchor](std::function<void()> onEnd, std::vector<Tillora::WordBoardCell*> cells) {
            PlayStarsAnim(std::move(onEnd), &cells, anchor.Get());
        }));
    PlayMagicWand(letter->Text());
}

void PreGameMagicWandHint::PlayStarsAnim(std::function<void()> onEnd, const std::vector<Tillora::WordBoardCell*>* cells,
                                         Engine::Transform* anchor) {
    if (!cells) {
        return;
    }
    PlaySound(Audio::AudioIndex::daily_bonus_remaining);
    ClearStars();
    const Engine::GameObject* prefab = _starPrefab.Get();
    Engine::Tween last;
    if (prefab && Engine::EngineTweens::IsInstalled()) {
        Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
        for (Tillora::WordBoardCell* cell : *cells) {
            if (!cell) {
                continue;
            }
            Engine::GameObject* star = Engine::GameObject::Instantiate(*prefab, cell->GetGameObject());
            Engine::Transform* transform = star->GetTransform();
            const Engine::Vector3 target = cell->GetTransform()->Position();
            // Without an anchor the star starts on its own cell and stays there for the flight, so
            // onEnd still comes after the same time.
            transform->SetPosition(anchor ? anchor->Position() : target);
            transform->SetLocalRotationZ(0.0f);
            star->SetActive(true);
            stars_.emplace_back(star);
            Engine::ObjectPtr<Engine::Transform> moved(transform);
            auto readX = [moved] { return moved ? moved->Position().x : 0.0f; };
            auto writeX = [moved](float x) {
                if (Engine::Transform* t = moved.Get()) {
                    t->SetPosition({x, t->Position().y, t->Position().z});
                }
            };
            auto readY = [moved] { return moved ? moved->Position().y : 0.0f; };
            auto writeY = [moved](float y) {
                if (Engine::Transform* t = moved.Get()) {
                    t->SetPosition({t->Position().x, y, t->Position().z});
                }
            };
            // x and y are separate tweens so that each can have its own ease; each write keeps the
            // star's other two coordinates as they are at that moment.
            starTweens_.push_back(tweens.To<float>(readX, writeX, target.x, _starFlyDuration).SetEase(_xStarEase));
            last = tweens.To<float>(readY, writeY, target.y, _starFlyDuration).SetEase(_yStarEase);
            starTweens_.push_back(last);
        }
    }
    // last stays inactive when no star was made: no prefab, no tween manager, or no cell in the
    // list. onEnd must still run then, because the reveal waits for it.
    if (!last.IsActive()) {
        ClearStars();
        if (onEnd) {
            onEnd();
        }
        return;
    }
    // The flights start together and share one duration, so the final star's y tween can stand for
    // the whole set.
    last.OnComplete([this, onEnd = std::move(onEnd)] {
        if (onEnd) {
            onEnd();
        }
        ClearStars();
    });
}

std::size_t PreGameMagicWandHint::FlyingStars() const {
    return static_cast<std::size_t>(
        std::count_if(stars_.begin(), stars_.end(), [](const auto& star) { return star.Get() != nullptr; }));
}

// Tweens are killed first, so that none goes on moving a star that is being destroyed.
void PreGameMagicWandHint::ClearStars() {
    for (Engine::Tween& tween : starTweens_) {
        tween.Kill();
    }
    starTweens_.clear();
    for (auto& star : stars_) {
        if (Engine::GameObject* object = star.Get()) {
            Engine::Object::Destroy(object);
        }
    }
    stars_.clear();
}

void PreGameMagicWandHint::End() {
    NotifyHintEnded(Data().hintType);
}

} // namespace Corvella::Lexiweave
