/*
 * Drives one showing of the popup as a chain: OnShowing clears what the last showing left, then
 * come the interstitial, the rewards, the piggy count, the tasks and the bottom panel. Each wait
 * in that chain is a coroutine that looks the popup up again through an ObjectPtr before it goes
 * on. Services are fetched through services_, with an empty set standing in when there is no
 * source, so a callback is tested before it is called here. Buttons and task cards end in Close,
 * which hides the popup with the player's choice. OnShowing, UpdateEverySecond and OnHiding share
 * the MREC flags.
 */
#include "wordgame/endlevel/LevelCompletedPopup.h"

#include "wordgame/endlevel/LevelRewardPresentation.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "player/skus/SkuId.h"
#include "rewards/RewardItemText.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

namespace Corvella::Tillora {

// Copies the layout references and the service source only. Subscriptions, reward labels, the
// strip in use, the piggy handle and the state of a showing start fresh in the copy. The copied
// references still name the source's objects until OnCloned remaps them.
LevelCompletedPopup::LevelCompletedPopup(const LevelCompletedPopup& other)
    : GenericPopup(other), _rewardsRoot(other._rewardsRoot), _shovelCounter(other._shovelCounter),
      _backButton(other._backButton), _bottomPanel(other._bottomPanel), _tasks(other._tasks),
      _bannerStrip(other._bannerStrip), _piggyButton(other._piggyButton), services_(other.services_) {}

// Wires the child components to the popup. The callbacks hold an ObjectPtr instead of this, and
// resolve it and test for null on every call, because the children may call long after Awake has
// returned.
void LevelCompletedPopup::Awake() {
    GenericPopup::Awake();
    Engine::ObjectPtr<LevelCompletedPopup> self(this);
    if (LevelCompletedBottomPanel* panel = _bottomPanel.Get()) {
        // services_ is read when the panel asks, not here, so it may be set after Awake and still
        // take effect.
        panel->SetServices([self] {
            const LevelCompletedPopup* popup = self.Get();
            const LevelCompletedPopupServices services =
                popup != nullptr && popup->services_ ? popup->services_() : LevelCompletedPopupServices{};
            return LevelCompletedBottomPanelServices{.LastLevelWon = services.LastLevelWon,
                                                     .MinLevelToShowNextLevel = services.MinLevelToShowNextLevel,
                                                     .LevelDifficulty = services.LevelDifficulty};
        });
        // The IsShowing test drops a press that arrives when the popup is not showing, which would
        // otherwise close it outside a showing.
        nextClick_ = panel->NextLevelButtonClicked.Subscribe([self] {
            if (LevelCompletedPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
                popup->OnNextLevelClicked();
            }
        });
    }
    if (EndLevelTasksArea* tasks = _tasks.Get()) {
        tasks->SetServices([self]() -> std::shared_ptr<const EndLevelTaskServices> {
            const LevelCompletedPopup* popup = self.Get();
            const LevelCompletedPopupServices services =
                popup != nullptr && popup->services_ ? popup->services_() : LevelCompletedPopupServices{};
            return services.Tasks ? services.Tasks() : nullptr;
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

// A field added to the copy constructor that points into the popup's own hierarchy needs a line
// here too, or the clone would drive the source's object. strip_ and rewards_ need none because
// they are not copied.
void LevelCompletedPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    _rewardsRoot.Reset(map.Remap(_rewardsRoot.Get()));
    _shovelCounter.Reset(map.Remap(_shovelCounter.Get()));
    _backButton.Reset(map.Remap(_backButton.Get()));
    _bottomPanel.Reset(map.Remap(_bottomPanel.Get()));
    _tasks.Reset(map.Remap(_tasks.Get()));
    _bannerStrip.Reset(map.Remap(_bannerStrip.Get()));
    _piggyButton.Reset(map.Remap(_piggyButton.Get()));
}

// Empties the task area and the panel at the start of a showing, so the last level's content is
// not on view while an interstitial or the piggy count holds back the new one.
void LevelCompletedPopup::Reset() {
    if (EndLevelTasksArea* tasks = _tasks.Get()) {
        tasks->ResetState();
    }
    if (LevelCompletedBottomPanel* panel = _bottomPanel.Get()) {
        panel->ResetState();
    }
}

// The order matters: old coroutines stop first, the result, piggy, banners and MREC flag are
// stored next, and only then may ShowRewardSequence run, since it and the steps after it read
// those members.
void LevelCompletedPopup::OnShowing(std::shared_ptr<LevelCompletedPopupInData> inData,
                                    std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // A wait left from the previous showing would otherwise resume and fill the popup a second
    // time.
    StopAllCoroutines();
    const LevelCompletedPopupServices services = services_ ? services_() : LevelCompletedPopupServices{};
    const std::shared_ptr<const EndLevelTaskServices> tasks = services.Tasks ? services.Tasks() : nullptr;
    // No task services means no tasks; services without the predicate count as allowed.
    ableShowTasks_ = tasks != nullptr &&
                     (!tasks->IsAbleToShowTasksInLevelCompletePopup || tasks->IsAbleToShowTasksInLevelCompletePopup());
    wordGameResult_ = inData ? inData->LevelResult : WordGameResult{};
    // The old count is cancelled and the source replaced, because the new count needs a token that
    // neither this Cancel nor the one in OnHiding has already ended.
    piggyCount_.Cancel();
    piggyCount_ = CancellationTokenSource();
    Engine::GameObject* piggyButton = _piggyButton.Get();
    piggy_ = piggyButton != nullptr && services.PiggyButton ? services.PiggyButton(*piggyButton) : nullptr;
    if (piggy_) {
        // The level's coins show here: the lobby's step has nothing left to show of them.
        piggy_->LockStateBeforeAddCoinsSequence();
        PiggyBank2Action::SetPending(false);
    }
    // Taken before ShowBannerStrip, which reads the member. Taking uses up a show, so this happens
    // once per showing.
    bannerPages_ = services.TakeBannerPages ? services.TakeBannerPages() : std::nullopt;
    ShowBannerStrip(services);
    Reset();
    ClearRewards();
    if (Engine::UI::TextLabel* counter = _shovelCounter.Get()) {
        const std::int64_t shovels = services.ShovelBalance ? services.ShovelBalance() : 0;
        counter->SetText("Shovels " + std::to_string(shovels));
    }
    mrecHidden_ = false;
    // Must be known before the reward sequence starts, as it decides whether the bottom panel is
    // delayed.
    mrecVisible_ = services.ShowMRec && services.ShowMRec();
    const bool showLevelReward = inData && inData->ShowLevelReward;
    // Needs both the request in the in-data and an ad to show; a missing HasInterstitial counts as
    // yes. If any part fails, the rewards start at once in this same call.
    const bool interstitial = inData && inData->ShowInterstitial && services.ShowInterstitial &&
                              (!services.HasInterstitial || services.HasInterstitial());
    if (!interstitial) {
        ShowRewardSequence(services, showLevelReward);
        return;
    }
    Task<> shown = services.ShowInterstitial();
    Engine::ObjectPtr<LevelCompletedPopup> self(this);
    // The services are captured by value because OnShowing has returned by the time the ad ends. A
    // failed ad is also completed, so the rewards still follow it.
    StartCoroutine([self, shown, services, showLevelReward]() -> Engine::Routine {
        Engine::WaitUntil gone([shown] { return shown.IsCompleted(); });
        co_await gone;
        if (shown.IsFaulted()) {
            Engine::Debug::LogError("The LevelCompleted interstitial failed.");
        }
        if (LevelCompletedPopup* popup = self.Get()) {
            popup->ShowRewardSequence(services, showLevelReward);
        }
    });
}

// Reuses one strip across showings: the layout's if it has one, else an object made the first time
// there are pages. Without pages an existing strip is still initialised again, with a swipe time
// of 0, and gets no page.
void LevelCompletedPopup::ShowBannerStrip(const LevelCompletedPopupServices& services) {
    if (strip_.Get() == nullptr && _bannerStrip.Get() != nullptr) {
        strip_.Reset(_bannerStrip.Get());
    }
    EndLevelPromotionContainerView* strip = strip_.Get();
    if (!bannerPages_ && strip == nullptr) {
        return;
    }
    if (strip == nullptr) {
        strip =
            Engine::GameObject::Create("BannerStrip", GetGameObject())->AddComponent<EndLevelPromotionContainerView>();
        strip_.Reset(strip);
    }
    strip->SetPictureSource(services.BannerPicture);
    strip->SetTranslate(services.Translate);
    strip->Initialize(bannerPages_ ? static_cast<float>(bannerPages_->autoSwipeInSeconds) : 0.0f);
    if (!bannerPages_) {
        return;
    }
    const auto& banners = bannerPages_->banners;
    for (std::size_t i = 0; i < banners.size(); ++i) {
        if (banners[i].ctaAvailable) {
            // The index is the banner's place in the whole group, not a count of pages set up: if
            // only the first of three is unavailable, pages 1 and 2 are set up.
            strip->SetupSimpleBannerPage(static_cast<std::int32_t>(i), banners, services.OpenBannerTarget);
        }
    }
}

void LevelCompletedPopup::ShowRewardSequence(const LevelCompletedPopupServices& services, bool showLevelReward) {
    if (showLevelReward) {
        ShowRewards(wordGameResult_);
    }
    if (!piggy_) {
        ShowTasksAndBottomPanel(services);
        return;
    }
    // The token ties the count to this showing: OnHiding cancels it.
    Task<> counted = piggy_->ShowAddCoinsToPiggy(piggyCount_.Token());
    Engine::ObjectPtr<LevelCompletedPopup> self(this);
    StartCoroutine([self, counted, services]() -> Engine::Routine {
        Engine::WaitUntil done([counted] { return counted.IsCompleted(); });
        co_await done;
        // The wait tests completion, not success, so a failed count does not hold back the tasks.
        // IsShowing keeps a popup hidden in the meantime from being filled.
        if (LevelCompletedPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
            popup->ShowTasksAndBottomPanel(services);
        }
    });
}

void LevelCompletedPopup::ShowTasksAndBottomPanel(const LevelCompletedPopupServices& services) {
    // The rewards are on the popup: the task area fills once, then the bottom panel follows.
    if (ableShowTasks_ || (_tasks && _tasks->IsAbleToShowPuzzleTasks())) {
        ShowTasks();
    }
    const float delay = mrecVisible_ && services.PlayDelay ? services.PlayDelay() : 0.0f;
    // Written as a negation so that NaN, like zero or a negative delay, shows the panel at once.
    if (!(delay > 0.0f)) {
        ShowBottomPanel();
        return;
    }
    Engine::ObjectPtr<LevelCompletedPopup> self(this);
    StartCoroutine([self, delay]() -> Engine::Routine {
        Engine::WaitForSecondsRealtime wait(delay);
        co_await wait;
        if (LevelCompletedPopup* popup = self.Get()) {
            popup->ShowBottomPanel();
        }
    });
}

void LevelCompletedPopup::ShowBottomPanel() {
    if (LevelCompletedBottomPanel* panel = _bottomPanel.Get()) {
        // Passes the address of the member, not of a local, so the result outlives this call and
        // is the one stored by the latest OnShowing.
        panel->SetupBottomPanel(&wordGameResult_, true);
    }
}

// Fills the area with one kind of content. The puzzle entry wins over the task cards and shows
// even when ableShowTasks_ is false.
void LevelCompletedPopup::ShowTasks() {
    EndLevelTasksArea* tasks = _tasks.Get();
    if (tasks == nullptr) {
        return;
    }
    Engine::ObjectPtr<LevelCompletedPopup> self(this);
    const auto close = [self](PlayNextActionType next, const TasksInfoData::TaskPtr& task) {
        if (LevelCompletedPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
            popup->Close(next, task);
        }
    };
    const auto nextLevel = [self] {
        if (LevelCompletedPopup* popup = self.Get(); popup != nullptr && popup->IsShowing()) {
            popup->OnNextLevelClicked();
        }
    };
    if (tasks->IsAbleToShowPuzzleTasks()) {
        tasks->ShowPuzzleTask(nextLevel);
        return;
    }
    // The caller lets a false flag through only for the puzzle entry, so this matters when the
    // puzzle check has changed its answer since then.
    if (!ableShowTasks_) {
        return;
    }
    // The two card callbacks differ only in the action they close with, which tells the receiver
    // how the task is paid.
    tasks->Show([close](const TasksInfoData::TaskPtr& task) { close(PlayNextActionType::RunTask, task); },
                [close](const TasksInfoData::TaskPtr& task) { close(PlayNextActionType::RunTaskForVideoReward, task); },
                nextLevel);
}

// Acts only on a change of cover, remembered in mrecHidden_: three covered ticks hide the MREC
// once, and the first uncovered tick brings it back once. With no manager or no active popup it
// counts as uncovered.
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
    piggyCount_.Cancel();
    // Remembered before the flags are cleared; clearing them first leaves the state reset even if
    // the ad service throws.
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

// Adds one label per item below _rewardsRoot. It only appends and always starts at the top, so
// ClearRewards must have run first or the rows would overlap.
void LevelCompletedPopup::ShowRewards(const WordGameResult& result) {
    Engine::GameObject* root = _rewardsRoot.Get();
    if (root == nullptr) {
        return;
    }
    const LevelCompletedPopupServices services = services_ ? services_() : LevelCompletedPopupServices{};
    // Without a balance the starting amount stands in, so the earned coins come to 0 and no coin
    // row appears.
    const std::int64_t coins = services.CoinBalance ? services.CoinBalance() : result.orininalCoinsAmount;
    float y = 0.0f;
    for (const SkuItem& item : LevelRewardPresentation::BuildPresentedBundle(result, coins)) {
        Engine::GameObject* go = Engine::GameObject::Create("Reward", root);
        // Rows sit at -35, -105, -175 and so on: a step of 70 leaves a gap of 10 between rows 60
        // high.
        go->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y - 35.0f},
                                                                    {600.0f, 60.0f});
        auto* label = go->AddComponent<Engine::UI::TextLabel>();
        label->SetText(RewardItemText(item));
        label->SetFontSize(44);
        // In the popup's own text colour (a new label is white, unreadable on a light panel).
        if (const Engine::UI::TextLabel* counter = _shovelCounter.Get()) {
            label->SetColor(counter->GetColor());
        }
        rewards_.emplace_back(label);
        y -= 70.0f;
    }
}

void LevelCompletedPopup::ClearRewards() {
    for (auto& reward : rewards_) {
        if (Engine::UI::TextLabel* label = reward.Get()) {
            // Destroys the whole row object, not just its label, and does so at once, so old rows
            // are gone before new ones are made.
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

// A missing IsNextLevelLoaded counts as loaded, so the popup closes instead of trapping the
// player.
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

// The task is set only for the two task actions; the next-level and home exits leave it null.
void LevelCompletedPopup::Close(PlayNextActionType next, TasksInfoData::TaskPtr task) {
    auto out = std::make_shared<LevelCompletedPopupOutData>();
    out->PlayNextAction = next;
    out->PlayNextTask = std::move(task);
    Hide(false, out, nullptr);
}

void LevelCompletedPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader,
                                         std::function<LevelCompletedPopupServices()> services) {
    Popups::PopupLayouts::Register<LevelCompletedPopup>(
        loader, "LevelCompletedPopup",
        [services](LevelCompletedPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                   const Popups::PopupLayouts::Later& later) {
            // The source is stored, not its result, so each use sees the current services.
            popup.services_ = services;
            Popups::PopupLayouts::Object(go, c, "_rewardsRoot", later,
                                         [&popup](Engine::GameObject& object) { popup._rewardsRoot.Reset(&object); });
            Popups::PopupLayouts::Reference(go, c, "_shovelCounter", later, popup._shovelCounter);
            Popups::PopupLayouts::Reference(go, c, "_backButton", later, popup._backButton);
            Popups::PopupLayouts::Reference(go, c, "_bottomPanel", later, popup._bottomPanel);
            Popups::PopupLayouts::Reference(go, c, "_tasks", later, popup._tasks);
            // Optional paths are bound only when the component names them; otherwise the pointer
            // stays null, which ShowBannerStrip and OnShowing handle.
            if (c.contains("_bannerStrip")) {
                Popups::PopupLayouts::Reference(go, c, "_bannerStrip", later, popup._bannerStrip);
            }
            if (c.contains("_piggyButton")) {
                Popups::PopupLayouts::Object(go, c, "_piggyButton", later, [&popup](Engine::GameObject& object) {
                    popup._piggyButton.Reset(&object);
                });
            }
        });
    // The popup's child components are registered along with it, so one call covers them.
    LevelCompletedBottomPanel::RegisterLayout(loader);
    EndLevelTasksArea::RegisterLayout(loader);
    EndLevelPromotionContainerView::RegisterLayout(loader);
}

} // namespace Corvella::Tillora
