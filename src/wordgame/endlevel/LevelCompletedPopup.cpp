#include "wordgame/endlevel/LevelCompletedPopup.h"

#include "wordgame/endlevel/LevelRewardPresentation.h"

#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "player/skus/SkuId.h"
#include "rewards/NonBlockingRewardStandInPopup.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

LevelCompletedPopup::LevelCompletedPopup(const LevelCompletedPopup& other)
    : GenericPopup(other), _rewardsRoot(other._rewardsRoot), _shovelCounter(other._shovelCounter),
      _wordDefinitionPanel(other._wordDefinitionPanel), _wordDefinitionTitleText(other._wordDefinitionTitleText),
      _wordDefinitionText(other._wordDefinitionText), _nextLevelButton(other._nextLevelButton),
      _nextLevelText(other._nextLevelText), _backButton(other._backButton), _hardBadge(other._hardBadge),
      _toughBadge(other._toughBadge), services_(other.services_) {}

std::optional<std::pair<std::int32_t, std::int32_t>> LevelCompletedPopup::NextLevelSteps(std::int32_t lastLevelWon,
                                                                                         std::int32_t minLevelToShow) {
    const std::int32_t next = lastLevelWon + 1;
    if (next <= minLevelToShow) {
        return std::nullopt;
    }
    return std::make_pair(next - 1, next);
}

void LevelCompletedPopup::Awake() {
    GenericPopup::Awake();
    Engine::ObjectPtr<LevelCompletedPopup> self(this);
    if (Engine::UI::Button* button = _nextLevelButton.Get()) {
        nextClick_ = button->OnClick().Subscribe([self] {
            if (LevelCompletedPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
                popup->OnNextLevelClicked();
            }
        });
    }
    if (Engine::UI::Button* button = _backButton.Get()) {
        homeClick_ = button->OnClick().Subscribe([self] {
            if (LevelCompletedPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
                popup->OnHomeButtonClicked();
            }
        });
    }
}

void LevelCompletedPopup::OnDestroy() {
    nextClick_.Dispose();
    homeClick_.Dispose();
    GenericPopup::OnDestroy();
}

void LevelCompletedPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _rewardsRoot.Reset(map.Remap(_rewardsRoot.Get()));
    _shovelCounter.Reset(map.Remap(_shovelCounter.Get()));
    _wordDefinitionPanel.Reset(map.Remap(_wordDefinitionPanel.Get()));
    _wordDefinitionTitleText.Reset(map.Remap(_wordDefinitionTitleText.Get()));
    _wordDefinitionText.Reset(map.Remap(_wordDefinitionText.Get()));
    _nextLevelButton.Reset(map.Remap(_nextLevelButton.Get()));
    _nextLevelText.Reset(map.Remap(_nextLevelText.Get()));
    _backButton.Reset(map.Remap(_backButton.Get()));
    _hardBadge.Reset(map.Remap(_hardBadge.Get()));
    _toughBadge.Reset(map.Remap(_toughBadge.Get()));
}

void LevelCompletedPopup::OnShowing(std::shared_ptr<LevelCompletedPopupInData> inData,
                                    std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    StopAllCoroutines();
    ClearRewards();
    const WordGameResult result = inData ? inData->LevelResult : WordGameResult{};
    if (inData && inData->ShowLevelReward) {
        ShowRewards(result);
    }
    if (Engine::UI::TextLabel* counter = _shovelCounter.Get()) {
        const std::int64_t shovels = services_ && services_().ShovelBalance ? services_().ShovelBalance() : 0;
        counter->SetText("Shovels " + std::to_string(shovels));
    }
    ShowDefinition(result);
    const LevelCompletedPopupServices services = services_ ? services_() : LevelCompletedPopupServices{};
    mrecHidden_ = false;
    mrecVisible_ = services.ShowMRec && services.ShowMRec();
    const float delay = mrecVisible_ && services.PlayDelay ? services.PlayDelay() : 0.0f;
    if (!(delay > 0.0f)) {
        ShowNextLevelButton();
        return;
    }
    if (Engine::UI::Button* button = _nextLevelButton.Get()) {
        button->GetGameObject()->SetActive(false);
    }
    Engine::ObjectPtr<LevelCompletedPopup> self(this);
    StartCoroutine([self, delay]() -> Engine::Routine {
        Engine::WaitForSecondsRealtime wait(delay);
        co_await wait;
        if (LevelCompletedPopup* popup = self.Get()) {
            popup->ShowNextLevelButton();
        }
    });
}

void LevelCompletedPopup::UpdateEverySecond() {
    if (!mrecVisible_) {
        return;
    }
    const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    const Popups::APopup* active = manager != nullptr ? manager->ActivePopup() : nullptr;
    const bool covered =
        active != nullptr && active != this && active->ID() != Popups::PopupID::non_blocking_reward_popup;
    const LevelCompletedPopupServices services = services_ ? services_() : LevelCompletedPopupServices{};
    if (covered && !mrecHidden_) {
        mrecHidden_ = true;
        if (services.HideMRecIfVisible) {
            services.HideMRecIfVisible();
        }
    } else if (!covered && mrecHidden_) {
        mrecHidden_ = false;
        if (services.ShowMRecAgain) {
            services.ShowMRecAgain();
        }
    }
}

void LevelCompletedPopup::OnHiding() {
    const bool wasVisible = mrecVisible_;
    mrecVisible_ = false;
    mrecHidden_ = false;
    try {
        const LevelCompletedPopupServices services = services_ ? services_() : LevelCompletedPopupServices{};
        if (wasVisible && services.HideMRecIfVisible) {
            services.HideMRecIfVisible();
        }
    } catch (...) {
        // The popup hides whatever the ads do; the failure is passed on once it has.
        GenericPopup::OnHiding();
        throw;
    }
    GenericPopup::OnHiding();
}

void LevelCompletedPopup::ShowRewards(const WordGameResult& result) {
    Engine::GameObject* root = _rewardsRoot.Get();
    if (root == nullptr) {
        return;
    }
    const LevelCompletedPopupServices services = services_ ? services_() : LevelCompletedPopupServices{};
    const std::int64_t coins = services.CoinBalance ? services.CoinBalance() : result.orininalCoinsAmount;
    float y = 0.0f;
    for (const SkuItem& item : LevelRewardPresentation::BuildPresentedBundle(result, coins)) {
        Engine::GameObject* go = Engine::GameObject::Create("Reward", root);
        go->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y - 35.0f},
                                                                    {600.0f, 60.0f});
        auto* label = go->AddComponent<Engine::UI::TextLabel>();
        label->SetText(NonBlockingRewardStandInPopup::ItemText(item));
        label->SetFontSize(44);
        // In the popup's own text colour (a new label is white, unreadable on a light panel).
        if (const Engine::UI::TextLabel* counter = _shovelCounter.Get()) {
            label->SetColor(counter->GetColor());
        }
        rewards_.emplace_back(label);
        y -= 70.0f;
    }
}

void LevelCompletedPopup::ShowDefinition(const WordGameResult& result) {
    Engine::GameObject* panel = _wordDefinitionPanel.Get();
    const bool known = result.lastFoundWordDefinition && !result.lastFoundWordDefinition->empty();
    if (panel != nullptr) {
        panel->SetActive(known);
    }
    if (!known) {
        return;
    }
    if (Engine::UI::TextLabel* title = _wordDefinitionTitleText.Get()) {
        title->SetText(result.lastFoundWord.value_or(std::string()));
    }
    if (Engine::UI::TextLabel* text = _wordDefinitionText.Get()) {
        text->SetText(*result.lastFoundWordDefinition);
    }
}

void LevelCompletedPopup::ShowNextLevelButton() {
    Engine::UI::Button* button = _nextLevelButton.Get();
    if (button == nullptr) {
        return;
    }
    const LevelCompletedPopupServices services = services_ ? services_() : LevelCompletedPopupServices{};
    const std::int32_t lastWon = services.LastLevelWon ? services.LastLevelWon() : 0;
    const std::int32_t minLevel = services.MinLevelToShowNextLevel ? services.MinLevelToShowNextLevel() : 3;
    const auto steps = NextLevelSteps(lastWon, minLevel);
    button->GetGameObject()->SetActive(steps.has_value());
    Engine::UI::TextLabel* label = _nextLevelText.Get();
    if (!steps || label == nullptr) {
        return;
    }
    label->SetText("Level " + std::to_string(steps->first));
    ShowBadges(steps->first);
    Engine::ObjectPtr<LevelCompletedPopup> self(this);
    const std::int32_t next = steps->second;
    StartCoroutine([self, next]() -> Engine::Routine {
        Engine::WaitForSecondsRealtime wait(NextLevelLabelDelay);
        co_await wait;
        LevelCompletedPopup* popup = self.Get();
        if (popup == nullptr) {
            co_return;
        }
        if (Engine::UI::TextLabel* shown = popup->_nextLevelText.Get()) {
            shown->SetText("Level " + std::to_string(next));
        }
        popup->ShowBadges(next);
    });
}

void LevelCompletedPopup::ShowBadges(std::int32_t level) {
    const LevelCompletedPopupServices services = services_ ? services_() : LevelCompletedPopupServices{};
    if (!services.LevelDifficulty) {
        return;
    }
    Task<WordGameLevelDifficultyStates> difficulty;
    try {
        difficulty = services.LevelDifficulty(level);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
        return;
    }
    Forget(ShowBadgesAsync(Engine::ObjectPtr<LevelCompletedPopup>(this), std::move(difficulty)));
}

Task<> LevelCompletedPopup::ShowBadgesAsync(Engine::ObjectPtr<LevelCompletedPopup> self,
                                            Task<WordGameLevelDifficultyStates> difficulty) {
    WordGameLevelDifficultyStates state = WordGameLevelDifficultyStates::Normal;
    try {
        state = co_await difficulty;
    } catch (...) {
        Engine::Debug::LogError("The next level's difficulty could not be read.");
        Engine::Debug::LogException(std::current_exception());
        co_return;
    }
    if (LevelCompletedPopup* popup = self.Get()) {
        popup->ApplyDifficulty(state);
    }
}

void LevelCompletedPopup::ApplyDifficulty(WordGameLevelDifficultyStates difficulty) {
    bool hard = false;
    bool tough = false;
    switch (difficulty) {
    case WordGameLevelDifficultyStates::Normal:
        break;
    case WordGameLevelDifficultyStates::Hard:
        hard = true;
        break;
    case WordGameLevelDifficultyStates::Extreme:
        tough = true;
        break;
    default:
        return;
    }
    if (Engine::GameObject* badge = _hardBadge.Get()) {
        badge->SetActive(hard);
    }
    if (Engine::GameObject* badge = _toughBadge.Get()) {
        badge->SetActive(tough);
    }
}

void LevelCompletedPopup::ClearRewards() {
    for (auto& reward : rewards_) {
        if (Engine::UI::TextLabel* label = reward.Get()) {
            Engine::Object::DestroyImmediate(label->GetGameObject());
        }
    }
    rewards_.clear();
}

std::vector<std::string> LevelCompletedPopup::RewardTexts() const {
    std::vector<std::string> texts;
    for (const auto& reward : rewards_) {
        if (const Engine::UI::TextLabel* label = reward.Get()) {
            texts.push_back(label->Text());
        }
    }
    return texts;
}

void LevelCompletedPopup::OnNextLevelClicked() {
    const LevelCompletedPopupServices services = services_ ? services_() : LevelCompletedPopupServices{};
    if (!services.IsNextLevelLoaded || services.IsNextLevelLoaded()) {
        Close(PlayNextActionType::GotoNextLevel);
        return;
    }
    // The popup stays: the player can press again once the level has been downloaded.
    if (services.NextLevelNotLoaded) {
        services.NextLevelNotLoaded();
    }
}

void LevelCompletedPopup::OnHomeButtonClicked() {
    Close(PlayNextActionType::GotoLobby);
}

void LevelCompletedPopup::Close(PlayNextActionType next) {
    auto out = std::make_shared<LevelCompletedPopupOutData>();
    out->PlayNextAction = next;
    Hide(false, out, nullptr);
}

void LevelCompletedPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader,
                                         std::function<LevelCompletedPopupServices()> services) {
    Popups::PopupLayouts::Register<LevelCompletedPopup>(
        loader, "LevelCompletedPopup",
        [services](LevelCompletedPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const Popups::PopupLayouts::Later& later) {
            popup.services_ = services;
            Popups::PopupLayouts::Object(go, c, "_rewardsRoot", later,
                                         [&popup](Engine::GameObject& object) { popup._rewardsRoot.Reset(&object); });
            Popups::PopupLayouts::Object(go, c, "_wordDefinitionPanel", later, [&popup](Engine::GameObject& object) {
                popup._wordDefinitionPanel.Reset(&object);
            });
            Popups::PopupLayouts::Object(go, c, "_hardBadge", later,
                                         [&popup](Engine::GameObject& object) { popup._hardBadge.Reset(&object); });
            Popups::PopupLayouts::Object(go, c, "_toughBadge", later,
                                         [&popup](Engine::GameObject& object) { popup._toughBadge.Reset(&object); });
            Popups::PopupLayouts::Reference(go, c, "_shovelCounter", later, popup._shovelCounter);
            Popups::PopupLayouts::Reference(go, c, "_wordDefinitionTitleText", later, popup._wordDefinitionTitleText);
            Popups::PopupLayouts::Reference(go, c, "_wordDefinitionText", later, popup._wordDefinitionText);
            Popups::PopupLayouts::Reference(go, c, "_nextLevelButton", later, popup._nextLevelButton);
            Popups::PopupLayouts::Reference(go, c, "_nextLevelText", later, popup._nextLevelText);
            Popups::PopupLayouts::Reference(go, c, "_backButton", later, popup._backButton);
        });
}

} // namespace Corvella::Tillora
