/*
 * Fills the popup from the current campaign, collects a full bar and queues what follows the
 * popup. OnShowing rebuilds the rows and sets up two ways into CheckForRewardAndClose, a timer and
 * the close button. A reward travels in the popup's out data to the action, whose OnPopupClosed
 * puts the reward's presentation and a fresh popup on the queue. The feature and the messenger are
 * handed over when the layout builds the popup, and the campaign is looked up again on each use
 * instead of being kept.
 */
#include "wordgame/screen/BonusWordsPopup.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/platform/ComponentUtility.h"
#include "placements/Placement.h"
#include "player/skus/SkuId.h"
#include "puzzle/plugins/BeetleBoosterPlayAction.h"
#include "puzzle/plugins/LiveOpsMessages.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/widgets/UISafeTool.h"

#include <algorithm>

namespace Corvella::Tillora::Presentation {

void BonusWordItemView::SetWordText(const std::string& word) {
    Widgets::UISafeTool::SetLocalizedText(_wordText.Get(), word, false);
}

// The rows and the pending timer are left out: they belong to one showing of the source popup, and
// a copy builds its own in OnShowing.
BonusWordsPopup::BonusWordsPopup(const BonusWordsPopup& other)
    : GenericPopup(other), _wordView(other._wordView), _wordsContainer(other._wordsContainer),
      _progressBar(other._progressBar), _progressFill(other._progressFill), _progressText(other._progressText),
      _prizeTooltip(other._prizeTooltip), _prizeTooltipText(other._prizeTooltipText), _oneSku(other._oneSku),
      _oneSkuText(other._oneSkuText), _openTooltipButton(other._openTooltipButton),
      _popupCloseButton(other._popupCloseButton), _mainAnimator(other._mainAnimator), feature_(other.feature_),
      messenger_(other.messenger_) {}

// After copying, the widget pointers still name the source's objects. A widget pointer added to
// the class needs a line here as well as in the copy constructor, or the clone would go on
// changing the source's widget.
void BonusWordsPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _wordView.Reset(map.Remap(_wordView.Get()));
    _wordsContainer.Reset(map.Remap(_wordsContainer.Get()));
    _progressBar.Reset(map.Remap(_progressBar.Get()));
    _progressFill.Reset(map.Remap(_progressFill.Get()));
    _progressText.Reset(map.Remap(_progressText.Get()));
    _prizeTooltip.Reset(map.Remap(_prizeTooltip.Get()));
    _prizeTooltipText.Reset(map.Remap(_prizeTooltipText.Get()));
    _oneSku.Reset(map.Remap(_oneSku.Get()));
    _oneSkuText.Reset(map.Remap(_oneSkuText.Get()));
    _openTooltipButton.Reset(map.Remap(_openTooltipButton.Get()));
    _popupCloseButton.Reset(map.Remap(_popupCloseButton.Get()));
    _mainAnimator.Reset(map.Remap(_mainAnimator.Get()));
}

void BonusWordsPopup::SetServices(std::shared_ptr<IBonusWordsFeature> feature, std::shared_ptr<IMessenger> messenger) {
    feature_ = std::move(feature);
    messenger_ = std::move(messenger);
}

void BonusWordsPopup::Awake() {
    GenericPopup::Awake();
    // The row view is a template that is cloned for each word, so it must not appear as a row
    // itself.
    if (_wordView) {
        _wordView->GetGameObject()->SetActive(false);
    }
    if (_prizeTooltip) {
        _prizeTooltip->SetActive(false);
    }
}

bool BonusWordsPopup::TryGetCampaign(std::shared_ptr<IBonusWordsCampaign>& campaign) const {
    // Success also requires a non-null pointer, so callers may use the campaign without testing it
    // again.
    return feature_ && feature_->TryGetCampaign(campaign) && campaign;
}

// The row pointers are weak, so rows destroyed elsewhere are left out and the result can be
// shorter than the stored list.
std::vector<BonusWordItemView*> BonusWordsPopup::Rows() const {
    std::vector<BonusWordItemView*> rows;
    for (const auto& row : rows_) {
        if (row) {
            rows.push_back(row.Get());
        }
    }
    return rows;
}

void BonusWordsPopup::ClearRows() {
    for (auto& row : rows_) {
        if (row) {
            // Hidden before it is destroyed, so that its disappearance does not depend on when the
            // destruction takes effect.
            row->GetGameObject()->SetActive(false);
            Engine::Object::Destroy(row->GetGameObject());
        }
    }
    rows_.clear();
}

void BonusWordsPopup::OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                                std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(std::move(inData), std::move(completionAware));
    // The popup may be shown more than once; without this the words of the previous showing would
    // stay above the new ones.
    ClearRows();
    std::shared_ptr<IBonusWordsCampaign> campaign;
    if (TryGetCampaign(campaign)) {
        if (_wordView) {
            // Without a container the rows go beside the template, under the same parent.
            Engine::GameObject* parent = _wordsContainer ? _wordsContainer.Get() : _wordView->GetGameObject()->Parent();
            for (const std::string& word : campaign->CollectedWords()) {
                BonusWordItemView* row = Engine::GameObject::Instantiate(*_wordView, parent);
                // The template was switched off in Awake, so the clone has to be switched on.
                row->GetGameObject()->SetActive(true);
                row->SetWordText(word);
                rows_.emplace_back(row);
            }
        }
        if (const auto bar = campaign->CurrentProgressBar()) {
            const IntProgress progress = bar->Progress();
            if (_progressBar) {
                // The lower limit keeps a short piece of the slider filled: a normalized progress
                // of 0.02 is drawn as 0.06, while 0.5 stays 0.5. At a value of 0 the slider also
                // stands at 0.06, which is why the fill object is hidden below.
                _progressBar->SetValue(std::max(progress.Normalized(), MinSliderValue));
            }
            if (_progressFill) {
                _progressFill->SetActive(progress.Value() > 0);
            }
            if (_progressText) {
                _progressText->SetText(progress.ToString());
            }
            if (bar->CanCollectReward()) {
                // The delay can outlast the popup, so the callback holds a weak pointer. The
                // handle is kept so that OnHiding can stop the timer when the player closes the
                // popup first.
                Engine::ObjectPtr<BonusWordsPopup> self(this);
                autoCollect_ = ComponentUtility::DelayedCall(*this, AutoCollectSeconds, [self] {
                    if (BonusWordsPopup* popup = self.Get()) {
                        popup->CheckForRewardAndClose();
                    }
                });
            }
            SetPrizeTooltip(bar->Reward());
        }
    }
    // The close button is connected outside the campaign test, so the popup can be closed even
    // when there is no campaign. Old listeners go first, because a popup shown twice would
    // otherwise handle one click twice.
    Widgets::UISafeTool::RemoveAllListenersFromButton(_popupCloseButton.Get());
    Engine::ObjectPtr<BonusWordsPopup> self(this);
    Widgets::UISafeTool::AddListenerToButton(_popupCloseButton.Get(), [self] {
        if (BonusWordsPopup* popup = self.Get()) {
            popup->CheckForRewardAndClose();
        }
    });
}

void BonusWordsPopup::SetPrizeTooltip(const std::shared_ptr<const SkuBundle>& bundle) {
    // Both forms of the prize are hidden first, so an empty bundle shows neither and a change from
    // one item to several leaves nothing of the old form behind.
    if (_oneSku) {
        _oneSku->SetActive(false);
    }
    if (_openTooltipButton) {
        _openTooltipButton->GetGameObject()->SetActive(false);
    }
    if (!bundle || bundle->IsEmpty()) {
        return;
    }
    // The text is the SKU's name, a space and the amount. Several items are joined with commas, so
    // amounts of 5 and 2 read like "A 5, B 2".
    const auto itemText = [](const SkuItem& item) {
        return ToString(static_cast<SkuId>(item.Sku)) + " " + std::to_string(item.Amount);
    };
    if (bundle->Count() > 1) {
        // The button is useful only with a list to open, so without the tooltip object a prize of
        // several items is not shown at all.
        if (!_prizeTooltip) {
            return;
        }
        std::string list;
        for (const SkuItem item : *bundle) {
            list += (list.empty() ? "" : ", ") + itemText(item);
        }
        if (_prizeTooltipText) {
            _prizeTooltipText->SetText(list);
        }
        if (_openTooltipButton) {
            _openTooltipButton->GetGameObject()->SetActive(true);
            // The click needs just the tooltip object, so the listener holds that weakly and not
            // the popup.
            Engine::ObjectPtr<Engine::GameObject> tooltip(_prizeTooltip.Get());
            // As with the close button, earlier listeners are removed so that repeated calls do
            // not pile them up.
            Widgets::UISafeTool::RemoveAllListenersFromButton(_openTooltipButton.Get());
            Widgets::UISafeTool::AddListenerToButton(_openTooltipButton.Get(), [tooltip] {
                if (tooltip) {
                    tooltip->SetActive(true);
                }
            });
        }
        return;
    }
    if (_oneSku) {
        _oneSku->SetActive(true);
    }
    if (_oneSkuText) {
        _oneSkuText->SetText(itemText(bundle->First()));
    }
}

// The timer and the close button both end up here, so the funnel of a collection carries the same
// source and trigger whichever of them started it.
void BonusWordsPopup::CheckForRewardAndClose() {
    std::shared_ptr<IBonusWordsCampaign> campaign;
    // The campaign and its bar are fetched anew because time has passed since OnShowing; if the
    // campaign is gone by now, nothing is collected and the popup just closes.
    if (TryGetCampaign(campaign)) {
        const auto bar = campaign->CurrentProgressBar();
        if (bar && bar->CanCollectReward()) {
            auto funnel = feature_->CreateFunnel(CollectSource, CollectTrigger);
            std::shared_ptr<const SkuBundle> reward;
            // Both a successful call and a non-null reward are needed, since the code that
            // presents the reward dereferences it.
            if (bar->TryCollectReward(funnel, reward) && reward) {
                if (messenger_) {
                    // Sent after the reward was collected, so that coin counters updating on this
                    // message can find the new amount.
                    MessengerExtensions::Send(*messenger_, TriggerSkuCounterUpdateMessage(SkuId::Coins, CounterSender));
                }
                Hide(true, std::make_shared<BonusWordsPopupOutData>(std::move(reward), std::move(funnel)), nullptr);
            }
        }
    }
    Hide(true);
}

void BonusWordsPopup::OnHiding() {
    // Stopped first, so that a pending timer cannot try to collect from a popup that is already on
    // its way out.
    StopCoroutine(autoCollect_);
    Widgets::UISafeTool::RemoveAllListenersFromButton(_openTooltipButton.Get());
    // An opened prize list is closed here; otherwise it would still be open at the next showing,
    // as OnShowing does not hide it.
    if (_prizeTooltip) {
        _prizeTooltip->SetActive(false);
    }
    if (_mainAnimator) {
        _mainAnimator->GetAnimator().Play(OutState);
    }
    GenericPopup::OnHiding();
}

void BonusWordsPopup::Register(Engine::UI::UILayoutLoader& loader, std::shared_ptr<IBonusWordsFeature> feature,
                               std::shared_ptr<IMessenger> messenger) {
    using Popups::PopupLayouts;
    // The build callback captures both services as shared pointers, so the registration keeps them
    // alive and can hand them to any number of popups.
    PopupLayouts::Register<BonusWordsPopup>(
        loader, "BonusWordsPopup",
        [feature, messenger](BonusWordsPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                             const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_wordView", later, popup._wordView);
            PopupLayouts::Object(go, c, "_wordsContainer", later,
                                 [&popup](Engine::GameObject& found) { popup._wordsContainer.Reset(&found); });
            PopupLayouts::Reference(go, c, "_progressBar", later, popup._progressBar);
            PopupLayouts::Object(go, c, "_progressFill", later,
                                 [&popup](Engine::GameObject& found) { popup._progressFill.Reset(&found); });
            PopupLayouts::Reference(go, c, "_progressText", later, popup._progressText);
            PopupLayouts::Object(go, c, "_prizeTooltip", later,
                                 [&popup](Engine::GameObject& found) { popup._prizeTooltip.Reset(&found); });
            PopupLayouts::Reference(go, c, "_prizeTooltipText", later, popup._prizeTooltipText);
            PopupLayouts::Object(go, c, "_oneSku", later,
                                 [&popup](Engine::GameObject& found) { popup._oneSku.Reset(&found); });
            PopupLayouts::Reference(go, c, "_oneSkuText", later, popup._oneSkuText);
            PopupLayouts::Reference(go, c, "_openTooltipButton", later, popup._openTooltipButton);
            PopupLayouts::Reference(go, c, "_popupCloseButton", later, popup._popupCloseButton);
            // The animator is taken from the popup's own object and not from a layout reference.
            // It is optional; without it OnHiding skips the closing animation.
            if (auto* animator = go.GetComponent<Engine::AnimatorComponent>()) {
                popup._mainAnimator.Reset(animator);
            }
            popup.SetServices(feature, messenger);
        });
    // The row is a layout component of its own, because the popup's _wordView refers to a row view
    // built from the layout.
    loader.RegisterComponent("BonusWordItemView",
                             [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
                                 auto* row = go.AddComponent<BonusWordItemView>();
                                 PopupLayouts::Reference(go, c, "_wordText", later, row->_wordText);
                             });
}

BonusWordsPopupAction::BonusWordsPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                             BonusWordsRewardServices rewards)
    : PopupAction(Popups::PopupID::bonus_words_popup, std::move(placement), std::move(funnel), false),
      rewards_(std::move(rewards)) {}

std::shared_ptr<BonusWordsPopupAction> BonusWordsPopupAction::CreateAndRun(PlacementCollection& placements,
                                                                           FunnelPtr funnel,
                                                                           BonusWordsRewardServices rewards) {
    // The reward services are stored in the action, so the popups it queues later use the same
    // ones without asking the button again.
    auto action = std::make_shared<BonusWordsPopupAction>(nullptr, std::move(funnel), std::move(rewards));
    placements.Invoke(action, 0);
    return action;
}

UiActionPtr BonusWordsPopupAction::CreateRewardAction(const std::shared_ptr<const SkuBundle>& reward) const {
    // Kept as a function because it is used in two ways: called directly at the end, or passed to
    // the beetle booster action, which can then create the reward popup itself.
    auto rewardPopup = [](std::shared_ptr<const SkuBundle> bundle, std::shared_ptr<Placement> placement,
                          FunnelPtr funnel) -> UiActionPtr {
        return std::make_shared<Presentation::SkuBundleRewardAction>(*bundle, std::move(placement), std::move(funnel),
                                                                     std::string(), std::string(), true, 0.0f, 0.0f);
    };
    // The reward must be neither null nor empty: the loop dereferences it, and with no items the
    // flag would stay true. OnPopupClosed checks both before it calls this.
    bool beetlesOnly = true;
    for (const SkuItem item : *reward) {
        // A single other item is enough to clear the flag: 3 Beetles alone keep it true, 3 Beetles
        // with 50 Coins make it false, and the whole bundle then goes to the reward popup.
        beetlesOnly = beetlesOnly && item.Sku == static_cast<std::uint16_t>(SkuId::Beetle);
    }
    if (beetlesOnly && rewards_.Messenger) {
        return std::make_shared<BeetleBoosterPlayAction>(
            reward->GetSkuAmount(static_cast<std::uint16_t>(SkuId::Beetle)), reward, GetPlacement(), Funnel(),
            rewards_.Messenger, rewardPopup);
    }
    return rewardPopup(reward, GetPlacement(), Funnel());
}

void BonusWordsPopupAction::OnPopupClosed(bool, Popups::PopupDataPtr outData) {
    // The cast also gives null for missing out data, so a close without a reward stops here and no
    // new popup is queued. This is what ends the cycle of collecting and reopening.
    const auto out = std::dynamic_pointer_cast<BonusWordsPopupOutData>(outData);
    if (!out || SkuBundle::IsNullOrEmpty(out->Reward.get())) {
        return;
    }
    const auto queue = ActionQueue();
    if (!queue) {
        return;
    }
    // Each call inserts at the head, so the order is reversed: a queue of X becomes popup, X and
    // then reward, popup, X. With the calls swapped, the popup would reopen before the reward was
    // presented.
    queue->AddFirst(std::make_shared<BonusWordsPopupAction>(GetPlacement(), Funnel(), rewards_));
    queue->AddFirst(CreateRewardAction(out->Reward));
}

} // namespace Corvella::Tillora::Presentation
