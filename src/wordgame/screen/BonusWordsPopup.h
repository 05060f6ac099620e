#pragma once

// The bonus-words popup ("bonus_words_popup") the button opens during a level: one row per collected word,
// the current bar's progress ("{value}/{max}", the slider at least at 0.06, the fill only above 0) and its
// prize (one item shown by itself, several behind a button that opens the prize list). A full bar collects by
// itself 1 s after the popup opened, and the close button collects it too: the reward goes into the
// inventory, the coin counters are told, and the popup closes with the reward, after which its action plays
// the reward (the beetle booster for a reward of Beetles only, the reward popup otherwise) and opens the popup
// again for the next bar.
//
// Main thread only.

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/GenericPopup.h"
#include "wordgame/screen/BonusWordsScreenServices.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

class BonusWordsPopupOutData : public Popups::IPopupData {
public:
    BonusWordsPopupOutData(std::shared_ptr<const SkuBundle> reward, FunnelPtr funnel)
        : Reward(std::move(reward)), Funnel(std::move(funnel)) {}

    std::shared_ptr<const SkuBundle> Reward;
    FunnelPtr Funnel;
};

// One row of the popup.
class BonusWordItemView : public Engine::Behaviour {
public:
    BonusWordItemView() = default;
    BonusWordItemView(const BonusWordItemView& other) : Behaviour(other), _wordText(other._wordText) {}

    Engine::ObjectPtr<Engine::UI::TextLabel> _wordText;

    void SetWordText(const std::string& word);

protected:
    void OnCloned(const Engine::CloneMap& map) override { _wordText.Reset(map.Remap(_wordText.Get())); }
};

class BonusWordsPopup : public Popups::GenericPopup<Popups::DummyPopupData, BonusWordsPopupOutData> {
public:
    static constexpr float MinSliderValue = 0.06f;
    static constexpr float AutoCollectSeconds = 1.0f;
    static constexpr const char* CollectSource = "BonusWordsPopup";
    static constexpr const char* CollectTrigger = "auto_collect_reward";
    static constexpr const char* CounterSender = "BonusWords";
    static constexpr const char* OutState = "out";

    BonusWordsPopup() = default;
    BonusWordsPopup(const BonusWordsPopup& other);

    Engine::ObjectPtr<BonusWordItemView> _wordView;
    Engine::ObjectPtr<Engine::GameObject> _wordsContainer;
    Engine::ObjectPtr<Engine::UI::Slider> _progressBar;
    Engine::ObjectPtr<Engine::GameObject> _progressFill;
    Engine::ObjectPtr<Engine::UI::TextLabel> _progressText;
    // The list of a prize of several items, opened by _openTooltipButton.
    Engine::ObjectPtr<Engine::GameObject> _prizeTooltip;
    Engine::ObjectPtr<Engine::UI::TextLabel> _prizeTooltipText;
    // A prize of one item.
    Engine::ObjectPtr<Engine::GameObject> _oneSku;
    Engine::ObjectPtr<Engine::UI::TextLabel> _oneSkuText;
    Engine::ObjectPtr<Engine::UI::Button> _openTooltipButton;
    Engine::ObjectPtr<Engine::UI::Button> _popupCloseButton;
    Engine::ObjectPtr<Engine::AnimatorComponent> _mainAnimator;

    void SetServices(std::shared_ptr<IBonusWordsFeature> feature, std::shared_ptr<IMessenger> messenger);

    void SetPrizeTooltip(const std::shared_ptr<const SkuBundle>& bundle);
    void CheckForRewardAndClose();

    // The rows shown now.
    std::vector<BonusWordItemView*> Rows() const;

    // The popup as the layout component "BonusWordsPopup" and its row as "BonusWordItemView" {_wordText};
    // every popup built gets the feature and the messenger.
    static void Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<IBonusWordsFeature> feature,
                         std::shared_ptr<IMessenger> messenger);

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    bool TryGetCampaign(std::shared_ptr<IBonusWordsCampaign>& campaign) const;
    void ClearRows();

    std::shared_ptr<IBonusWordsFeature> feature_;
    std::shared_ptr<IMessenger> messenger_;
    std::vector<Engine::ObjectPtr<BonusWordItemView>> rows_;
    Engine::Coroutine autoCollect_;
};

// Shows the bonus-words popup; once it closed with a reward, the reward's action and then a new popup action
// go to the head of the queue.
class BonusWordsPopupAction : public Popups::PopupAction {
public:
    BonusWordsPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel, BonusWordsRewardServices rewards);

    // An action without placement, invoked on the placements' default queue with priority 0.
    static std::shared_ptr<BonusWordsPopupAction> CreateAndRun(PlacementCollection& placements, FunnelPtr funnel,
                                                               BonusWordsRewardServices rewards);

    // The action that presents a collected reward: the beetle booster for Beetles only (with a messenger),
    // else the reward popup (no header or body, collected by itself at once, the default fade).
    UiActionPtr CreateRewardAction(const std::shared_ptr<const SkuBundle>& reward) const;

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    BonusWordsRewardServices rewards_;
};

} // namespace Corvella::Tillora::Presentation
