/*
 * Runs the claim of a challenge reward on one accumulated clock. Update adds the frame's time to
 * clock_, then works off the fade, the motions and the scheduled steps in that order.
 * CollectRewardAnimation fills those lists, taking fly items from available_ and noting them in
 * used_, and a later step sends the used ones out. Both kinds of flight end in Landed, whose
 * shrink motion puts the item back in available_; clearing used_ returns nothing to the pool.
 */
#include "challenges/center/views/ChallengesRewardView.h"

#include "challenges/center/views/ChallengesRewardTimings.h"

#include "ui/popups/framework/PopupLayouts.h"

#include "platform/engine/Time.h"

#include <algorithm>
#include <string>

namespace Corvella::Tillora {

namespace {

constexpr float CanvasFadeSeconds = ChallengesRewardTimings::CanvasFadeSeconds;
// How far above the higher end an item's arc bends.
constexpr float ArcRise = 150;

} // namespace

// The copy still refers to the source's label and effect until OnCloned swaps both through the
// clone map.
ChallengesFlyItem::ChallengesFlyItem(const ChallengesFlyItem& other)
    : Behaviour(other), _amountText(other._amountText), FX(other.FX), SkuItemData(other.SkuItemData) {}

void ChallengesFlyItem::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _amountText.Reset(map.Remap(_amountText.Get()));
    FX.Reset(map.Remap(FX.Get()));
}

// Running state is not copied: pools, queues, clock and fade start from their defaults, so a clone
// begins idle and shares no fly items with its source.
ChallengesRewardView::ChallengesRewardView(const ChallengesRewardView& other)
    : Behaviour(other), _canvas(other._canvas), _locker(other._locker), _slots(other._slots), _grid(other._grid),
      _defaultTarget(other._defaultTarget), _coinTarget(other._coinTarget), _poolRoot(other._poolRoot),
      _flyTemplate(other._flyTemplate), flySeconds(other.flySeconds), RewardCollected(other.RewardCollected),
      RefreshCoinsCounter(other.RefreshCoinsCounter) {}

// Every reference copied by the constructor needs its line here; one left out would go on driving
// the source's objects.
void ChallengesRewardView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _canvas.Reset(map.Remap(_canvas.Get()));
    _locker.Reset(map.Remap(_locker.Get()));
    _slots.Reset(map.Remap(_slots.Get()));
    _grid.Reset(map.Remap(_grid.Get()));
    _defaultTarget.Reset(map.Remap(_defaultTarget.Get()));
    _coinTarget.Reset(map.Remap(_coinTarget.Get()));
    _poolRoot.Reset(map.Remap(_poolRoot.Get()));
    _flyTemplate.Reset(map.Remap(_flyTemplate.Get()));
}

void ChallengesRewardView::Awake() {
    InitSkusPool(ChallengesRewardTimings::PoolSize);
}

// Adds to whatever is already idle, so a second call enlarges the pool instead of rebuilding it.
void ChallengesRewardView::InitSkusPool(std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        ChallengesFlyItem* flyTemplate = _flyTemplate.Get();
        Engine::GameObject* root = _poolRoot.Get();
        if (flyTemplate == nullptr || root == nullptr) {
            return;
        }
        ChallengesFlyItem* item = Engine::GameObject::Instantiate(*flyTemplate, root);
        item->GetGameObject()->SetActive(false);
        available_.emplace_back(item);
    }
}

// Takes the item returned last and passes over entries whose object is gone. A newly made item is
// not in available_ until its shrink ends: with 3 idle and a bundle of 5, 2 more are made and 5
// are idle afterwards. Null means the template or the pool root is absent.
ChallengesFlyItem* ChallengesRewardView::GetPoolObject() {
    while (!available_.empty()) {
        ChallengesFlyItem* item = available_.back().Get();
        available_.pop_back();
        if (item != nullptr) {
            return item;
        }
    }
    ChallengesFlyItem* flyTemplate = _flyTemplate.Get();
    Engine::GameObject* root = _poolRoot.Get();
    if (flyTemplate == nullptr || root == nullptr) {
        return nullptr;
    }
    ChallengesFlyItem* item = Engine::GameObject::Instantiate(*flyTemplate, root);
    item->GetGameObject()->SetActive(false);
    return item;
}

bool ChallengesRewardView::IsLocked() const {
    const Engine::GameObject* locker = _locker.Get();
    return locker != nullptr && locker->ActiveSelf();
}

// The delay counts from clock_, which inside a scheduled step is that step's own moment. The work
// runs from Update, so even a zero delay does not run within this call.
void ChallengesRewardView::At(float delay, std::function<void()> run) {
    scheduled_.push_back({clock_ + delay, std::move(run)});
}

// Gives either no slots or at least `count`, so the caller can index by item number. Two children
// and four items give child 0, then child 1 three times.
std::vector<Engine::Transform*> ChallengesRewardView::TakeSlots(std::int32_t count) {
    std::vector<Engine::Transform*> slots;
    if (DynamicGridLayout* grid = _grid.Get()) {
        grid->ResetGrids();
        for (Engine::UI::RectTransform* slot : grid->GetBundlePositions(count)) {
            slots.push_back(slot->GetGameObject()->GetTransform());
        }
    } else if (Engine::GameObject* parent = _slots.Get()) {
        Engine::Transform* row = parent->GetTransform();
        for (std::size_t i = 0; i < row->ChildCount() && static_cast<std::int32_t>(slots.size()) < count; ++i) {
            slots.push_back(row->GetChild(i));
        }
        if (slots.empty()) {
            slots.push_back(row);
        }
    }
    // The items past the slots share the last one.
    while (!slots.empty() && static_cast<std::int32_t>(slots.size()) < count) {
        slots.push_back(slots.back());
    }
    return slots;
}

float ChallengesRewardView::FlightSeconds(const ChallengesFlyItem* item) const {
    const Effects::MoveByArcEffect* fx = item != nullptr ? item->FX.Get() : nullptr;
    return fx != nullptr ? fx->duration : flySeconds;
}

// One fade runs at a time. Starting another overwrites the fade fields and goes on from the alpha
// the canvas has at that moment, so a fade-out that interrupts a fade-in does not jump.
void ChallengesRewardView::Fade(float to, float delay) {
    Engine::UI::CanvasGroup* canvas = _canvas.Get();
    if (canvas == nullptr) {
        return;
    }
    const auto start = [this, to] {
        if (Engine::UI::CanvasGroup* group = _canvas.Get()) {
            fadeFrom_ = group->Alpha();
            fadeTo_ = to;
            fadeStart_ = clock_;
        }
    };
    if (delay <= 0) {
        start();
    } else {
        At(delay, start);
    }
}

void ChallengesRewardView::CollectRewardAnimation(std::int32_t id, const SkuBundle& bundle, bool withCallback) {
    Fade(1, 0);
    if (Engine::GameObject* locker = _locker.Get()) {
        locker->SetActive(true);
    }
    const std::int32_t items = bundle.Count();
    const std::vector<Engine::Transform*> slots = TakeSlots(items);
    for (std::int32_t i = 0; i < items; ++i) {
        SkuIn(bundle.ElementAt(i), slots.empty() ? nullptr : slots[static_cast<std::size_t>(i)],
              ChallengesRewardTimings::ShowDelay(i));
    }
    // Works from used_ and not from the bundle, since SkuIn adds nothing there when no fly item
    // could be had.
    At(ChallengesRewardTimings::FlyStart(items), [this, id, withCallback] {
        const std::vector<Engine::ObjectPtr<ChallengesFlyItem>> flying = used_;
        for (std::size_t i = 0; i < flying.size(); ++i) {
            SkuOut(flying[i].Get(), ChallengesRewardTimings::FlyDelay(static_cast<std::int32_t>(i)));
        }
        const float effect = FlightSeconds(flying.empty() ? nullptr : flying.front().Get());
        const float wait = ChallengesRewardTimings::FadeWait(static_cast<std::int32_t>(flying.size()),
                                                             static_cast<std::int32_t>(available_.size()), effect);
        // Both delays count from the planned start of the flights, because Update sets clock_ to
        // this step's moment while it runs.
        Fade(0, ChallengesRewardTimings::FadeStart(wait));
        At(wait, [this, id, withCallback] {
            if (Engine::GameObject* locker = _locker.Get()) {
                locker->SetActive(false);
            }
            // Cleared before the callback, so that a handler which starts the next collection at
            // once does not lose the items it has just added.
            used_.clear();
            if (withCallback && RewardCollected) {
                RewardCollected(id);
            }
        });
    });
}

// Prepares one item while it is still inactive, then queues its growth. Items enter used_ in
// bundle order, which is also the order of the flights.
void ChallengesRewardView::SkuIn(SkuItem skuItem, Engine::Transform* slot, float showDelay) {
    ChallengesFlyItem* item = GetPoolObject();
    if (item == nullptr) {
        return;
    }
    used_.emplace_back(item);
    item->SkuItemData = skuItem;
    if (Engine::UI::TextLabel* text = item->_amountText.Get()) {
        text->SetText(std::to_string(skuItem.Amount));
    }
    Engine::GameObject* go = item->GetGameObject();
    if (slot != nullptr) {
        go->GetTransform()->SetParent(slot, false);
        slot->GetGameObject()->SetActive(true);
    }
    if (auto* rect = go->GetComponent<Engine::UI::RectTransform>()) {
        rect->SetAnchoredPosition({0, 0});
    }
    // Zero scale before activation keeps the item unseen until its delay is over. The motion then
    // grows it, to 0.5 after 0.165 of the 0.33 s.
    go->GetTransform()->SetLocalScale({0, 0, 0});
    go->SetActive(true);
    motions_.push_back({Engine::ObjectPtr<ChallengesFlyItem>(item),
                        clock_ + showDelay,
                        ScaleShowSeconds,
                        {},
                        {},
                        Motion::Kind::Show,
                        nullptr});
}

// Uses the arc when there are both an effect and a target, otherwise a straight motion. Landed has
// to follow either way, as the coin count and the return to the pool depend on it.
void ChallengesRewardView::SkuOut(ChallengesFlyItem* item, float delay) {
    if (item == nullptr) {
        return;
    }
    const bool coins = item->SkuItemData.Sku == static_cast<std::uint16_t>(SkuId::Coins);
    Engine::GameObject* target = coins ? _coinTarget.Get() : _defaultTarget.Get();
    Engine::Transform* moved = item->GetGameObject()->GetTransform();
    Engine::ObjectPtr<ChallengesFlyItem> held(item);
    if (Effects::MoveByArcEffect* fx = item->FX.Get(); fx != nullptr && target != nullptr) {
        // The arc starts at the item's slot and bends above the middle of the way.
        Engine::Transform* slot = moved->Parent() != nullptr ? moved->Parent() : moved;
        const Engine::Vector3 from = slot->Position();
        const Engine::Vector3 to = target->GetTransform()->Position();
        fx->SetAnimatedTransform(moved);
        fx->SetStartAnchor(slot);
        fx->SetTarget(target->GetTransform());
        // From x 0, y 100 to x 200, y 400 the middle is x 100, y 550: half way across and 150
        // above the higher end.
        fx->SetMiddle({(from.x + to.x) / 2, std::max(from.y, to.y) + ArcRise, 0});
        fx->SetDelay(delay);
        // The effect, not the view, holds this action, so the view is looked up again through an
        // ObjectPtr when the flight ends.
        Engine::ObjectPtr<ChallengesRewardView> self(this);
        fx->SetOnCompleteAction([self, held] {
            ChallengesRewardView* view = self.Get();
            if (ChallengesFlyItem* landed = held.Get(); view != nullptr && landed != nullptr) {
                view->Landed(landed);
            }
        });
        fx->Play();
        return;
    }
    const Engine::Vector3 from = moved->Position();
    // Without a target the item stays where it is for flySeconds and still lands, so it gets back
    // to the pool.
    const Engine::Vector3 to = target != nullptr ? target->GetTransform()->Position() : from;
    motions_.push_back({held, clock_ + delay, flySeconds, from, to, Motion::Kind::Fly, [this, held] {
                            if (ChallengesFlyItem* landed = held.Get()) {
                                Landed(landed);
                            }
                        }});
}

// The item must not be null; both callers check it. The counter hears of each coin item
// separately, before the shrink begins.
void ChallengesRewardView::Landed(ChallengesFlyItem* item) {
    if (item->SkuItemData.Sku == static_cast<std::uint16_t>(SkuId::Coins) && RefreshCoinsCounter) {
        RefreshCoinsCounter(item->Amount());
    }
    Engine::ObjectPtr<ChallengesFlyItem> held(item);
    motions_.push_back({held, clock_, ScaleHideSeconds, {}, {}, Motion::Kind::Hide, [this, held] {
                            ChallengesFlyItem* done = held.Get();
                            if (done == nullptr) {
                                return;
                            }
                            done->GetGameObject()->SetActive(false);
                            // SkuIn moved the item below a slot, so it goes back under the root.
                            // It becomes available after shrinking, so it is not reused while
                            // still visible.
                            if (Engine::GameObject* root = _poolRoot.Get()) {
                                done->GetGameObject()->GetTransform()->SetParent(root->GetTransform(), false);
                            }
                            available_.push_back(held);
                        }});
}

// The clock moves first, so everything below judges the frame by the same time. Finished callbacks
// and due steps are gathered and run after the walk, because they may add to the list being walked
// and invalidate its iterators.
void ChallengesRewardView::Update() {
    clock_ += Engine::Time::DeltaTime();
    if (Engine::UI::CanvasGroup* canvas = _canvas.Get(); canvas != nullptr && fadeStart_ >= 0) {
        const float t = std::clamp((clock_ - fadeStart_) / CanvasFadeSeconds, 0.0f, 1.0f);
        canvas->SetAlpha(fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
        if (t >= 1) {
            fadeStart_ = -1;
        }
    }
    // Motions first: a flight that ends this frame lands before what is scheduled for the same moment.
    std::vector<std::function<void()>> finished;
    for (auto it = motions_.begin(); it != motions_.end();) {
        ChallengesFlyItem* item = it->item.Get();
        // The item is gone: its motion is dropped and its callback is not called.
        if (item == nullptr) {
            it = motions_.erase(it);
            continue;
        }
        if (clock_ < it->start) {
            ++it;
            continue;
        }
        // Clamped, so a late frame ends exactly on the final state. Hiding for 0.18 of 0.24 s
        // gives t 0.75 and a scale of 0.25.
        const float t = it->seconds > 0 ? std::clamp((clock_ - it->start) / it->seconds, 0.0f, 1.0f) : 1.0f;
        Engine::Transform* transform = item->GetGameObject()->GetTransform();
        switch (it->kind) {
        case Motion::Kind::Show:
            transform->SetLocalScale({t, t, t});
            break;
        case Motion::Kind::Hide:
            transform->SetLocalScale({1 - t, 1 - t, 1 - t});
            break;
        case Motion::Kind::Fly:
            transform->SetPosition(it->from + (it->to - it->from) * t);
            break;
        }
        if (t >= 1) {
            if (it->done) {
                finished.push_back(std::move(it->done));
            }
            it = motions_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& done : finished) {
        done();
    }
    std::vector<Scheduled> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        // The small tolerance absorbs float rounding: a step due at 2.00005 runs at clock 2.
        if (it->at <= clock_ + 1e-4f) {
            due.push_back(std::move(*it));
            it = scheduled_.erase(it);
        } else {
            ++it;
        }
    }
    // A step runs at its own moment, so that what it starts counts from there and not from the frame that found it.
    const float now = clock_;
    // A step due at 2.00 but found at 2.03 that schedules something 0.5 s on gets 2.50, not 2.53.
    // What it schedules waits for the next Update, as `due` is already taken.
    for (auto& step : due) {
        clock_ = step.at;
        step.run();
    }
    clock_ = now;
}

void ChallengesRewardView::Register(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    loader.RegisterComponent("ChallengesFlyItem",
                             [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
                                 auto* item = go.AddComponent<ChallengesFlyItem>();
                                 PopupLayouts::Reference(go, c, "_amountText", later, item->_amountText);
                                 PopupLayouts::Reference(go, c, "FX", later, item->FX);
                             });
    loader.RegisterComponent("ChallengesRewardView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                        const PopupLayouts::Later& later) {
        auto* view = go.AddComponent<ChallengesRewardView>();
        PopupLayouts::Reference(go, c, "_canvas", later, view->_canvas);
        PopupLayouts::Reference(go, c, "_grid", later, view->_grid);
        PopupLayouts::Reference(go, c, "_flyTemplate", later, view->_flyTemplate);
        Engine::ObjectPtr<ChallengesRewardView> held(view);
        // One helper serves the five plain object fields through a pointer to member. The inner
        // callback captures by value because it may run after this function has returned.
        const auto object = [&](const char* key, Engine::ObjectPtr<Engine::GameObject> ChallengesRewardView::*field) {
            PopupLayouts::Object(go, c, key, later, [held, field](Engine::GameObject& found) {
                if (ChallengesRewardView* owner = held.Get()) {
                    (owner->*field).Reset(&found);
                }
            });
        };
        object("_locker", &ChallengesRewardView::_locker);
        object("_slots", &ChallengesRewardView::_slots);
        object("_defaultTarget", &ChallengesRewardView::_defaultTarget);
        object("_coinTarget", &ChallengesRewardView::_coinTarget);
        object("_poolRoot", &ChallengesRewardView::_poolRoot);
        view->flySeconds = c.value("flySeconds", view->flySeconds);
    });
}

} // namespace Corvella::Tillora
