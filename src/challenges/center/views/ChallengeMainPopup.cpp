/*
 * Turns the campaign's daily and general challenges into records of a virtual list and shows them
 * on a small pool of row views that are rebound as the player scrolls. Showing the popup resets
 * its state, starts listening for progress messages and builds the list; after that Update places
 * the rows each frame and checks the campaign on a timer. Presses come back from the rows by
 * record id and lead to a claim, a link or a skip by video. A text signature of the campaign tells
 * whether the list on screen is out of date. While a claimed reward flies (flyingId_) or a row
 * goes (goingId_), rebuilding waits, so that the animation keeps the rows it started with.
 */
#include "challenges/center/views/ChallengeMainPopup.h"

#include "framework/app/MessengerExtensions.h"

#include "challenges/center/views/ChallengeCenterBadges.h"
#include "challenges/center/views/ChallengeItemRules.h"
#include "challenges/center/views/ChallengePopupOutState.h"
#include "challenges/center/views/ChallengeRewardText.h"

#include "backend/settings/KeyValueStorageExtensions.h"
#include "challenges/center/ChallengeCenterAnalytics.h"
#include "challenges/center/ChallengeCenterEvents.h"
#include "framework/app/MessengerExtensions.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "ui/items/rewards/RewardItemLayouts.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/widgets/AnimationsUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace Corvella::Tillora {

namespace {

using ChallengePtr = std::shared_ptr<Features::ChallengeCenterChallenge>;

std::shared_ptr<const Funnel> ChallengeCenterFunnel(const char* trigger) {
    return Funnel::Create(std::string(ChallengeMainPopup::FeatureTag), std::string(trigger), std::nullopt);
}

} // namespace

// Copies the layout references, the list values and the services. Run state such as the rows, the
// list, the messenger and the hooked flag is left out, so a clone sets up its own. The copied
// references still point into the source popup until OnCloned remaps them.
ChallengeMainPopup::ChallengeMainPopup(const ChallengeMainPopup& other)
    : GenericPopup(other), _scrollRect(other._scrollRect), _rowTemplate(other._rowTemplate),
      _timerText(other._timerText), _dailyText(other._dailyText), _dailyRewardText(other._dailyRewardText),
      _dailyBar(other._dailyBar), _tutorialMark(other._tutorialMark), _progressView(other._progressView),
      _rewardView(other._rewardView), _coinsText(other._coinsText), _coinsHolder(other._coinsHolder),
      _dailyCover(other._dailyCover), _dailyCompleted(other._dailyCompleted), _timerHolder(other._timerHolder),
      _completedTimerHolder(other._completedTimerHolder), _tutorialShade(other._tutorialShade),
      _prizeTooltip(other._prizeTooltip), _values(other._values), services_(other.services_) {}

// The messenger's registration is tied to this object, so it has to go before the object does.
ChallengeMainPopup::~ChallengeMainPopup() {
    StopListening();
}

// Swaps each reference copied by the constructor for its counterpart in the clone. A new layout
// reference has to be added both there and here, or the clone would drive the source popup's
// objects.
void ChallengeMainPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _scrollRect.Reset(map.Remap(_scrollRect.Get()));
    _rowTemplate.Reset(map.Remap(_rowTemplate.Get()));
    _timerText.Reset(map.Remap(_timerText.Get()));
    _dailyText.Reset(map.Remap(_dailyText.Get()));
    _dailyRewardText.Reset(map.Remap(_dailyRewardText.Get()));
    _dailyBar.Reset(map.Remap(_dailyBar.Get()));
    _tutorialMark.Reset(map.Remap(_tutorialMark.Get()));
    _progressView.Reset(map.Remap(_progressView.Get()));
    _rewardView.Reset(map.Remap(_rewardView.Get()));
    _coinsText.Reset(map.Remap(_coinsText.Get()));
    _coinsHolder.Reset(map.Remap(_coinsHolder.Get()));
    _dailyCover.Reset(map.Remap(_dailyCover.Get()));
    _dailyCompleted.Reset(map.Remap(_dailyCompleted.Get()));
    _timerHolder.Reset(map.Remap(_timerHolder.Get()));
    _completedTimerHolder.Reset(map.Remap(_completedTimerHolder.Get()));
    _tutorialShade.Reset(map.Remap(_tutorialShade.Get()));
    _prizeTooltip.Reset(map.Remap(_prizeTooltip.Get()));
}

// Runs its body once per popup, however often it is shown. The callbacks hold an object pointer
// and ask it at each call, so a view that calls after the popup has gone finds null and does
// nothing.
void ChallengeMainPopup::HookViews() {
    if (viewsHooked_) {
        return;
    }
    viewsHooked_ = true;
    Engine::ObjectPtr<ChallengeMainPopup> self(this);
    if (ChallengesRewardView* view = _rewardView.Get()) {
        view->RewardCollected = [self](std::int32_t id) {
            if (ChallengeMainPopup* popup = self.Get()) {
                popup->RewardCollected(id);
            }
        };
        view->RefreshCoinsCounter = [self](std::int32_t value) {
            if (ChallengeMainPopup* popup = self.Get()) {
                popup->RefreshCoinsCounter(value);
            }
        };
    }
    if (ChallengeProgressView* bar = _progressView.Get()) {
        bar->ProgressRefreshed = [self] {
            if (ChallengeMainPopup* popup = self.Get()) {
                popup->OnAdditionalRewardProgressRefreshed();
            }
        };
    }
}

// Looked up afresh at each call and not cached, so a caller has to expect null: without services,
// without the feature or while the feature has no campaign.
ChallengeCenterFeature::CampaignPtr ChallengeMainPopup::Campaign() const {
    const auto feature = services_ && services_->Feature ? services_->Feature() : nullptr;
    ChallengeCenterFeature::CampaignPtr campaign;
    if (!feature || !feature->TryGetCampaign(campaign)) {
        return nullptr;
    }
    return campaign;
}

// The campaign's clock comes first, so that the times shown agree with the campaign's own; the
// services' clock serves without one, and with neither the result is a default UtcTime.
UtcTime ChallengeMainPopup::Now() const {
    if (const auto campaign = Campaign(); campaign && campaign->TimeProvider()) {
        return campaign->TimeProvider()->Now();
    }
    return services_ && services_->Now ? services_->Now() : UtcTime{};
}

// With 11109 seconds left the parts are 11109 / 3600 = 3, 11109 / 60 % 60 = 5 and 11109 % 60 = 9,
// which gives "Refresh in 03:05:09".
std::string ChallengeMainPopup::RefreshText(UtcTime now) {
    const std::int64_t left = ChallengeCenterBadges::TimeToNextUtcMidnight(now).count();
    char text[48];
    std::snprintf(text, sizeof text, "Refresh in %02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                  static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
    return text;
}

// The same popup can be shown again, so whatever an earlier showing left behind (a coin count, the
// tutorial, tooltips, expired ids) is reset before the list is built at the end.
void ChallengeMainPopup::OnShowing(std::shared_ptr<ChallengeMainPopupInData> inData,
                                   std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    ChallengePopupOutState::Stop(*this);
    inData_ = std::move(inData);
    HookViews();
    // A negative clock means that no coin count is running; the label is then set straight to the
    // current coins.
    coinsClock_ = -1;
    barHiding_ = false;
    if (Engine::UI::TextLabel* text = _coinsText.Get(); text != nullptr && services_ && services_->Coins) {
        text->SetText(std::to_string(services_->Coins()));
    }
    if (services_ && services_->WriteStamp) {
        services_->WriteStamp(ChallengeCenterBadges::TodayStamp(Now()));
    }
    tutorialScrolled_ = false;
    lastContentY_.reset();
    if (ChallengePrizeTooltip* tooltip = _prizeTooltip.Get()) {
        tooltip->Close();
    }
    if (ChallengeProgressView* bar = _progressView.Get()) {
        bar->ShowTooltip(false);
    }
    tutorialId_ = NoTutorial;
    tutorialEnding_ = false;
    if (Engine::GameObject* shade = _tutorialShade.Get()) {
        shade->SetActive(false);
    }
    expired_.clear();
    // Has to be set before SetupChallenges, which reads it to choose the pop-in of the rows and
    // the delay of their counts, and clears it. Later rebuilds in the same showing go without
    // both.
    firstSetup_ = true;
    tutorialScrolling_ = false;
    Listen();
    SetupChallenges();
    UpdateMainTimer();
}

// Drops an earlier registration first, so that a second showing does not register the handler
// twice. Without a messenger the popup still follows the campaign, through the timed signature
// check in RefreshRows.
void ChallengeMainPopup::Listen() {
    StopListening();
    const auto campaign = Campaign();
    std::shared_ptr<IMessenger> messenger = campaign ? campaign->Messenger() : nullptr;
    if (!messenger) {
        return;
    }
    MessengerExtensions::Register<ChallengeCenterProgressChangedMessage, ChallengeMainPopup>(
        *messenger, *this, [](ChallengeMainPopup& popup, ChallengeCenterProgressChangedMessage& message) {
            popup.OnProgressChanged(message);
        });
    messenger_ = messenger;
}

// The messenger is held weakly: one that is already gone needs no unregistering, and the popup
// does not keep it alive.
void ChallengeMainPopup::StopListening() {
    if (const auto messenger = messenger_.lock()) {
        MessengerExtensions::UnregisterAll(*messenger, *this);
    }
    messenger_.reset();
}

// Rebinds the visible rows in place instead of rebuilding the list, so that a row can count up to
// its new progress where it stands.
void ChallengeMainPopup::OnProgressChanged(const ChallengeCenterProgressChangedMessage& message) {
    // While a row goes or its reward flies the list waits for the removal to settle; a list that no longer matches
    // the campaign's is built afresh at the next check.
    if (!IsShowing() || goingId_ >= 0 || flyingId_ >= 0 || !ShowsTheCampaignsLists()) {
        return;
    }
    RefreshVisibleItems();
    const auto campaign = Campaign();
    const auto& challenge = message.Challenge();
    const bool showsBar = _dailyBar.Get() != nullptr && _dailyBar->ActiveSelf() && !barHiding_;
    // Only a completed daily challenge moves the daily bar, and a bar that is hidden or shrinking
    // away is left alone.
    if (campaign && challenge && challenge->IsCompleted() &&
        challenge->GroupId() == Features::ChallengeCenterGroupType::Daily && showsBar) {
        SetupDailyBar(campaign, 0);
    }
    // The rows now show the new progress. Without a new signature the next timed check would see a
    // difference, rebuild the list and clear the rows in the middle of their counts.
    shownSignature_ = Signature();
}

void ChallengeMainPopup::RefreshVisibleItems() {
    // A copy of the pool row is enough here, since BindRow reads nothing but its slot.
    for (ChallengesPoolRow row : list_.Pool()) {
        if (!row.Active) {
            continue;
        }
        if (ChallengesDataItem* record = list_.FindRecord(row.Id)) {
            record->ProgressAnimated = false;
            BindRow(row, *record);
        }
    }
    PlaceTutorialMark();
}

// Listening stops first, so that no progress message rebinds rows while the popup plays its way
// out.
void ChallengeMainPopup::OnHiding() {
    StopListening();
    ChallengePopupOutState::Play(*this);
    GenericPopup::OnHiding();
}

// The way to the daily reward for a layout without a progress view, where no bar refresh could set
// off the collection. A needed amount below 1 means there is no such reward; without that test 0
// completed of 0 needed would pass as done.
void ChallengeMainPopup::TryCollectDailyBar(ChallengeCenterCampaign& campaign) {
    if (campaign.IsAdditionalRewardCollected() || campaign.AmountOfDailyChallengesForReward() < 1 ||
        campaign.CompletedDailyChallengesCount() < campaign.AmountOfDailyChallengesForReward()) {
        return;
    }
    std::shared_ptr<const SkuBundle> reward;
    if (campaign.TryCollectAdditionalDailyChallengesReward(ChallengeCenterFunnel("ChallengesAdditionalRewardCollected"),
                                                           reward) &&
        services_ && services_->SaveNow) {
        services_->SaveNow();
    }
}

// Fills the daily bar's texts and brings the bar from the progress last seen to the current one.
// The needed amount must not be negative, as it is the upper bound of the clamp below.
void ChallengeMainPopup::SetupDailyBar(const ChallengeCenterFeature::CampaignPtr& owner, float delay) {
    ChallengeCenterCampaign& campaign = *owner;
    const std::int32_t needed = campaign.AmountOfDailyChallengesForReward();
    // More completed challenges than needed still read as full: 5 completed of 3 needed shows
    // "Daily 3/3".
    const std::int32_t done = std::min(campaign.CompletedDailyChallengesCount(), needed);
    if (Engine::UI::TextLabel* text = _dailyText.Get()) {
        text->SetText("Daily " + std::to_string(done) + "/" + std::to_string(needed));
    }
    if (Engine::UI::TextLabel* text = _dailyRewardText.Get()) {
        text->SetText(ChallengeRewardText::Of(campaign.AdditionalReward().get()));
    }
    ChallengeProgressView* bar = _progressView.Get();
    if (bar == nullptr) {
        // With no bar to animate there is no later moment at which the progress is seen, so it
        // counts as viewed at once.
        campaign.SetAdditionalRewardProgressViewed();
        return;
    }
    // The bar shows while the popup does: made active first, so that its refresh is raised.
    if (Engine::GameObject* holder = _dailyBar.Get()) {
        holder->SetActive(true);
    }
    // The bar keeps the callback beyond this call, so it holds the campaign weakly and does
    // nothing once that is gone.
    const std::weak_ptr<ChallengeCenterCampaign> weak = owner;
    bar->Setup(campaign.AdditionalReward());
    bar->Initialize(needed, [weak] {
        if (const auto held = weak.lock()) {
            held->SetAdditionalRewardProgressViewed();
        }
    });
    // The stored value can lie outside the present range: a seen value of 5 with 3 needed becomes
    // 3. If it then equals the current progress the bar is set at once, else it runs from the seen
    // value after the delay.
    const std::int32_t seen = std::clamp(campaign.LastSeenAdditionalRewardProgress(), 0, needed);
    if (seen == done) {
        bar->SetupProgressStateInstantly(static_cast<float>(needed), static_cast<float>(done));
    } else {
        bar->SetupProgressStateAnimated(static_cast<float>(needed), static_cast<float>(seen), static_cast<float>(done),
                                        delay);
    }
}

// Rebuilds the whole list from the campaign: records, daily bar, layout values, pool, row views
// and their binding. Daily records come first, and dailyCount tells the list where the general
// ones begin. Without a campaign the list comes out empty.
void ChallengeMainPopup::SetupChallenges() {
    ResetRemoval();
    std::vector<ChallengesDataItem> records;
    std::int32_t dailyCount = 0;
    bool showsBar = false;
    const auto campaign = Campaign();
    if (campaign) {
        const auto& daily = campaign->RefreshDailyChallenges();
        const auto& general = campaign->RefreshGeneralChallenges();
        // Done before showsBar is worked out, so that a reward collected here already counts as
        // collected and the bar stays away.
        if (_progressView.Get() == nullptr) {
            TryCollectDailyBar(*campaign);
        }
        if (daily) {
            for (const ChallengePtr& challenge : *daily) {
                records.push_back(ChallengesDataItem::Of(challenge));
            }
            dailyCount = static_cast<std::int32_t>(records.size());
        }
        if (general) {
            for (const ChallengePtr& challenge : *general) {
                records.push_back(ChallengesDataItem::Of(challenge));
            }
        }
        showsBar = campaign->AmountOfDailyChallengesForReward() >= 1 && !campaign->IsAdditionalRewardCollected() &&
                   daily && !daily->empty();
        if (showsBar) {
            SetupDailyBar(campaign);
        }
    }
    // A bar that is shrinking away switches itself off at the end of its tween; doing it here
    // would cut the tween short.
    if (Engine::GameObject* bar = _dailyBar.Get(); bar != nullptr && !barHiding_) {
        bar->SetActive(showsBar);
    }
    // Works on a copy, so that _values keeps the layout's bar offset for a later setup in which
    // the bar does show.
    ChallengesListValues values = _values;
    if (ChallengeItemView* row = _rowTemplate.Get()) {
        // The row height comes from the template itself, so the spacing of the list follows the
        // row's layout.
        values.ItemHeight = row->GetGameObject()->GetComponent<Engine::UI::RectTransform>()->GetRect().height;
    }
    if (!showsBar) {
        values.ProgressBarOffset = 0;
    }
    list_ = ChallengesVirtualList(ChallengesListLayout(values, services_ ? services_->Logger : nullptr));
    list_.SetRecords(std::move(records), dailyCount);
    Engine::UI::ScrollRect* scroll = _scrollRect.Get();
    Engine::UI::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    list_.BuildPool(viewport ? viewport->GetRect().height : 0);
    Engine::UI::RectTransform* content = scroll ? scroll->Content() : nullptr;
    ChallengeItemView* rowTemplate = _rowTemplate.Get();
    if (content != nullptr && rowTemplate != nullptr) {
        // Row views are added up to the largest pool needed so far and reused by later setups. The
        // handlers belong to the view and get the record id with the press, so they stay right
        // when the view is bound to another record.
        while (rows_.size() < list_.Pool().size()) {
            ChallengeItemView* row = Engine::GameObject::Instantiate(*rowTemplate, content->GetGameObject());
            Engine::ObjectPtr<ChallengeMainPopup> self(this);
            row->MainPressed = [self](std::int32_t id) {
                if (ChallengeMainPopup* popup = self.Get()) {
                    popup->OnChallengeClicked(id);
                }
            };
            row->SkipPressed = [self](std::int32_t id) {
                if (ChallengeMainPopup* popup = self.Get()) {
                    popup->OnRefreshChallengeClicked(id);
                }
            };
            row->RewardPressed = [self](std::int32_t id) {
                if (ChallengeMainPopup* popup = self.Get()) {
                    popup->ShowPrizeTooltip(id);
                }
            };
            rows_.emplace_back(row);
        }
    }
    SetContentHeight(list_.ContentHeight());
    ApplyDailyCover(!firstSetup_);
    // Goes over all the views and not just the pool: if the new pool is smaller, UpdateItems does
    // not visit the views beyond it, and they would go on showing old records.
    for (const auto& row : rows_) {
        if (ChallengeItemView* view = row.Get()) {
            view->Clear();
        }
    }
    // The counts of the first rows start once the rows have popped in.
    const bool startingUp = firstSetup_;
    // Reaches BindRow through this field, as binding happens inside the list's callback. It goes
    // back to 0 after UpdateItems, so that rows bound later by scrolling or a refresh count
    // without this wait.
    countDelay_ = startingUp ? ChallengesListLayout::StartUpDelay(static_cast<std::int32_t>(list_.Pool().size())) : 0;
    firstSetup_ = false;
    UpdateItems();
    countDelay_ = 0;
    if (startingUp) {
        StartUp();
    }
    // Taken last, because refreshing the challenges or collecting the daily reward above can
    // change the campaign; an earlier signature would cause a needless rebuild at the next check.
    shownSignature_ = Signature();
}

// Locks scrolling and starts the countdown that Update runs down to EndStartUp. The countdown is
// set before the test for the tween engine, so that the start-up also ends when there are no
// tweens to play.
void ChallengeMainPopup::StartUp() {
    const auto rows = static_cast<std::int32_t>(list_.Pool().size());
    startUpLeft_ = ChallengesListLayout::ScrollUnlockDelay(rows);
    if (Engine::UI::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->SetVertical(false);
    }
    if (!Engine::EngineTweens::IsInstalled()) {
        return;
    }
    // The rows pop in one after the other, in the pool's order.
    std::int32_t slot = 0;
    for (const ChallengesPoolRow& row : list_.Pool()) {
        ChallengeItemView* view = row.Slot < rows_.size() ? rows_[row.Slot].Get() : nullptr;
        if (view != nullptr && row.Active) {
            Engine::Transform* transform = view->GetGameObject()->GetTransform();
            // Set at once, because the tween begins only after the row's delay and the row would
            // stand at full size until then.
            transform->SetLocalScale({0, 0, 0});
            Widgets::AnimationsUtils::PlayScalarShow(*transform, ChallengesListLayout::RowPopInSeconds, 1,
                                                     ChallengesListLayout::RowPopInDelay(slot));
        }
        // Inactive places count too, so a delay follows the place in the pool: if the second place
        // is inactive, the third still waits RowPopInDelay(2).
        ++slot;
    }
}

void ChallengeMainPopup::EndStartUp() {
    // Update counts down only from 0 upwards, so the negative value makes this run once per
    // start-up.
    startUpLeft_ = -1;
    Engine::UI::ScrollRect* scroll = _scrollRect.Get();
    // The lock is lifted only if nothing else wants it; a busy row or the tutorial may hold the
    // list still as well.
    if (scroll != nullptr && MayScroll()) {
        scroll->SetVertical(true);
    }
    if (Initialized) {
        Initialized();
    }
    // The flag limits the opening tutorial to one run per showing, and it waits until the rows
    // have popped in.
    if (inData_ && inData_->IsTutorial && !tutorialScrolled_ && IsShowing()) {
        tutorialScrolled_ = true;
        ShowInitialTutorial(inData_->ChallengeIndex);
    }
}

// The reasons to keep the list still overlap, so code that gives scrolling back has to ask here
// instead of lifting just its own lock.
bool ChallengeMainPopup::MayScroll() const noexcept {
    return !IsBusyWithARow() && !IsStartingUp() && !tutorialScrolling_ && tutorialId_ == NoTutorial;
}

// Passes the scroll position to the list, which calls BindRow for the rows it gives to other
// records, and then moves the views to the places the list worked out.
void ChallengeMainPopup::UpdateItems() {
    Engine::UI::ScrollRect* scroll = _scrollRect.Get();
    Engine::UI::RectTransform* content = scroll ? scroll->Content() : nullptr;
    const float y = content ? content->AnchoredPosition().y : 0;
    list_.UpdateItems(y, [this](ChallengesPoolRow& row, ChallengesDataItem& record) { BindRow(row, record); });
    for (const ChallengesPoolRow& row : list_.Pool()) {
        if (row.Slot >= rows_.size()) {
            continue;
        }
        ChallengeItemView* view = rows_[row.Slot].Get();
        if (view == nullptr) {
            continue;
        }
        if (!row.Active) {
            // An id of -1 marks a view that is already clear. As this runs each frame, the test
            // avoids clearing it again and again.
            if (view->Id() != -1) {
                view->Clear();
            }
            continue;
        }
        if (auto* rect = view->GetGameObject()->GetComponent<Engine::UI::RectTransform>()) {
            rect->SetAnchoredPosition({row.X, row.Y});
        }
    }
    PlaceTutorialMark();
    DrawTutorialRowOverShade();
}

// The press brings only an id, so the record, its pool row and the view are looked up again; if
// one is missing, no tooltip opens.
void ChallengeMainPopup::ShowPrizeTooltip(std::int32_t id) {
    ChallengePrizeTooltip* tooltip = _prizeTooltip.Get();
    const ChallengesDataItem* record = list_.FindRecord(id);
    ChallengesPoolRow* row = list_.FindRow(id);
    ChallengeItemView* view = row != nullptr && row->Slot < rows_.size() ? rows_[row->Slot].Get() : nullptr;
    auto* rect = view != nullptr ? view->GetGameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (tooltip == nullptr || record == nullptr || !record->Challenge || rect == nullptr) {
        return;
    }
    // Later siblings are drawn on top, so this puts the tooltip over the others under the same
    // parent.
    tooltip->GetGameObject()->GetTransform()->SetAsLastSibling();
    tooltip->Show(record->Challenge->Reward().get(), rect->AnchoredPosition().y - PrizeTooltipBelowRow);
}

// Brings one view in line with its record: face, reward, picture and, if need be, the count of its
// progress. It is called for new bindings and again at each timed refresh, so it has to bear
// repeating on the same row.
void ChallengeMainPopup::BindRow(ChallengesPoolRow& row, ChallengesDataItem& record) {
    if (row.Slot >= rows_.size() || !rows_[row.Slot]) {
        return;
    }
    const auto campaign = Campaign();
    const ChallengePtr& challenge = record.Challenge;
    ChallengeItemRules::SkipConditions skip;
    skip.HasCampaign = campaign != nullptr;
    skip.NextChallengeAvailable = campaign && challenge && campaign->IsNextChallengeAvailable(challenge.get());
    skip.Skippable = challenge && challenge->IsSkippable();
    skip.Completed = challenge && challenge->IsCompleted();
    // The cheap tests come first, so the video service is asked only for a challenge that could be
    // skipped at all.
    skip.VideoAllowed = skip.Skippable && !skip.Completed && services_ && services_->CanShowVideo &&
                        services_->CanShowVideo(VideoPlacement);
    ChallengeItemView& view = *rows_[row.Slot];
    // Has to come before AnimateProgress below, since the count ends on the face that was last
    // shown.
    view.Show(record.Id, ChallengeItemFace::Of(record, ChallengeItemRules::IsSkipButtonVisible(true, skip), Now()));
    view.SetRewardPicture(challenge ? challenge->Reward().get() : nullptr);
    if (!challenge) {
        // Without a challenge the row must not keep the picture of the record it showed before.
        view.SetIcon(std::nullopt, {}, nullptr, nullptr);
        return;
    }
    view.SetIcon(challenge->CtaImagePath().empty() ? std::nullopt : challenge->CtaImageUrl(),
                 "challenge_cta_" + challenge->Id(), services_ && services_->Images ? services_->Images() : nullptr,
                 services_ ? services_->Logger : nullptr);
    // A change the player has not seen is counted up on the row (a challenge that is done or not has no count);
    // once the count is under way the change counts as seen.
    record.OldProgress = challenge->LastSeenProgress();
    record.NewProgress = challenge->Progress().Value();
    // With 0 seen, 1 reached and a target of 3 the row counts from "0/3" to "1/3". A target of 1
    // or a skipped challenge gets no count, but its change is marked as viewed all the same.
    if (record.OldProgress != record.NewProgress) {
        const std::int32_t target = ChallengeItemRules::ProgressToComplete(challenge->Id(), challenge->MaxProgress());
        if (target != 1 && !challenge->IsSkipped()) {
            view.AnimateProgress(record.OldProgress, record.NewProgress, target, countDelay_);
        }
        // Without this the next refresh would find the same difference and start the count over.
        challenge->SetProgressViewed();
    }
    record.OldProgress = record.NewProgress;
    record.ProgressAnimated = true;
}

// Does the least that is needed: a rebuild if the campaign differs from what is shown, else the
// removal of one expired row, else a rebinding of the visible rows. While a row goes it does
// nothing.
void ChallengeMainPopup::RefreshRows() {
    if (goingId_ >= 0) {
        return;
    }
    // While a claimed reward flies the list stays as the payment left it: its row goes once the reward has landed.
    if (flyingId_ < 0 && Signature() != shownSignature_) {
        SetupChallenges();
        return;
    }
    if (flyingId_ < 0 && TakeAnExpiredRowAway()) {
        return;
    }
    // The timers and the skip buttons of the rows shown.
    for (ChallengesPoolRow row : list_.Pool()) {
        // The row whose reward is flying keeps the look its claim gave it; binding would draw its
        // record anew.
        if (!row.Active || row.Id == flyingId_) {
            continue;
        }
        if (ChallengesDataItem* record = list_.FindRecord(row.Id)) {
            BindRow(row, *record);
        }
    }
}

// Puts what would change the list into one string. With 1 daily challenge completed, the daily
// reward open, "a" at 2 and "b" at 3 with a reward to claim, it reads "1o a:2 b:3!". The order of
// the challenges counts as well, the time does not.
std::string ChallengeMainPopup::Signature() const {
    const auto campaign = Campaign();
    if (!campaign) {
        return {};
    }
    std::string signature = std::to_string(campaign->CompletedDailyChallengesCount()) +
                            (campaign->IsAdditionalRewardCollected() ? "c" : "o");
    for (const auto* list : {&campaign->DailyChallenges(), &campaign->GeneralChallenges()}) {
        if (*list) {
            for (const ChallengePtr& challenge : **list) {
                signature += " " + challenge->UniqueId() + ":" + std::to_string(challenge->Progress().Value()) +
                             (challenge->CanCollectReward() ? "!" : "");
            }
        }
    }
    return signature;
}

void ChallengeMainPopup::UpdateMainTimer() {
    if (Engine::UI::TextLabel* text = _timerText.Get()) {
        text->SetText(RefreshText(Now()));
    }
}

// Called when the bar has refreshed, which also happens at partial progress, so the count is
// tested again here. The campaign pays first; the animation only follows a collection that
// succeeded.
void ChallengeMainPopup::OnAdditionalRewardProgressRefreshed() {
    const auto campaign = Campaign();
    if (!campaign || !IsShowing() || campaign->IsAdditionalRewardCollected() ||
        campaign->AmountOfDailyChallengesForReward() < 1 ||
        campaign->CompletedDailyChallengesCount() < campaign->AmountOfDailyChallengesForReward()) {
        return;
    }
    std::shared_ptr<const SkuBundle> reward;
    if (!campaign->TryCollectAdditionalDailyChallengesReward(
            ChallengeCenterFunnel("ChallengesAdditionalRewardCollected"), reward)) {
        return;
    }
    // The grant and the collected flag are in the player's stores together: the save keeps both.
    if (services_ && services_->SaveNow) {
        services_->SaveNow();
    }
    // Has to come before SetupChallenges: the hiding flag keeps that method from switching the bar
    // off. The other way round the bar would already be inactive and would vanish without
    // shrinking.
    HideDailyBar();
    SetupChallenges();
    if (ChallengesRewardView* view = _rewardView.Get(); view != nullptr && reward) {
        // The id -1 stands for a reward without a row, so RewardCollected answers it with a plain
        // refresh instead of taking a row away.
        view->CollectRewardAnimation(-1, *reward, false);
    }
}

void ChallengeMainPopup::HideDailyBar() {
    Engine::GameObject* bar = _dailyBar.Get();
    if (bar == nullptr || !bar->ActiveSelf() || barHiding_) {
        return;
    }
    barHiding_ = true;
    Engine::ObjectPtr<ChallengeMainPopup> self(this);
    Engine::ObjectPtr<Engine::GameObject> held(bar);
    // The callback first switches the bar off and then puts its scale back to 1, so that the bar
    // is at full size when it is next made active. The bar and the popup are checked apart, as
    // either may be gone by then.
    Widgets::AnimationsUtils::PlayScalarHide(*bar->GetTransform(), BarHideSeconds, 0, [self, held] {
        if (Engine::GameObject* shrunk = held.Get()) {
            shrunk->SetActive(false);
            shrunk->GetTransform()->SetLocalScale({1, 1, 1});
        }
        if (ChallengeMainPopup* popup = self.Get()) {
            popup->barHiding_ = false;
        }
    });
}

void ChallengeMainPopup::RewardCollected(std::int32_t id) {
    if (!IsShowing()) {
        return;
    }
    // Only the reward now in flight takes its row away. The id is cleared first, so that the popup
    // no longer counts the reward as flying while the row goes.
    if (id >= 0 && id == flyingId_) {
        flyingId_ = -1;
        TakeRowAway(id);
        return;
    }
    RefreshRows();
}

// Starts or extends the count on the coins label. From 100 a value of 30 counts to 130; if 20 more
// arrive while the label reads 110, it goes on from 110 to 150.
void ChallengeMainPopup::RefreshCoinsCounter(std::int32_t value) {
    Engine::UI::TextLabel* text = _coinsText.Get();
    if (text == nullptr) {
        return;
    }
    if (Engine::GameObject* holder = _coinsHolder.Get()) {
        Widgets::AnimationsUtils::PlayReactionAnimation(*holder->GetTransform(), CoinsReactionSeconds);
    }
    const std::string shown = text->Text();
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), number);
    // The whole label has to be a number: a text such as "1,200" stops the parse at the comma, and
    // the label is then left as it is.
    if (error != std::errc() || end != shown.data() + shown.size()) {
        return;
    }
    // A count still running goes on from where it is to its end plus this one.
    coinsFrom_ = number;
    coinsTo_ = (coinsClock_ >= 0 ? coinsTo_ : number) + value;
    coinsClock_ = 0;
}

// The clamp holds t at 0 during the delay, so the label keeps its start value until then. From 100
// to 130, t = 0.5 shows 115, and at t = 1 the exact end value is written before the count stops.
void ChallengeMainPopup::UpdateCoinsCounter(float dt) {
    if (coinsClock_ < 0) {
        return;
    }
    coinsClock_ += dt;
    const float t = std::clamp((coinsClock_ - CoinsDelaySeconds) / CoinsCountSeconds, 0.0f, 1.0f);
    const auto shown = coinsFrom_ + static_cast<std::int64_t>(static_cast<double>(coinsTo_ - coinsFrom_) * t);
    if (Engine::UI::TextLabel* text = _coinsText.Get()) {
        text->SetText(std::to_string(shown));
    }
    if (t >= 1) {
        coinsClock_ = -1;
    }
}

void ChallengeMainPopup::Update() {
    GenericPopup::Update();
    if (!IsShowing()) {
        return;
    }
    markClock_ += Engine::Time::DeltaTime();
    markOutClock_ += Engine::Time::DeltaTime();
    // Any scroll closes the daily bar's tooltip.
    if (Engine::UI::ScrollRect* scroll = _scrollRect.Get(); scroll != nullptr && scroll->Content() != nullptr) {
        const float y = scroll->Content()->AnchoredPosition().y;
        // The first frame after showing has no earlier position to compare with, so it does not
        // count as a scroll.
        if (lastContentY_ && *lastContentY_ != y) {
            if (ChallengeProgressView* bar = _progressView.Get()) {
                bar->ShowTooltip(false);
            }
        }
        lastContentY_ = y;
    }
    // A going row's list places its rows itself until it has settled.
    if (goingId_ < 0) {
        UpdateItems();
    }
    UpdateCoinsCounter(Engine::Time::DeltaTime());
    if (startUpLeft_ >= 0) {
        startUpLeft_ -= Engine::Time::DeltaTime();
        if (startUpLeft_ <= 0) {
            EndStartUp();
        }
    }
    // Texts, skip rules and the signature are checked at this interval and not each frame; only
    // the placing of rows and the running counts need every frame.
    updateTimer_ += Engine::Time::DeltaTime();
    if (updateTimer_ >= TimerSeconds) {
        updateTimer_ = 0;
        UpdateMainTimer();
        RefreshRows();
    }
}

// A press claims a waiting reward; without one it follows the challenge's link. The tutorial ends
// on a press on its row even if the press then leads to nothing.
void ChallengeMainPopup::OnChallengeClicked(std::int32_t id) {
    if (id == tutorialId_) {
        TutorialFinished();
    }
    ChallengesDataItem* record = list_.FindRecord(id);
    const auto campaign = Campaign();
    if (record == nullptr || !record->Challenge || !campaign || IsBusyWithARow()) {
        return;
    }
    // A copy of the shared pointer, so the challenge stays alive through the calls below even if
    // the list is rebuilt and its record goes.
    const ChallengePtr challenge = record->Challenge;
    if (challenge->CanCollectReward()) {
        std::shared_ptr<const SkuBundle> reward;
        if (campaign->TryCollectChallengeReward(*challenge, ChallengeCenterFunnel("ChallengeRewardCollected"),
                                                reward)) {
            // The grant and the collected flag are in the player's stores together: the save keeps both.
            if (services_->SaveNow) {
                services_->SaveNow();
            }
            paidSignature_ = Signature();
            // Paid and saved: the reward flies, and once it has landed the row goes.
            ChallengesRewardView* view = _rewardView.Get();
            // With nothing to fly no landing would ever call back, so the row is taken away at
            // once.
            if (view == nullptr || !reward) {
                TakeRowAway(id);
                return;
            }
            // Set before the animation starts, because RewardCollected recognises the landing by
            // this id, and the timed refresh must leave the list alone meanwhile.
            flyingId_ = id;
            if (ChallengesPoolRow* row = list_.FindRow(id); row != nullptr && row->Slot < rows_.size()) {
                if (ChallengeItemView* claimed = rows_[row->Slot].Get()) {
                    claimed->SetPressable(false);
                    claimed->PlayClaim();
                    if (Engine::EngineTweens::IsInstalled()) {
                        Widgets::AnimationsUtils::PlayReactionAnimation(*claimed->GetGameObject()->GetTransform(),
                                                                        ClaimReactionSeconds);
                    }
                }
            }
            view->CollectRewardAnimation(id, *reward, true);
        }
        // A press on a waiting reward ends here even if the collection failed; it does not go on
        // to the link.
        return;
    }
    // During a word level a link would leave the level: only a campaign that allows it, over a level that comes
    // back from the save as it was.
    if (services_->IsInWordLevel && services_->IsInWordLevel()) {
        // Without the key in the campaign's data the answer is false, so links in a level are off
        // unless the campaign turns them on.
        const bool allowed = KeyValueStorageExtensions::GetBool(campaign->Data(), LinksInLevelKey, false);
        if (!allowed || !services_->IsLevelUsingSaves || !services_->IsLevelUsingSaves()) {
            return;
        }
    }
    if (!services_->RunLink || challenge->CtaDeeplink().empty()) {
        return;
    }
    Engine::ObjectPtr<ChallengeMainPopup> self(this);
    std::string type;
    std::string value;
    // Given to the link's runner, which decides when to call it; by then the popup may be closed
    // or gone, hence both tests.
    const auto close = [self] {
        if (ChallengeMainPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
            popup->Hide(true);
        }
    };
    // RunLink also fills type and value for the analytics event. If it returns false, the link
    // counts as not followed: the challenge is not told and nothing is sent.
    if (!services_->RunLink(challenge->CtaDeeplink(), close, type, value)) {
        return;
    }
    challenge->InvokeCtaDeeplink();
    const auto feature = services_->Feature ? services_->Feature() : nullptr;
    if (const auto& analytics = feature ? feature->AnalyticsAdapter() : nullptr) {
        analytics->SendChallengeActionClicked(ChallengeCenterEvents::ViewOf(*challenge), type, value,
                                              ChallengeCenterFunnel("CTA"));
    }
}

// Offers a video in return for skipping the challenge. The skip itself waits for the video's
// callback; here the press is only checked and the challenge marked as pending.
void ChallengeMainPopup::OnRefreshChallengeClicked(std::int32_t id) {
    ChallengesDataItem* record = list_.FindRecord(id);
    const auto campaign = Campaign();
    if (record == nullptr || !record->Challenge || !campaign || !services_ || IsBusyWithARow()) {
        return;
    }
    if (!services_->CanShowVideo || !services_->ShowVideo || !services_->CanShowVideo(VideoPlacement)) {
        if (services_->ShowAdsNotReady) {
            services_->ShowAdsNotReady();
        }
        return;
    }
    const std::string uniqueId = record->Challenge->UniqueId();
    // One video per challenge at a time. The mark uses the unique id and not the record's id, so
    // that it still fits after the list has been rebuilt.
    if (std::find(pendingSkips_->begin(), pendingSkips_->end(), uniqueId) != pendingSkips_->end()) {
        return;
    }
    pendingSkips_->push_back(uniqueId);
    const auto funnel = Funnel::Create(std::string(VideoPlacement), std::string(VideoPlacement), std::nullopt);
    // The video can outlast the popup and the campaign, so its callbacks hold them weakly and look
    // again when they run.
    const std::weak_ptr<ChallengeCenterCampaign> weakCampaign = campaign;
    const std::weak_ptr<Features::ChallengeCenterChallenge> weakChallenge = record->Challenge;
    const std::weak_ptr<const ChallengeMainPopupServices> weakServices = services_;
    const std::weak_ptr<std::vector<std::string>> pending = pendingSkips_;
    Engine::ObjectPtr<ChallengeMainPopup> self(this);
    // Erasing an id that is no longer in the list does nothing, so both callbacks may call this
    // for the same video.
    const auto release = [pending, uniqueId] {
        if (const auto held = pending.lock()) {
            held->erase(std::remove(held->begin(), held->end(), uniqueId), held->end());
        }
    };
    // Shared, so that copies of the callback see the same flag and a second call cannot skip
    // twice.
    const auto paid = std::make_shared<bool>(false);
    // The skip is the video's reward: it runs in its callback, once, whether or not the popup is still open. A
    // video that ends unpaid frees the skip button for another try.
    services_->ShowVideo(
        VideoPlacement, funnel,
        [weakCampaign, weakChallenge, weakServices, release, paid, uniqueId, funnel, self, id] {
            release();
            if (*paid) {
                return;
            }
            *paid = true;
            const auto owner = weakCampaign.lock();
            const auto challenge = weakChallenge.lock();
            if (!owner || !challenge) {
                return;
            }
            // Skip and save come before the look at the popup, since the player has earned them
            // even if it was closed meanwhile; only the row's own reaction needs it open.
            owner->SkipChallenge(challenge, funnel);
            if (const auto services = weakServices.lock(); services && services->SaveNow) {
                services->SaveNow();
            }
            if (ChallengeMainPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
                popup->SkipPaid(id, uniqueId);
            }
        },
        [release](bool) { release(); });
}

// Registers the popup together with the component types its rows, bar, tooltip and rewards are
// made of, then the function that fills a popup from its layout.
void ChallengeMainPopup::Register(Engine::UI::UILayoutLoader& loader,
                                  std::shared_ptr<const ChallengeMainPopupServices> services) {
    using Popups::PopupLayouts;
    ChallengeItemView::Register(loader);
    ChallengeRewardItem::Register(loader, services ? services->SkuAssets : nullptr);
    ChallengePrizeTooltip::Register(loader);
    ChallengeProgressView::Register(loader);
    ChallengesRewardView::Register(loader);
    RewardItemLayouts::Register(loader);
    PopupLayouts::Register<ChallengeMainPopup>(
        loader, "ChallengeMainPopup",
        [services](ChallengeMainPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_scrollRect", later, popup._scrollRect);
            PopupLayouts::Reference(go, c, "_rowTemplate", later, popup._rowTemplate);
            PopupLayouts::Reference(go, c, "_timerText", later, popup._timerText);
            PopupLayouts::Reference(go, c, "_dailyText", later, popup._dailyText);
            PopupLayouts::Reference(go, c, "_dailyRewardText", later, popup._dailyRewardText);
            PopupLayouts::Object(go, c, "_dailyBar", later,
                                 [&popup](Engine::GameObject& found) { popup._dailyBar.Reset(&found); });
            PopupLayouts::Object(go, c, "_tutorialMark", later,
                                 [&popup](Engine::GameObject& found) { popup._tutorialMark.Reset(&found); });
            PopupLayouts::Reference(go, c, "_progressView", later, popup._progressView);
            PopupLayouts::Reference(go, c, "_rewardView", later, popup._rewardView);
            PopupLayouts::Reference(go, c, "_coinsText", later, popup._coinsText);
            PopupLayouts::Object(go, c, "_coinsHolder", later,
                                 [&popup](Engine::GameObject& found) { popup._coinsHolder.Reset(&found); });
            PopupLayouts::Reference(go, c, "_dailyCover", later, popup._dailyCover);
            PopupLayouts::Object(go, c, "_dailyCompleted", later,
                                 [&popup](Engine::GameObject& found) { popup._dailyCompleted.Reset(&found); });
            PopupLayouts::Reference(go, c, "_timerHolder", later, popup._timerHolder);
            PopupLayouts::Reference(go, c, "_completedTimerHolder", later, popup._completedTimerHolder);
            PopupLayouts::Object(go, c, "_tutorialShade", later,
                                 [&popup](Engine::GameObject& found) { popup._tutorialShade.Reset(&found); });
            PopupLayouts::Reference(go, c, "_prizeTooltip", later, popup._prizeTooltip);
            ChallengesListValues& values = popup._values;
            // Spacing falls back to 10 and the offsets to 0 when the layout leaves them out. The
            // values sit in the popup, so the copy constructor hands them on to its clones.
            values.Spacing = c.value("_spacing", 10.0f);
            values.XOffset = c.value("_xOffset", 0.0f);
            values.TopOffset = c.value("_topOffset", 0.0f);
            values.BottomOffset = c.value("_bottomOffset", 0.0f);
            values.CoverBottomOffset = c.value("_coverBottomOffset", 0.0f);
            values.TopOffsetCompleted = c.value("_topOffsetCompleted", 0.0f);
            values.ProgressBarOffset = c.value("_progressBarOffset", 0.0f);
            // The services are stored in the popup built from the layout, and its copies share the
            // same object.
            popup.SetServices(services);
        });
}

} // namespace Corvella::Tillora
