#include "challenges/center/views/ChallengesRewardView.h"

#include "challenges/center/views/ChallengesRewardTimings.h"

#include "platform/engine/Time.h"

#include <algorithm>
#include <string>

namespace Corvella::Tillora {

namespace {

constexpr float CanvasFadeSeconds = ChallengesRewardTimings::CanvasFadeSeconds;

} // namespace

ChallengesFlyItem::ChallengesFlyItem(const ChallengesFlyItem& other)
    : Behaviour(other), _amountText(other._amountText), SkuItemData(other.SkuItemData) {}

void ChallengesFlyItem::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _amountText.Reset(map.Remap(_amountText.Get()));
}

void ChallengesRewardView::Awake() {
    InitSkusPool(ChallengesRewardTimings::PoolSize);
}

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

void ChallengesRewardView::At(float delay, std::function<void()> run) {
    scheduled_.push_back({clock_ + delay, std::move(run)});
}

Engine::GameObject* ChallengesRewardView::Slot(std::int32_t index) const {
    Engine::GameObject* slots = _slots.Get();
    if (slots == nullptr) {
        return nullptr;
    }
    Engine::Transform* parent = slots->GetTransform();
    const std::int32_t count = static_cast<std::int32_t>(parent->ChildCount());
    if (count == 0) {
        return slots;
    }
    return parent->GetChild(std::min(index, count - 1))->GetGameObject();
}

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
    for (std::int32_t i = 0; i < items; ++i) {
        SkuIn(bundle.ElementAt(i), Slot(i), ChallengesRewardTimings::ShowDelay(i));
    }
    At(ChallengesRewardTimings::FlyStart(items), [this, id, withCallback] {
        const std::vector<Engine::ObjectPtr<ChallengesFlyItem>> flying = used_;
        for (std::size_t i = 0; i < flying.size(); ++i) {
            SkuOut(flying[i].Get(), ChallengesRewardTimings::FlyDelay(static_cast<std::int32_t>(i)));
        }
        const float wait = ChallengesRewardTimings::FadeWait(static_cast<std::int32_t>(flying.size()),
                                                             static_cast<std::int32_t>(available_.size()), flySeconds);
        Fade(0, ChallengesRewardTimings::FadeStart(wait));
        At(wait, [this, id, withCallback] {
            if (Engine::GameObject* locker = _locker.Get()) {
                locker->SetActive(false);
            }
            used_.clear();
            if (withCallback && RewardCollected) {
                RewardCollected(id);
            }
        });
    });
}

void ChallengesRewardView::SkuIn(SkuItem skuItem, Engine::GameObject* slot, float showDelay) {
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
        go->GetTransform()->SetParent(slot->GetTransform(), false);
        slot->SetActive(true);
    }
    if (auto* rect = go->GetComponent<Engine::UI::RectTransform>()) {
        rect->SetAnchoredPosition({0, 0});
    }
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

void ChallengesRewardView::SkuOut(ChallengesFlyItem* item, float delay) {
    if (item == nullptr) {
        return;
    }
    const bool coins = item->SkuItemData.Sku == static_cast<std::uint16_t>(SkuId::Coins);
    Engine::GameObject* target = coins ? _coinTarget.Get() : _defaultTarget.Get();
    const Engine::Vector3 from = item->GetGameObject()->GetTransform()->Position();
    const Engine::Vector3 to = target != nullptr ? target->GetTransform()->Position() : from;
    Engine::ObjectPtr<ChallengesFlyItem> held(item);
    motions_.push_back({held, clock_ + delay, flySeconds, from, to, Motion::Kind::Fly, [this, held] {
                            if (ChallengesFlyItem* landed = held.Get()) {
                                Landed(landed);
                            }
                        }});
}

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
                            if (Engine::GameObject* root = _poolRoot.Get()) {
                                done->GetGameObject()->GetTransform()->SetParent(root->GetTransform(), false);
                            }
                            available_.push_back(held);
                        }});
}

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
        if (item == nullptr) {
            it = motions_.erase(it);
            continue;
        }
        if (clock_ < it->start) {
            ++it;
            continue;
        }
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
        if (it->at <= clock_ + 1e-4f) {
            due.push_back(std::move(*it));
            it = scheduled_.erase(it);
        } else {
            ++it;
        }
    }
    // A step runs at its own moment, so that what it starts counts from there and not from the frame that found it.
    const float now = clock_;
    for (auto& step : due) {
        clock_ = step.at;
        step.run();
    }
    clock_ = now;
}

} // namespace Corvella::Tillora
