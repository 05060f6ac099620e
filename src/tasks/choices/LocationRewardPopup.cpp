/*
 * Runs the popup as two chained coroutines over a pool of fly items. OnShowing builds the pool and
 * starts ShowSequence, which launches items from the chest to grid slots and hands over to
 * ExitSequence, which sends them on to their exit targets and hides the popup. An item is out of
 * trailPool_ while it flies and is put back by its arc's completion callback, whereas poolItems_
 * keeps the whole pool for interrupting, text and destruction. Hiding stops the coroutines and
 * interrupts the flights.
 */
#include "tasks/choices/LocationRewardPopup.h"

#include "platform/engine/Debug.h"
#include "ui/widgets/AnimationsUtils.h"
#include "ui/widgets/UISafeTool.h"

#include <utility>

namespace Corvella::Tillora {

using Engine::ObjectPtr;

// Copies references, settings and services but no showing state, so pools, positions and
// collectWired_ start fresh. A clone that inherited collectWired_ as true would never connect its
// collect button. A new member that clones need has to be added to this list by hand.
LocationRewardPopup::LocationRewardPopup(const LocationRewardPopup& other)
    : GenericPopup(other), ITextPresentable(other), _collectButton(other._collectButton),
      _mainAnimator(other._mainAnimator), _layout(other._layout), _skusOutCoinsPos(other._skusOutCoinsPos),
      _skusOutShovelsPos(other._skusOutShovelsPos), _skusPoolRoot(other._skusPoolRoot),
      _skusOutPosition(other._skusOutPosition), _chestTransform(other._chestTransform),
      _skusFlyPoolInstance(other._skusFlyPoolInstance), _coinsCounter(other._coinsCounter),
      _shovelsCounter(other._shovelsCounter), _titleText(other._titleText), _rewardShowTime(other._rewardShowTime),
      _outFlySpeedDelayIncremet(other._outFlySpeedDelayIncremet), services_(other.services_),
      servicesSource_(other.servicesSource_) {}

void LocationRewardPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _collectButton.Reset(map.Remap(_collectButton.Get()));
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
    _layout.Reset(map.Remap(_layout.Get()));
    _skusOutCoinsPos.Reset(map.Remap(_skusOutCoinsPos.Get()));
    _skusOutShovelsPos.Reset(map.Remap(_skusOutShovelsPos.Get()));
    _skusPoolRoot.Reset(map.Remap(_skusPoolRoot.Get()));
    _skusOutPosition.Reset(map.Remap(_skusOutPosition.Get()));
    _chestTransform.Reset(map.Remap(_chestTransform.Get()));
    _skusFlyPoolInstance.Reset(map.Remap(_skusFlyPoolInstance.Get()));
    _coinsCounter.Reset(map.Remap(_coinsCounter.Get()));
    _shovelsCounter.Reset(map.Remap(_shovelsCounter.Get()));
    _titleText.Reset(map.Remap(_titleText.Get()));
}

void LocationRewardPopup::Awake() {
    GenericPopup::Awake();
    if (!_mainAnimator) {
        _mainAnimator.Reset(GetGameObject()->GetComponent<Engine::AnimatorComponent>());
    }
}

void LocationRewardPopup::Start() {
    GenericPopup::Start();
    // One listener per popup, however often Start runs; a second would make a single click collect
    // twice.
    if (collectWired_) {
        return;
    }
    collectWired_ = true;
    ObjectPtr<LocationRewardPopup> self(this);
    Widgets::UISafeTool::AddListenerToButton(_collectButton.Get(), [self] {
        if (LocationRewardPopup* popup = self.Get()) {
            popup->Collect();
        }
    });
}

// Listeners hear of the collection before the game mode changes and before Hide is called. Without
// a game manager only the switch is skipped.
void LocationRewardPopup::Collect() {
    collected_.Raise();
    if (services_.gameManager) {
        // Not forced, no event parameters, in-app actions run, neither daily chase nor saga.
        services_.gameManager->SwitchGameMode(GameMode::Vistara, GameModeSwitch{});
    }
    Hide(true);
}

void LocationRewardPopup::OnShowing(std::shared_ptr<LocationRewardPopupInData> inData,
                                    std::shared_ptr<ICompletionAware> completionAware) {
    // Coroutines and flights left from an earlier showing must end before InitSkusPool destroys
    // the items they use.
    StopSequences();
    if (servicesSource_) {
        services_ = servicesSource_();
    }
    if (!inData) {
        // Nothing to show; the showing is still recorded so that the collect button closes it normally.
        GenericPopup::OnShowing(inData, completionAware);
        return;
    }
    InitSkusPool(inData->Reward().Count());
    Widgets::UISafeTool::SetText(_titleText.Get(), inData->LocationLocalizedName());
    GenericPopup::OnShowing(inData, completionAware);
    const std::optional<std::string> location =
        services_.currentLocationName ? services_.currentLocationName() : std::nullopt;
    if (!location || location->empty()) {
        return;
    }
    sequence_ = StartCoroutine(ShowSequence(std::move(inData)));
}

void LocationRewardPopup::OnHiding() {
    StopSequences();
    GenericPopup::OnHiding();
}

// Walks poolItems_ rather than trailPool_, because items in flight are missing from the latter.
// Both arcs are interrupted, since an item may be on either leg.
void LocationRewardPopup::StopSequences() {
    StopAllCoroutines();
    sequence_ = {};
    for (const auto& item : poolItems_) {
        if (!item) {
            continue;
        }
        for (const auto& fx : {item->FXIn, item->FXOut}) {
            if (fx) {
                fx->Interrupting();
            }
        }
    }
}

float LocationRewardPopup::PlayState(const std::string& state) {
    if (!_mainAnimator) {
        return 0.0f;
    }
    Engine::Animator& animator = _mainAnimator->GetAnimator();
    // The length is read after Play because it belongs to the clip just entered; callers wait that
    // long, and 0 means no clip to wait for.
    if (!animator.Play(state)) {
        return 0.0f;
    }
    return animator.CurrentClipLength();
}

// Takes inData by value so that the coroutine shares its ownership across the waits. With an "in"
// clip of 30 frames at 60 per second and the default show time, items launch at 0.5 + 0.583 =
// 1.083 s and the exit starts at about 3.083 s.
Engine::Routine LocationRewardPopup::ShowSequence(std::shared_ptr<LocationRewardPopupInData> inData) {
    Engine::WaitForSeconds in{PlayState("in")};
    co_await in;
    PlayState("reward_flow");
    Engine::WaitForSeconds open{RewardFlowDelay};
    co_await open;
    FlyRewardSkusToPositions(inData->Reward());
    Engine::WaitForSeconds show{_rewardShowTime};
    co_await show;
    sequence_ = StartCoroutine(ExitSequence());
}

Engine::Routine LocationRewardPopup::ExitSequence() {
    const std::size_t count = trailPool_.size();
    const float outLength = PlayState("out");
    // The panels are looked up only now, at the exit, and replace the layout's targets; a missing
    // function or a null panel keeps the target already set.
    if (services_.coinsPanel) {
        if (Engine::Transform* panel = services_.coinsPanel()) {
            _skusOutCoinsPos.Reset(panel);
        }
    }
    if (services_.starsPanel) {
        if (Engine::Transform* panel = services_.starsPanel()) {
            _skusOutShovelsPos.Reset(panel);
        }
    }
    Engine::WaitForSeconds out{outLength};
    co_await out;
    // Every item waiting in the pool leaves from its grid position; one that never had a position (a reward
    // larger than the grid) stays hidden in the pool.
    std::deque<ObjectPtr<LocationRewardFlyItem>> leaving = std::exchange(trailPool_, {});
    // The pool was moved into leaving because this loop and FlyOutSku push items back onto
    // trailPool_; walking trailPool_ itself would meet those items again.
    for (std::size_t k = 0; k < leaving.size(); ++k) {
        const ObjectPtr<LocationRewardFlyItem>& item = leaving[k];
        if (!item) {
            continue;
        }
        if (k >= positions_.size() || !positions_[k]) {
            trailPool_.push_back(item);
            continue;
        }
        FlyOutSku(*item, positions_[k].Get(), _outFlySpeedDelayIncremet * static_cast<float>(k));
    }
    // Covers the staggered departures plus one second for the last flight, so that second has to
    // exceed outDuration. Five items at 0.16 give 0.8 + 1 = 1.8 s; the fifth leaves at 0.64 s and,
    // with a 0.6 s arc, lands at 1.24 s.
    Engine::WaitForSeconds flights{_outFlySpeedDelayIncremet * static_cast<float>(count) + 1.0f};
    co_await flights;
    Hide(true);
}

// Destroys through poolItems_, since launched items have been moved under grid slots and are no
// longer children of the pool root.
void LocationRewardPopup::ReleasePool() {
    for (const auto& item : poolItems_) {
        if (item) {
            Engine::Object::DestroyImmediate(item->GetGameObject());
        }
    }
    poolItems_.clear();
    trailPool_.clear();
}

// Fills the pool with inactive clones of the template, listed in both containers in the same
// order. Without a template it returns before ReleasePool and builds nothing; a count of 0 just
// empties the pool.
void LocationRewardPopup::InitSkusPool(std::int32_t count) {
    if (!_skusFlyPoolInstance) {
        return;
    }
    ReleasePool();
    Engine::GameObject* root = _skusPoolRoot ? _skusPoolRoot->GetGameObject() : GetGameObject();
    for (std::int32_t i = 0; i < count; ++i) {
        LocationRewardFlyItem* item = Engine::GameObject::Instantiate(*_skusFlyPoolInstance, root);
        if (item == nullptr) {
            continue;
        }
        item->GetGameObject()->SetActive(false);
        poolItems_.emplace_back(item);
        trailPool_.emplace_back(item);
    }
}

void LocationRewardPopup::FlyRewardSkusToPositions(const SkuBundle& bundle) {
    positions_.clear();
    if (_layout) {
        // Slots taken by an earlier showing are given back first.
        _layout->ResetGrids();
        for (Engine::UI::RectTransform* slot : _layout->GetBundlePositions(bundle.Count())) {
            positions_.emplace_back(slot);
        }
    }
    std::size_t i = 0;
    for (const SkuItem item : bundle) {
        // With five entries and three positions, three items fly and one warning is logged, for
        // item 3. Without a layout positions_ is empty, so the first entry already ends the loop.
        if (i >= positions_.size()) {
            Engine::Debug::LogWarning("[LOCATION REWARD] no grid position for item " + std::to_string(i), this);
            break;
        }
        FlySku(item, positions_[i].Get(), 0.0f);
        ++i;
    }
}

void LocationRewardPopup::FlySku(SkuItem skuItem, Engine::Transform* target, float delay) {
    if (trailPool_.empty() || target == nullptr) {
        return;
    }
    ObjectPtr<LocationRewardFlyItem> item = trailPool_.front();
    trailPool_.pop_front();
    if (!item) {
        return;
    }
    const auto sku = static_cast<SkuId>(skuItem.Sku);
    const std::int64_t amount = skuItem.Amount;
    item->GetGameObject()->SetActive(true);
    if (item->Sku) {
        item->Sku->SetFromSkuAssets(sku, static_cast<std::int32_t>(amount), nullptr);
    }
    // Remembered on the item because FlyOutSku receives no SKU and picks the exit target from
    // these two flags.
    item->Shovels = sku == SkuId::Shovel;
    item->Coins = sku == SkuId::Coins;
    item->SetTrailVisible(true);
    Engine::Transform* transform = item->GetGameObject()->GetTransform();
    transform->SetParent(target, false);
    transform->SetLocalScale({1, 1, 1});
    item->GetGameObject()->SetActive(true);
    Effects::MoveByArcEffect* fx = item->FXIn.Get();
    if (fx == nullptr) {
        trailPool_.push_back(item);
        return;
    }
    fx->SetDelay(delay);
    fx->SetStartAnchor(_chestTransform ? _chestTransform.Get() : transform);
    fx->SetTarget(target);
    ObjectPtr<LocationRewardPopup> self(this);
    // Landing puts the item back into the pool, where ExitSequence looks for it, so the show time
    // plus the "out" clip must outlast the inbound arc: 2.0 s against 0.5 s by default. The
    // handles are checked because the popup or the item may be gone by then.
    fx->SetOnCompleteAction([self, item, sku, amount] {
        LocationRewardPopup* popup = self.Get();
        if (popup == nullptr || !item) {
            return;
        }
        popup->trailPool_.push_back(item);
        item->SetTrailVisible(false);
        if (sku == SkuId::Coins) {
            popup->CountUp(popup->_coinsCounter, SkuId::Coins, amount);
        } else if (sku == SkuId::Shovel) {
            popup->CountUp(popup->_shovelsCounter, SkuId::Shovel, amount);
        }
    });
    fx->Play();
}

void LocationRewardPopup::CountUp(const ObjectPtr<Effects::UITextCounterEffect>& counter, SkuId sku,
                                  std::int64_t amount) {
    if (!counter || !services_.balance) {
        return;
    }
    // The balance already includes the reward, so counting starts below it: with a balance of 120
    // and an amount of 20 the counter gets 100 and 20.
    const std::int64_t balance = services_.balance(sku);
    counter->SetValues(static_cast<std::int32_t>(balance - amount), static_cast<std::int32_t>(amount));
    counter->Play();
}

void LocationRewardPopup::FlyOutSku(LocationRewardFlyItem& item, Engine::Transform* start, float delay) {
    item.SetTrailVisible(true);
    Effects::MoveByArcEffect* fx = item.FXOut.Get();
    Engine::Transform* target = item.Coins     ? _skusOutCoinsPos.Get()
                                : item.Shovels ? _skusOutShovelsPos.Get()
                                               : _skusOutPosition.Get();
    ObjectPtr<LocationRewardFlyItem> kept(&item);
    if (fx == nullptr) {
        item.GetGameObject()->SetActive(false);
        trailPool_.push_back(kept);
        return;
    }
    fx->SetDelay(delay);
    fx->SetStartAnchor(start != nullptr ? start : item.GetGameObject()->GetTransform());
    fx->SetTarget(target);
    ObjectPtr<LocationRewardPopup> self(this);
    ObjectPtr<Engine::Transform> aim(target);
    fx->SetOnCompleteAction([self, kept, aim] {
        if (Engine::Transform* reached = aim.Get()) {
            Widgets::AnimationsUtils::PlayReactionAnimation(*reached, ReactionTime);
        }
        if (!kept) {
            return;
        }
        // Landed items are only hidden; ReleasePool destroys them when the next pool is built.
        kept->GetGameObject()->SetActive(false);
        if (LocationRewardPopup* popup = self.Get()) {
            popup->trailPool_.push_back(kept);
        }
    });
    fx->Play();
}

// An item is listed while its object is active, from launch until its outbound flight ends, so
// entries not yet launched or already gone are left out.
std::vector<std::string> LocationRewardPopup::PresentText() const {
    std::vector<std::string> lines;
    if (const Engine::UI::TextLabel* title = _titleText.Get(); title != nullptr && !title->Text().empty()) {
        lines.push_back(title->Text());
    }
    for (const auto& item : poolItems_) {
        if (item && item->GetGameObject()->ActiveSelf() && item->Sku) {
            for (const std::string& line : item->Sku->PresentText()) {
                lines.push_back(line);
            }
        }
    }
    const auto counter = [&lines](const char* name, const ObjectPtr<Effects::UITextCounterEffect>& effect) {
        if (effect && effect->labelText) {
            lines.push_back(std::string(name) + " " + effect->labelText->Text());
        }
    };
    counter("Coins", _coinsCounter);
    counter("Shovels", _shovelsCounter);
    lines.emplace_back("[Collect]");
    return lines;
}

} // namespace Corvella::Tillora
