#include "events/saga/screens/SagaMapView.h"

#include "framework/common/StringUtil.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "player/skus/SkuId.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Tillora {

namespace {

constexpr const char* SlotDot = " \xC2\xB7 ";

float EaseInOutQuad(float t) {
    return t < 0.5F ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0F) / 2;
}

Engine::UI::RectTransform* RectOf(Engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<Engine::UI::RectTransform>() : nullptr;
}

} // namespace

SagaMapView::SagaMapView(SagaMapParts parts) : parts_(std::move(parts)) {
    if (Engine::GameObject* slot = parts_.slotTemplate.Get()) {
        slot->SetActive(false);
    }
    if (Engine::GameObject* tutorial = parts_.tutorial.Get()) {
        tutorial->SetActive(false);
    }
    if (Engine::UI::RectTransform* indicator = parts_.indicator.Get()) {
        indicator->GetGameObject()->SetActive(false);
    }
    if (Engine::UI::Button* next = parts_.tutorialButton.Get()) {
        tutorialNext_ = next->OnClick().Subscribe([this] { PointTutorialSlot(); });
    }
}

SagaMapView::~SagaMapView() = default;

std::string SagaMapView::RewardLine(const SagaSlotReward& reward) {
    std::vector<SkuItem> items;
    for (const SkuItem item : reward.Reward) {
        items.push_back(item);
    }
    if (items.empty()) {
        return {};
    }
    // Two SKUs or more, or a picture of the bundle: its button.
    if (items.size() > 1 || !reward.ImageUrl.empty()) {
        return "bundle";
    }
    const auto sku = static_cast<SkuId>(items.front().Sku);
    const std::string amount = std::to_string(items.front().Amount);
    return (sku == SkuId::Coins ? "+" + amount : "x" + amount) + " " + std::string(GetName(sku));
}

std::string SagaMapView::SlotLine(std::int32_t level, SagaSlotState state,
                                  const std::optional<SagaSlotReward>& reward) {
    std::string line = "Level " + std::to_string(level);
    if (state == SagaSlotState::Completed) {
        return line + SlotDot + "done";
    }
    if (state == SagaSlotState::Current) {
        line += " (current)";
    }
    if (reward) {
        if (const std::string shown = RewardLine(*reward); !shown.empty()) {
            line += SlotDot + shown;
        }
    }
    return line;
}

std::string SagaMapView::TutorialOf(const Localization::ILocalizationProvider* localization) {
    const auto localized = [localization](const char* key, const char* fallback) {
        std::string text;
        if (localization == nullptr || !localization->TryGetString(key, text) || text.empty()) {
            return std::string(fallback);
        }
        return text;
    };
    const std::string vip = "<color=#d42b3c><size=150%><b>" + localized("saga.tuts.vip", "VIP") + "</b></size></color>";
    return StringUtil::Format(localized(TutorialKey, TutorialDefault), {vip, "\n"});
}

void SagaMapView::Init(std::int32_t levelsCount, std::int32_t lastCompleted, bool updateAnimation, RewardOf rewards) {
    rewards_ = std::move(rewards);
    std::vector<SagaMapPoint> pattern;
    float patternHeight = 0;
    if (Engine::UI::RectTransform* container = parts_.pattern.Get()) {
        patternHeight = container->GetRect().height;
        Engine::Transform* transform = container->GetGameObject()->GetTransform();
        for (std::size_t i = 0; i < transform->ChildCount(); ++i) {
            if (Engine::UI::RectTransform* point = RectOf(transform->GetChild(i)->GetGameObject())) {
                pattern.push_back({point->AnchoredPosition().x, point->AnchoredPosition().y});
            }
        }
        container->GetGameObject()->SetActive(false);
    }
    const float viewportHeight = parts_.viewport ? parts_.viewport->GetRect().height : 0;
    modelReady_.Dispose();
    model_.emplace(std::move(pattern), patternHeight, viewportHeight);
    modelReady_ = model_->Initialized().Subscribe([this] { initialized_.Raise(); });
    model_->Init(levelsCount, lastCompleted, updateAnimation);
    if (Engine::UI::RectTransform* content = parts_.content.Get()) {
        content->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, model_->ContentHeight());
    }
    interactive_ = false;
    EndTutorial();
    if (Engine::GameObject* blocker = parts_.inputBlocker.Get()) {
        blocker->SetActive(true);
    }
    MakeSlotViews();
    scroll_.reset();
    SetContentPosition(0);
    const SagaOpeningScroll opening = model_->PlanOpeningScroll();
    if (opening.JumpTo) {
        SetContentPosition(model_->PositionOfSlot(*opening.JumpTo));
    }
    switch (opening.AnimateTo) {
    case SagaMapScrollTarget::Top:
        ScrollTo(model_->PositionOfTop(), 1.0F, 0.1F);
        break;
    case SagaMapScrollTarget::Bottom:
        ScrollTo(model_->PositionOfBottom(), 1.0F, 0.1F);
        break;
    case SagaMapScrollTarget::Slot:
        ScrollTo(model_->PositionOfSlot(opening.Slot), 1.0F, 0);
        break;
    case SagaMapScrollTarget::None:
        break;
    }
    sinceInit_ = 0;
    waiting_ = true;
    renderedAt_ = -1e9F;
    Render();
}

void SagaMapView::MakeSlotViews() {
    Engine::GameObject* original = parts_.slotTemplate.Get();
    Engine::GameObject* content = parts_.content ? parts_.content->GetGameObject() : nullptr;
    if (original == nullptr || content == nullptr) {
        return;
    }
    // The views of an earlier opening are taken again; only a larger pool makes more.
    while (slots_.size() < model_->Pool().size()) {
        Engine::GameObject* slot = Engine::GameObject::Instantiate(*original, content);
        const std::size_t index = slots_.size();
        slots_.emplace_back(slot);
        if (auto* button = slot->GetComponent<Engine::UI::Button>()) {
            clicks_.push_back(button->OnClick().Subscribe([this, index] { OnSlotClicked(index); }));
        }
    }
}

float SagaMapView::ClampPosition(float position) const {
    const float viewport = parts_.viewport ? parts_.viewport->GetRect().height : 0;
    const float lowest = std::min(0.0F, viewport - (model_ ? model_->ContentHeight() : 0));
    return std::clamp(position, lowest, 0.0F);
}

float SagaMapView::ContentPosition() const {
    return parts_.content ? parts_.content->AnchoredPosition().y : 0;
}

void SagaMapView::SetContentPosition(float position) {
    if (Engine::UI::RectTransform* content = parts_.content.Get()) {
        content->SetAnchoredPosition({content->AnchoredPosition().x, ClampPosition(position)});
    }
}

void SagaMapView::ScrollTo(float position, float duration, float delay) {
    if (duration <= 0 && delay <= 0) {
        scroll_.reset();
        SetContentPosition(position);
        return;
    }
    scroll_ = Scroll{ContentPosition(), ClampPosition(position), duration, delay, 0};
}

void SagaMapView::Advance(float seconds) {
    if (!model_) {
        return;
    }
    if (scroll_) {
        scroll_->Elapsed += seconds;
        const float t = scroll_->Duration > 0
                            ? std::clamp((scroll_->Elapsed - scroll_->Delay) / scroll_->Duration, 0.0F, 1.0F)
                            : 1.0F;
        if (scroll_->Elapsed >= scroll_->Delay) {
            SetContentPosition(scroll_->From + (scroll_->To - scroll_->From) * EaseInOutQuad(t));
        }
        if (t >= 1.0F && scroll_->Elapsed >= scroll_->Delay) {
            scroll_.reset();
        }
    }
    if (waiting_) {
        sinceInit_ += seconds;
        if (model_->UpdateAnimation() && sinceInit_ >= AdvanceDelay) {
            waiting_ = false;
            const std::int32_t next = model_->LastCompleted() + 1;
            model_->AdvanceToNextLevel();
            if (next > 10 && next < model_->LevelsCount() - 10) {
                ScrollTo(model_->PositionOfSlot(next), 0.3F, 0);
            }
            renderedAt_ = -1e9F;
        } else if (!model_->UpdateAnimation() && sinceInit_ >= OpenDelay) {
            waiting_ = false;
            model_->FinishWithoutUpdate();
        }
        if (!waiting_) {
            if (Engine::GameObject* blocker = parts_.inputBlocker.Get()) {
                blocker->SetActive(false);
            }
        }
    }
    Render();
}

void SagaMapView::Render() {
    const float position = ContentPosition();
    const bool moved = position != renderedAt_;
    if (moved) {
        model_->Refresh(position);
    }
    renderedAt_ = position;
    const auto& pool = model_->Pool();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Engine::GameObject* slot = slots_[i].Get();
        if (slot == nullptr) {
            continue;
        }
        const std::int32_t level = i < pool.size() ? pool[i].Level : -1;
        slot->SetActive(level >= 0);
        if (level < 0) {
            continue;
        }
        const SagaSlotState state = model_->StateOf(level);
        if (Engine::UI::RectTransform* rect = RectOf(slot)) {
            const SagaMapPoint& point = model_->Position(level);
            rect->SetAnchoredPosition({point.X, point.Y});
        }
        const std::optional<SagaSlotReward> reward =
            level >= model_->LastCompleted() && rewards_ ? rewards_(level + 1) : std::nullopt;
        if (auto* label = slot->GetComponentInChildren<Engine::UI::TextLabel>(true)) {
            label->SetText(SlotLine(level + 1, state, reward));
        }
        if (auto* button = slot->GetComponent<Engine::UI::Button>()) {
            button->SetInteractable(state != SagaSlotState::Completed && interactive_ && !model_->InputBlocked() &&
                                    SlotAnswers(level));
        }
    }
    if (moved) {
        // Drawn (and read) in level order, the marker above them.
        std::vector<std::pair<std::int32_t, Engine::GameObject*>> shown;
        for (std::size_t i = 0; i < slots_.size() && i < pool.size(); ++i) {
            if (Engine::GameObject* slot = slots_[i].Get(); slot != nullptr && pool[i].Level >= 0) {
                shown.emplace_back(pool[i].Level, slot);
            }
        }
        std::sort(shown.begin(), shown.end(),
                  [](const auto& left, const auto& right) { return left.first < right.first; });
        for (const auto& [level, slot] : shown) {
            slot->GetTransform()->SetAsLastSibling();
        }
        if (Engine::UI::RectTransform* avatar = parts_.avatar.Get()) {
            avatar->SetAsLastSibling();
        }
        if (Engine::UI::RectTransform* indicator = parts_.indicator.Get()) {
            indicator->SetAsLastSibling();
        }
    }
    if (Engine::UI::RectTransform* avatar = parts_.avatar.Get()) {
        const std::int32_t current = std::clamp(model_->LastCompleted(), 0, std::max(0, model_->LevelsCount() - 1));
        if (model_->LevelsCount() > 0) {
            const SagaMapPoint& point = model_->Position(current);
            avatar->SetAnchoredPosition({point.X + 150, point.Y});
        }
    }
}

void SagaMapView::SetInteractive(bool interactive) {
    interactive_ = interactive;
    if (model_) {
        Render();
    }
}

void SagaMapView::ShowTutorial(std::int32_t slot) {
    tutorialSlot_ = slot;
    tutorialPointed_ = false;
    if (Engine::GameObject* tutorial = parts_.tutorial.Get()) {
        tutorial->SetActive(true);
    }
    if (model_) {
        Render();
    }
}

void SagaMapView::PointTutorialSlot() {
    if (tutorialSlot_ < 0 || tutorialPointed_) {
        return;
    }
    tutorialPointed_ = true;
    if (Engine::GameObject* tutorial = parts_.tutorial.Get()) {
        tutorial->SetActive(false);
    }
    Engine::UI::RectTransform* indicator = parts_.indicator.Get();
    if (indicator != nullptr && model_ && tutorialSlot_ < model_->LevelsCount()) {
        const SagaMapPoint& point = model_->Position(tutorialSlot_);
        indicator->SetAnchoredPosition({point.X, point.Y + 110});
        indicator->GetGameObject()->SetActive(true);
        indicator->SetAsLastSibling();
    }
    if (model_) {
        Render();
    }
}

void SagaMapView::EndTutorial() {
    tutorialSlot_ = -1;
    tutorialPointed_ = false;
    if (Engine::GameObject* tutorial = parts_.tutorial.Get()) {
        tutorial->SetActive(false);
    }
    if (Engine::UI::RectTransform* indicator = parts_.indicator.Get()) {
        indicator->GetGameObject()->SetActive(false);
    }
}

void SagaMapView::OnSlotClicked(std::size_t slot) {
    if (!model_ || model_->InputBlocked() || slot >= model_->Pool().size()) {
        return;
    }
    const std::int32_t level = model_->Pool()[slot].Level;
    if (level < 0 || !SlotAnswers(level)) {
        return;
    }
    const bool tutorial = tutorialSlot_ >= 0;
    levelSlotClick_.Raise(level + 1);
    if (tutorial) {
        EndTutorial();
    }
}

} // namespace Corvella::Tillora
