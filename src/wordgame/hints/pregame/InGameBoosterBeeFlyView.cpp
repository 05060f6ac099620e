/*
 * Drives a beetle run in two calls: CreateBeetles stores the words and tops up the pool, then
 * FlyBeetles slides the panel in and, on arrival, schedules one flight and one counter step per
 * word. A flight takes a beetle from the front of the pool, and its EndFly event puts it back at
 * the end. Delays and slides run as tracked tweens whose callbacks hold `this`, so they are killed
 * when the view is destroyed. Without an installed tween manager the view's own slides and delays
 * collapse to immediate steps.
 */
#include "wordgame/hints/pregame/InGameBoosterBeeFlyView.h"

#include "platform/engine/Debug.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/MoveByArcEffect.h"
#include "ui/widgets/AnimationsUtils.h"

#include <cmath>
#include <string>

namespace Corvella::Lexiweave {

namespace {

// Casts sideways from a cell or reward interface to the engine component behind it. The result is
// null for a null pointer or an object that is no component, so callers check it.
template <typename T> Engine::Transform* TransformOf(T* view) {
    auto* component = dynamic_cast<Engine::Component*>(view);
    return component ? component->GetTransform() : nullptr;
}

} // namespace

// Copies only the wired references. Pool, words, counters, subscriptions and tweens start empty,
// since they belong to the original's run; OnCloned then turns the references to the copy's own
// nodes.
InGameBoosterBeeFlyView::InGameBoosterBeeFlyView(const InGameBoosterBeeFlyView& other)
    : Engine::Behaviour(other), _viewMover(other._viewMover), _bgMover(other._bgMover), _bettleIdle(other._bettleIdle),
      _counter(other._counter), _skusOutPosTop(other._skusOutPosTop), _skusOutPosDown(other._skusOutPosDown),
      _skusOutPosRight(other._skusOutPosRight), _skusOutPosLeft(other._skusOutPosLeft), _poolRoot(other._poolRoot),
      _startFlyTransform(other._startFlyTransform), _beetleFlyPoolInstance(other._beetleFlyPoolInstance),
      _startBonusWordCreateTransform(other._startBonusWordCreateTransform),
      _startBonusWordFlyTransform(other._startBonusWordFlyTransform) {}

void InGameBoosterBeeFlyView::OnCloned(const Engine::CloneMap& map) {
    Engine::Behaviour::OnCloned(map);
    _viewMover.Reset(map.Remap(_viewMover.Get()));
    _bgMover.Reset(map.Remap(_bgMover.Get()));
    _bettleIdle.Reset(map.Remap(_bettleIdle.Get()));
    _counter.Reset(map.Remap(_counter.Get()));
    _skusOutPosTop.Reset(map.Remap(_skusOutPosTop.Get()));
    _skusOutPosDown.Reset(map.Remap(_skusOutPosDown.Get()));
    _skusOutPosRight.Reset(map.Remap(_skusOutPosRight.Get()));
    _skusOutPosLeft.Reset(map.Remap(_skusOutPosLeft.Get()));
    _poolRoot.Reset(map.Remap(_poolRoot.Get()));
    _startFlyTransform.Reset(map.Remap(_startFlyTransform.Get()));
    _beetleFlyPoolInstance.Reset(map.Remap(_beetleFlyPoolInstance.Get()));
    _startBonusWordCreateTransform.Reset(map.Remap(_startBonusWordCreateTransform.Get()));
    _startBonusWordFlyTransform.Reset(map.Remap(_startBonusWordFlyTransform.Get()));
}

void InGameBoosterBeeFlyView::Awake() {
    if (Engine::UI::RectTransform* mover = _viewMover.Get()) {
        mover->SetAnchoredPosition({OutX, mover->AnchoredPosition().y});
    }
}

// Both the tweens and the EndFly handlers capture `this`, so neither may outlive the view.
void InGameBoosterBeeFlyView::OnDestroy() {
    for (Engine::Tween& tween : tweens_) {
        tween.Kill();
    }
    tweens_.clear();
    returns_.clear();
}

// Finished tweens are dropped on each call, which keeps the list from growing over many runs.
void InGameBoosterBeeFlyView::Track(Engine::Tween tween) {
    std::erase_if(tweens_, [](const Engine::Tween& t) { return !t.IsActive(); });
    tweens_.push_back(tween);
}

void InGameBoosterBeeFlyView::ShowCounter() {
    if (Engine::UI::TextLabel* counter = _counter.Get()) {
        counter->SetText(std::to_string(_skusCounter));
    }
}

void InGameBoosterBeeFlyView::CreateBeetles(const std::vector<Tillora::BeetleTargetWordData>& targetWords,
                                            std::int64_t skusStartCount, bool isBonusWord) {
    if (targetWords.empty()) {
        Engine::Debug::LogError("Target words list is null or empty", this);
        return;
    }
    _skusCounter = skusStartCount;
    ShowCounter();
    _words = targetWords;
    _beetlesLeftToFly = static_cast<std::int32_t>(_words.size());
    _isBonusWord = isBonusWord;
    // Only the mover is hidden. The slide still runs on it and its arrival still starts the
    // flights, so a bonus run keeps the same timing.
    if (isBonusWord) {
        if (Engine::UI::RectTransform* mover = _viewMover.Get()) {
            mover->GetGameObject()->SetActive(false);
        }
    }
    // Counts idle beetles, not all that were made: with 3 idle and 5 words, 2 more are created.
    // `_isBonusWord` must be set by now, as it picks their parent.
    if (_flyPool.size() < _words.size()) {
        InitItemsPool(_words.size() - _flyPool.size());
    }
}

void InGameBoosterBeeFlyView::InitItemsPool(std::size_t count) {
    BeetleFlyItem* prefab = _beetleFlyPoolInstance.Get();
    if (!prefab) {
        return;
    }
    Engine::Transform* parent = _isBonusWord ? _startBonusWordCreateTransform.Get() : _poolRoot.Get();
    for (std::size_t i = 0; i < count; ++i) {
        BeetleFlyItem* beetle =
            Engine::GameObject::Instantiate(*prefab, parent ? parent->GetGameObject() : GetGameObject());
        beetle->GetGameObject()->SetActive(true);
        // The handler keeps an ObjectPtr, not a raw pointer, so a beetle destroyed later shows up
        // in the pool as null and FlyItem can skip it.
        Engine::ObjectPtr<BeetleFlyItem> item(beetle);
        returns_.push_back(beetle->EndFly().Subscribe([this, item] { _flyPool.push_back(item); }));
        beetles_.push_back(item);
        _flyPool.push_back(item);
    }
}

// Moves the panel to `x`, keeping its y, then calls `arrived`. With no mover or no tween manager
// it calls `arrived` before returning, so a caller must have its state ready beforehand.
void InGameBoosterBeeFlyView::Slide(float x, std::function<void()> arrived) {
    Engine::UI::RectTransform* mover = _viewMover.Get();
    if (!mover || !Engine::EngineTweens::IsInstalled()) {
        if (mover) {
            mover->SetAnchoredPosition({x, mover->AnchoredPosition().y});
        }
        if (arrived) {
            arrived();
        }
        return;
    }
    Engine::ObjectPtr<Engine::UI::RectTransform> moved(mover);
    // A modifier of zero or less counts as 1, which avoids a division by zero; a modifier of 2
    // shortens the slide from 0.66 s to 0.33 s.
    const float speed = _speedModifier > 0 ? _speedModifier : 1.0f;
    Engine::Tween tween = Engine::EngineTweens::Manager().To<float>(
        [moved] { return moved ? moved->AnchoredPosition().x : 0.0f; },
        [moved](float value) {
            if (Engine::UI::RectTransform* rect = moved.Get()) {
                rect->SetAnchoredPosition({value, rect->AnchoredPosition().y});
            }
        },
        x, SlideDuration / speed);
    if (arrived) {
        tween.OnComplete(std::move(arrived));
    }
    Track(tween);
}

void InGameBoosterBeeFlyView::FlyBeetles(float speedModifier,
                                         std::function<void(Tillora::IWordBoardCell*)> beetleLandedOnWord) {
    // Beetles hide themselves at the end of a flight, so the returned ones are switched on again.
    for (const auto& beetle : _flyPool) {
        if (BeetleFlyItem* item = beetle.Get()) {
            item->GetGameObject()->SetActive(true);
        }
    }
    if (Engine::GameObject* idle = _bettleIdle.Get()) {
        idle->SetActive(true);
    }
    // Set before Slide, which reads it for its duration and may run the flights at once.
    _speedModifier = speedModifier;
    Slide(InX, [this, beetleLandedOnWord = std::move(beetleLandedOnWord)] {
        // A copy, because a beetle without a flight in lands inside this loop, and its landing
        // callback may start a new run that replaces `_words`.
        const std::vector<Tillora::BeetleTargetWordData> words = _words;
        for (std::size_t i = 0; i < words.size(); ++i) {
            // Three words leave at 0, 0.5 and 1 s; the speed modifier does not shorten these gaps.
            const float delay = BeetleInterval * static_cast<float>(i);
            FlyItem(words[i], beetleLandedOnWord, delay);
            if (delay <= 0 || !Engine::EngineTweens::IsInstalled()) {
                DecreaseValue();
            } else {
                // Waits the same delay as the flight, so the counter drops as that beetle takes
                // off.
                Track(Engine::EngineTweens::Manager().DelayedCall(
                    delay, [this] { DecreaseValue(); }, false));
            }
        }
    });
}

void InGameBoosterBeeFlyView::FlyItem(const Tillora::BeetleTargetWordData& data,
                                      std::function<void(Tillora::IWordBoardCell*)> beetleLandedOnWord, float delay) {
    // Beetles destroyed while idle leave null entries; they are cleared until a live one is in
    // front.
    while (!_flyPool.empty() && !_flyPool.front().Get()) {
        _flyPool.pop_front();
    }
    if (_flyPool.empty() || data.Cells.empty()) {
        return;
    }
    BeetleFlyItem* beetle = _flyPool.front().Get();
    // Out of the pool until EndFly returns it, so no other word of the run can take the same
    // beetle.
    _flyPool.pop_front();
    beetle->GetGameObject()->SetActive(true);
    beetle->SetTrailVisible(true);
    beetle->SetSpeedModifier(_speedModifier);

    Tillora::IWordBoardCell* first = data.Cells.front();
    Tillora::IWordBoardCell* last = data.Cells.back();
    Engine::ObjectPtr<BeetleFlyItem> item(beetle);
    // Holds its own copy of the word data, since it can run long after the loop that passed the
    // data in has ended.
    auto landed = [this, item, data, first, last, beetleLandedOnWord] {
        BeetleFlyItem* flying = item.Get();
        Engine::Transform* start = TransformOf(first);
        Engine::Transform* end = TransformOf(last);
        if (!flying || !start || !end) {
            return;
        }
        flying->SetTrailVisible(false);
        std::vector<Engine::Transform*> coins;
        for (Tillora::IWordBoardCell* cell : data.Cells) {
            // A cell without a reward still adds a null entry: for coins on the first and third of
            // three cells the list is coin, null, coin, which keeps each pop in step with the
            // walk.
            coins.push_back(cell ? TransformOf(cell->RewardItemView()) : nullptr);
        }
        // Aims the flight out before the walk begins, because the beetle starts that flight by
        // itself when the walk is over.
        DetectDirection(*flying, *start, *end);
        flying->MoveBeetleAndRevealCoins(*start, *end, coins);
        flying->PlayClip("po");
        if (beetleLandedOnWord) {
            beetleLandedOnWord(first);
        }
    };
    Effects::MoveByArcEffect* in = beetle->FXIn.Get();
    if (!in) {
        landed();
        return;
    }
    in->SetStartAnchor(_isBonusWord ? _startBonusWordFlyTransform.Get() : _startFlyTransform.Get());
    in->SetEndAnchor(TransformOf(first));
    in->SetDelay(delay);
    in->SetOnCompleteAction(landed);
    // The clip waits as long as the flight's own delay, so the beetle does not play it while still
    // resting.
    if (delay <= 0 || !Engine::EngineTweens::IsInstalled()) {
        beetle->PlayClip("in");
    } else {
        Track(Engine::EngineTweens::Manager().DelayedCall(
            delay,
            [item] {
                if (BeetleFlyItem* flying = item.Get()) {
                    flying->PlayClip("in");
                }
            },
            false));
    }
    in->Play();
}

// Sets the way out by the longer axis of the word. From (100, 200) to (100, 80) the delta is (0,
// -120), so the beetle is flipped and leaves at the bottom. Equal axes count as vertical, and a
// one-cell word, with delta zero, also goes down.
void InGameBoosterBeeFlyView::DetectDirection(BeetleFlyItem& beetle, Engine::Transform& startCell,
                                              Engine::Transform& endCell) {
    Effects::MoveByArcEffect* out = beetle.FXOut.Get();
    if (out) {
        out->SetStartAnchor(&endCell);
    }
    const Engine::Vector3 delta = endCell.Position() - startCell.Position();
    Engine::Transform* exit = nullptr;
    if (std::abs(delta.x) > std::abs(delta.y)) {
        if (delta.x > 0) {
            beetle.SetFlip(true);
            exit = _skusOutPosRight.Get();
        } else {
            exit = _skusOutPosLeft.Get();
        }
    } else if (delta.y > 0) {
        exit = _skusOutPosTop.Get();
    } else {
        beetle.SetFlip(true);
        exit = _skusOutPosDown.Get();
    }
    if (out) {
        out->SetEndAnchor(exit);
    }
}

// One step per word: from 5 beetles and 3 words the counter shows 4, 3, 2 while the beetles left
// go 2, 1, 0. At zero the resting beetle is hidden and the panel leaves, after a pause if tweens
// are available.
void InGameBoosterBeeFlyView::DecreaseValue() {
    --_skusCounter;
    --_beetlesLeftToFly;
    const float speed = _speedModifier > 0 ? _speedModifier : 1.0f;
    if (Engine::UI::RectTransform* bg = _bgMover.Get()) {
        Widgets::AnimationsUtils::PlayReactionAnimation(*bg, ReactionDuration / speed);
    }
    ShowCounter();
    if (_beetlesLeftToFly > 0) {
        return;
    }
    if (Engine::GameObject* idle = _bettleIdle.Get()) {
        idle->SetActive(false);
    }
    if (!Engine::EngineTweens::IsInstalled()) {
        Slide(OutX, nullptr);
        return;
    }
    Track(Engine::EngineTweens::Manager().DelayedCall(
        LeaveDelay, [this] { Slide(OutX, nullptr); }, false));
}

} // namespace Corvella::Lexiweave
