/*
 * Shows one collection as a popup: the action preloads the item pictures and opens it, and showing
 * then builds a card per item, the event's milestone and the timed entrance. Clicks on the cards
 * either open a viewer or, in wild-card mode, choose the item that receives a card. The per-item
 * lists share one index, and delayed steps go through later_, so hiding can stop them together. A
 * showing starts by clearing what the previous one left, because the same popup object can be
 * shown again.
 */
#include "challenges/collections/views/CollectionPopup.h"

#include "challenges/collections/CollectionsExtensions.h"
#include "challenges/collections/views/CollectableItemView.h"
#include "challenges/collections/views/CollectionsAlbumLayout.h"
#include "challenges/collections/views/CollectionsWildCardApply.h"
#include "challenges/collections/views/CollectionsWildCardViews.h"

#include "ui/popups/framework/PopupLayouts.h"

#include "framework/core/TaskUtilities.h"
#include "platform/graphics/Sprite.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "ui/widgets/AnimationsUtils.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

using Parts = CollectionsViewParts;

std::shared_ptr<CollectionPopupInData> CollectionInData(std::shared_ptr<CollectionsCampaign> campaign,
                                                        std::optional<std::map<std::int32_t, std::int32_t>> state,
                                                        bool useWildCard) {
    auto data = std::make_shared<CollectionPopupInData>();
    data->Campaign = std::move(campaign);
    data->ItemsPreviousState = std::move(state);
    data->UseWildCard = useWildCard;
    return data;
}

} // namespace

// The campaign is copied into the in-data and moved into campaign_ afterwards. Base classes are
// initialised before members, so moving it in the base call would leave campaign_ empty.
CollectionPopupAction::CollectionPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                             std::shared_ptr<CollectionsCampaign> campaign,
                                             std::optional<std::map<std::int32_t, std::int32_t>> itemsPreviousState,
                                             bool useWildCard,
                                             std::shared_ptr<const CollectionPopupActionServices> services)
    : PopupAction(Popups::PopupID::collection_popup,
                  CollectionInData(campaign, std::move(itemsPreviousState), useWildCard), std::move(placement),
                  std::move(funnel), false),
      campaign_(std::move(campaign)), services_(std::move(services)) {}

// Started without being awaited, so it takes the services and token by value to keep them in its
// own frame, and it catches everything because no caller would receive an exception.
Task<>
CollectionPopupAction::ShowLoadingCircleWithDelayAsync(std::shared_ptr<const CollectionPopupActionServices> services,
                                                       CancellationToken token) {
    try {
        Task<> wait =
            services->Delay ? services->Delay(LoadingCircleDelay, token) : Task<>::Delay(LoadingCircleDelay, token);
        co_await wait;
        // The token is checked again after the wait, since a wait that finished normally does not
        // prove that the preload is still running.
        if (!token.IsCancellationRequested() && services->StartLoadingCircle) {
            services->StartLoadingCircle();
        }
    } catch (const OperationCanceledException&) {
        // The preload ended first.
    } catch (...) {
        if (services->Logger) {
            services->Logger->LogError(std::current_exception(), "{MethodName} failed",
                                       "ShowLoadingCircleWithDelayAsync");
        }
    }
}

// Preloads the pictures while a delayed loading circle stands by, then shows the popup. A failed
// load ends in the no-internet notice instead of the popup, while an exception tidies up the
// circle and goes on to the queue.
Task<> CollectionPopupAction::InvokeAsync(CancellationToken cancellationToken) {
    // The queue awaits this routine and keeps the action; the copies below outlive an early end.
    const auto self = std::static_pointer_cast<CollectionPopupAction>(shared_from_this());
    const auto services = services_ ? services_ : std::make_shared<const CollectionPopupActionServices>();
    auto circle = std::make_shared<CancellationTokenSource>();
    Forget(ShowLoadingCircleWithDelayAsync(services, circle->Token()));
    bool loaded = false;
    try {
        Task<bool> preload = CollectionsCampaignExtensions::PreloadItemSpritesAsync(
            campaign_, services->Images ? services->Images() : nullptr,
            std::chrono::duration_cast<std::chrono::nanoseconds>(PreloadTimeout), AsyncActionPriority::Foreground,
            cancellationToken);
        loaded = co_await preload;
    } catch (...) {
        // The same clean-up as on the normal path, repeated here because the exception leaves the
        // routine; without it the circle could stay on screen or start after the action had
        // failed.
        if (services->StopLoadingCircle) {
            services->StopLoadingCircle();
        }
        circle->Cancel();
        circle->Dispose();
        throw;
    }
    // Runs whether or not the delay elapsed, so the stop callback can be called for a circle that
    // was not started. The cancel that follows ends a wait still pending, so no circle appears
    // over the popup.
    if (services->StopLoadingCircle) {
        services->StopLoadingCircle();
    }
    circle->Cancel();
    circle->Dispose();
    if (!loaded) {
        if (services->Logger) {
            services->Logger->LogWarning("The pictures of collection {Collection} did not load: no collection shown",
                                         campaign_ ? campaign_->Id() : -1);
        }
        if (services->ShowNoInternet) {
            services->ShowNoInternet();
        }
        co_return;
    }
    // The qualified call runs the base class's showing; an unqualified one would dispatch back to
    // this override and preload again without end. The token is moved here because this is its
    // last use.
    Task<> shown = self->PopupAction::InvokeAsync(std::move(cancellationToken));
    co_await shown;
}

void CollectionItemViewer::SetItemSprite(const std::string& sprite) {
    if (auto* image = Parts::Get<Engine::UI::Image>(GetGameObject(), "Image"); image != nullptr && !sprite.empty()) {
        image->SetSprite(sprite);
    }
}

// Plays the viewer's entrance as a series of delayed steps. Stopping the earlier ones first
// matters when the viewer is reopened during its closing: the pending step of Close would
// otherwise deactivate it again.
void CollectionItemViewer::Open() {
    later_.StopAll();
    // The viewer can be opened many times, but the Back handler is subscribed once, or a single
    // press would call Close repeatedly.
    if (!backWired_) {
        backWired_ = true;
        Engine::ObjectPtr<CollectionItemViewer> self(this);
        back_ = Parts::OnClick(GetGameObject(), "Back", [self] {
            if (CollectionItemViewer* viewer = self.Get()) {
                viewer->Close();
            }
        });
    }
    GetGameObject()->SetActive(true);
    Parts::SetShown(GetGameObject(), "Back", false);
    Engine::GameObject* image = Parts::Find(GetGameObject(), "Image");
    Parts::SetScale(image, 0);
    auto* group = GetGameObject()->GetComponent<Engine::UI::CanvasGroup>();
    if (group != nullptr) {
        group->SetAlpha(0);
    }
    constexpr int Steps = 4;
    // The fade is made of four jumps rather than a tween: alpha 0.25 at a quarter of InTime, 0.5
    // at half, 0.75 at three quarters and 1 at the end.
    for (int step = 1; step <= Steps; ++step) {
        later_.Later(*this, InTime * static_cast<float>(step) / Steps, [step](CollectionItemViewer& viewer) {
            if (auto* fading = viewer.GetGameObject()->GetComponent<Engine::UI::CanvasGroup>()) {
                fading->SetAlpha(static_cast<float>(step) / Steps);
            }
        });
    }
    later_.Later(*this, InTime * 0.5f, [](CollectionItemViewer& viewer) {
        if (Engine::GameObject* picture = Parts::Find(viewer.GetGameObject(), "Image")) {
            Widgets::AnimationsUtils::PlayScalarShow(*picture->GetTransform(), 0.33f, 1.0f, 0, [] {});
        }
    });
    // Back appears when the picture's 0.33 s scaling, begun at half of InTime, has ended, so the
    // player cannot close the viewer while the picture is still growing.
    later_.Later(*this, InTime * 0.5f + 0.33f,
                 [](CollectionItemViewer& viewer) { Parts::SetShown(viewer.GetGameObject(), "Back", true); });
}

// Cancels whatever remains of the entrance, so that a late fade step or the showing of Back cannot
// run into the exit.
void CollectionItemViewer::Close() {
    later_.StopAll();
    Parts::SetShown(GetGameObject(), "Back", false);
    if (Engine::GameObject* picture = Parts::Find(GetGameObject(), "Image")) {
        Widgets::AnimationsUtils::PlayScalarHide(*picture->GetTransform(), InTime * 0.5f);
    }
    // The object stays active until 1.3 × InTime: half of InTime for the picture to shrink and a
    // further 0.8 of it before the rest disappears.
    later_.Later(*this, InTime * 0.5f + 0.8f * InTime, [](CollectionItemViewer& viewer) {
        if (auto* group = viewer.GetGameObject()->GetComponent<Engine::UI::CanvasGroup>()) {
            group->SetAlpha(0);
        }
        viewer.GetGameObject()->SetActive(false);
    });
}

// Subscribes the buttons and records the layout's own measures, once per popup object although
// each showing calls it. The handlers hold an object pointer and test it on use, because the popup
// may be gone when they fire.
void CollectionPopup::WireOnce() {
    if (wiredOnce_) {
        return;
    }
    wiredOnce_ = true;
    Engine::ObjectPtr<CollectionPopup> self(this);
    wired_.push_back(Parts::OnClick(Root(), "Window/Apply", [self] {
        if (CollectionPopup* popup = self.Get()) {
            popup->ApplyWildCardToSelectedItem();
        }
    }));
    wired_.push_back(Parts::OnClick(Root(), "Window/Cancel", [self] {
        // Cancel reacts in wild-card mode alone, so a second press while the button is still
        // animating away does not play the exit again.
        if (CollectionPopup* popup = self.Get(); popup != nullptr && popup->useWildCard_) {
            popup->SwitchUseWildCardState(false);
            popup->Deselect();
            popup->HideApplyButton();
        }
    }));
    wired_.push_back(Parts::OnClick(Root(), "Window/Albums", [self] {
        if (CollectionPopup* popup = self.Get()) {
            popup->Leave(true);
        }
    }));
    wired_.push_back(Parts::OnClick(Root(), "Window/Play", [self] {
        if (CollectionPopup* popup = self.Get()) {
            popup->Leave(false);
        }
    }));
    if (Engine::GameObject* viewer = Parts::Find(Root(), "Window/Viewer");
        viewer != nullptr && viewer->GetComponent<CollectionItemViewer>() == nullptr) {
        viewer->AddComponent<CollectionItemViewer>();
    }
    if (Engine::GameObject* applyView = Parts::Find(Root(), "Window/ApplyView")) {
        auto* view = applyView->GetComponent<ApplyWildCardToCollectionView>();
        view = view != nullptr ? view : applyView->AddComponent<ApplyWildCardToCollectionView>();
        wired_.push_back(view->WildCardApplied.Subscribe([self](Engine::GameObject* item) {
            CollectionPopup* popup = self.Get();
            if (popup == nullptr) {
                return;
            }
            // The apply view reports the card object, which is turned back into its index. A card
            // that is no longer in the list gives itemViews_.size(), which OnItemWildCardApplied
            // accepts: it skips the card and still finishes the presentation.
            const auto found = std::find(popup->itemViews_.begin(), popup->itemViews_.end(), item);
            popup->OnItemWildCardApplied(static_cast<std::size_t>(found - popup->itemViews_.begin()));
        }));
    }
    if (auto* grid = Parts::Get<Engine::UI::GridLayoutGroup>(Root(), "Window/Items")) {
        // Taken before the first scaling, because BuildItems writes scaled values back into this
        // grid. Scaling from the grid's current values would compound: a coefficient of 1.2 would
        // give 1.44 on the second showing.
        gridBase_ = GridBase{grid->Padding().top, grid->Spacing().y, grid->CellSize().y};
    }
    // Kept apart because each showing with a campaign overwrites reverseAnimDuration with a value
    // that depends on the number of items.
    reverseBase_ = reverseAnimDuration;
}

// Prepares the popup for one showing: it first undoes the previous one, then binds the campaign,
// builds the cards and schedules what follows the entrance. The clean-up precedes the campaign
// check, so a showing without a campaign leaves no old cards behind.
void CollectionPopup::OnShowing(std::shared_ptr<CollectionPopupInData> inData,
                                std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    WireOnce();
    later_.StopAll();
    // Cancels the previous picture load before the lists are rebuilt; its indexes belong to the
    // old cards and would otherwise put pictures on the wrong new ones.
    ReleaseSpritesCache();
    for (Engine::GameObject* view : itemViews_) {
        Engine::GameObject::Destroy(view);
    }
    itemViews_.clear();
    itemIds_.clear();
    itemSprites_.clear();
    itemClicks_.clear();
    useWildCard_ = false;
    leaving_ = false;
    selected_ = -1;
    applying_ = -1;
    event_.reset();
    for (const char* part :
         {"Window/Apply", "Window/ApplyView", "Window/Viewer", "Window/ModeBackground", "Window/ModeTitle"}) {
        Parts::SetShown(Root(), part, false);
    }
    // Makes the mode animation of an earlier showing outdated, so its final check fails and it
    // cannot hide parts that this showing turns on.
    ++modeTurn_;
    for (const char* part : {"Window/ModeTitle", "Window/Cancel"}) {
        if (Engine::GameObject* found = Parts::Find(Root(), part)) {
            Engine::TransformTweens::Kill(*found->GetTransform());
        }
    }
    Parts::SetScale(Parts::Find(Root(), "Window/Cancel"), 0);
    Parts::SetShown(Root(), "Window/Cancel", false);
    campaign_ = inData ? inData->Campaign : nullptr;
    if (!campaign_) {
        if (services_ && services_->Logger) {
            services_->Logger->LogWarning("The collection popup has {What} to show and closes",
                                          inData ? "no collection" : "no record");
        }
        later_.Later(*this, 0, [](CollectionPopup& popup) { popup.Hide(true); });
        return;
    }
    Parts::LoadPicture(Root(), "Window/Background", campaign_->BackgroundUrl(), Images());
    UpdateCampaignProgress();
    const float coefficient = services_ && services_->ScaleCoefficient ? services_->ScaleCoefficient() : 1.0f;
    BuildItems(coefficient);
    // The delay passed equals the one BuildItems reaches after its last card. With 9 cards it is
    // FirstItemDelay plus 9 steps, one step after the ninth card's start.
    ShowEvent(FirstItemDelay + ItemDelayStep * static_cast<float>(itemViews_.size()));
    const bool useWildCard = inData->UseWildCard;
    // The reward or the wild-card mode waits for the entrance to end. The flag is copied into the
    // step, so the step does not depend on the in-data.
    later_.Later(*this, animDuration,
                 [useWildCard](CollectionPopup& popup) { popup.PopupShowAnimationEnded(useWildCard); });
    // More cards need a longer exit, so the duration grows by one step per card. It starts from
    // the recorded base, with a negative base counted as zero, and Leave uses half of it to time
    // the album.
    reverseAnimDuration =
        static_cast<float>(itemViews_.size()) * ItemDelayStep + (reverseBase_ > 0 ? reverseBase_ : 0.0f);
}

// Creates one card per item and fills itemViews_, itemIds_, itemSprites_ and itemClicks_ in step,
// so one index addresses the same item in all four. Without the container or the template no card
// is made and the lists stay empty.
void CollectionPopup::BuildItems(float coefficient) {
    Engine::GameObject* container = Parts::Find(Root(), "Window/Items");
    Engine::GameObject* prototype = Parts::Find(Root(), "Window/ItemTemplate");
    if (container == nullptr || prototype == nullptr) {
        return;
    }
    const auto images = services_ && services_->Images ? services_->Images() : nullptr;
    std::vector<std::pair<std::size_t, Assets::ImageId>> cached;
    Engine::ObjectPtr<CollectionPopup> self(this);
    float delay = FirstItemDelay;
    for (const auto& item : campaign_->CollectableItems()) {
        const std::size_t index = itemViews_.size();
        Engine::GameObject* view = Engine::GameObject::Instantiate(*prototype, container);
        view->SetName("Item" + std::to_string(index));
        view->SetActive(true);
        itemViews_.push_back(view);
        itemIds_.push_back(item->Id());
        // The empty entry holds this item's place until the picture loader stores a name there.
        itemSprites_.emplace_back();
        CollectableItemView::SetStroke(*view, true);
        CollectableItemView::SetNewBadgeVisibility(*view, false);
        Parts::SetShown(view, "Check", false);
        Parts::SetShown(view, "Selection", false);
        // The pictures come from the cache only: the action preloaded them.
        if (const std::string url = item->ImageUrl(); images && !url.empty()) {
            Assets::ImageId id("collectable_item_" + std::to_string(item->Id()), url);
            if (images->IsInCache(id)) {
                cached.emplace_back(index, std::move(id));
            }
        }
        // Must follow the push into itemIds_, because the update finds the item through the id at
        // this index.
        UpdateItemView(index);
        CollectableItemView::PlayInitView(*view, delay, coefficient, ItemScale);
        itemClicks_.push_back(Parts::OnClick(view, "", [self, index] {
            if (CollectionPopup* popup = self.Get()) {
                popup->OnItemClicked(index);
            }
        }));
        delay += ItemDelayStep;
    }
    if (auto* grid = container->GetComponent<Engine::UI::GridLayoutGroup>(); grid != nullptr && gridBase_) {
        auto padding = grid->Padding();
        // The padding is a whole number and the cast drops the fraction: a base of 10 with a
        // coefficient of 1.25 gives 12. Spacing and cell height keep theirs.
        padding.top = static_cast<std::int32_t>(static_cast<float>(gridBase_->top) * coefficient);
        grid->SetPadding(padding);
        grid->SetSpacing({grid->Spacing().x, gridBase_->spacingY * coefficient});
        grid->SetCellSize({grid->CellSize().x, gridBase_->cellY * coefficient});
    }
    // An entry in cached means that images was set, and images came from services_, so services_
    // can be used here without another check.
    if (!cached.empty()) {
        loading_ = std::make_shared<CancellationTokenSource>();
        Forget(LoadCachedSpritesAsync(self, images, std::move(cached), services_->Logger, loading_->Token()));
    }
}

// Puts the cached pictures on the cards one at a time. It is static and holds the popup through an
// object pointer, because the popup may be hidden, shown again or destroyed during each wait.
Task<> CollectionPopup::LoadCachedSpritesAsync(Engine::ObjectPtr<CollectionPopup> self,
                                               std::shared_ptr<Assets::IImageLoader> images,
                                               std::vector<std::pair<std::size_t, Assets::ImageId>> wanted,
                                               std::shared_ptr<Logging::ILogger> logger, CancellationToken token) {
    for (auto& [index, id] : wanted) {
        std::shared_ptr<Assets::ISpriteReference> sprite;
        try {
            Task<std::shared_ptr<Assets::ISpriteReference>> get = images->GetFromCache(id, token);
            sprite = co_await get;
        } catch (const OperationCanceledException&) {
            // Cancellation ends the whole run, whereas another failure below costs just the one
            // picture and the loop goes on.
            co_return;
        } catch (...) {
            if (logger) {
                logger->LogError(std::current_exception(), "The picture {Picture} failed", id.Id());
            }
            continue;
        }
        CollectionPopup* popup = self.Get();
        // Checked after the wait and before any member is touched. A sprite that arrives too late
        // is not yet in sprites_, so ReleaseSpritesCache would not find it and it has to be
        // disposed here.
        if (popup == nullptr || token.IsCancellationRequested()) {
            if (sprite) {
                sprite->Dispose();
            }
            co_return;
        }
        if (!sprite || index >= popup->itemViews_.size()) {
            continue;
        }
        // From here the popup owns the reference and disposes it in ReleaseSpritesCache. The
        // sprite's name is stored beside it so that the viewer can show the same picture when the
        // card is clicked.
        popup->sprites_.push_back(sprite);
        popup->itemSprites_[index] = sprite->Sprite() ? sprite->Sprite()->CatalogName() : std::string();
        if (const CollectionsAlbumItem* item =
                popup->campaign_ ? popup->campaign_->FindItem(popup->itemIds_[index]) : nullptr) {
            CollectableItemView::UpdateView(*popup->itemViews_[index], *item, popup->itemSprites_[index]);
        }
    }
}

// Reads the item afresh from the campaign by id, so a call after a wild card was applied shows the
// new count. An id the campaign does not know leaves the card as it is.
void CollectionPopup::UpdateItemView(std::size_t index) {
    const CollectionsAlbumItem* item = campaign_ ? campaign_->FindItem(itemIds_[index]) : nullptr;
    if (item == nullptr) {
        return;
    }
    CollectableItemView::SetProgress(*itemViews_[index], item->Progress());
}

// Shows the event's milestone when the event feeds this collection, and brings in the Play button
// late in the cards' entrance. Layouts without a milestone part skip all of it, so event_ stays
// empty there.
void CollectionPopup::ShowEvent(float delayReached) {
    if (Parts::Find(Root(), "Window/Milestone") == nullptr) {
        return;
    }
    const auto events = services_ && services_->Events ? services_->Events() : nullptr;
    std::shared_ptr<CollectionEventsCampaign> event;
    bool shown = false;
    if (events && events->TryGetCampaign(event) && event) {
        // Stored before it is known whether the milestone will show, because the paused sign and
        // the timer read event_ as well.
        event_ = event;
        std::shared_ptr<CollectionsCampaign> fed;
        // The milestone needs a current, unfinished stage, an event that is not paused and a fed
        // collection with this popup's id; an event for another collection shows no progress here.
        shown = event->Milestone() != nullptr && !event->IsCompleted() && event->TryGetCollectionsCampaign(fed) &&
                fed && fed->Id() == campaign_->Id() && !CollectionsCampaignExtensions::IsPaused(*event);
    }
    Parts::SetShown(Root(), "Window/Milestone", shown);
    Parts::SetShown(Root(), "Window/Paused",
                    event_ && !event_->IsCompleted() && CollectionsCampaignExtensions::IsPaused(*event_));
    const bool inLevel = services_ && services_->IsInLevel && services_->IsInLevel();
    Parts::SetShown(Root(), "Window/Play", shown && !inLevel);
    if (!shown) {
        return;
    }
    if (Engine::GameObject* play = Parts::Find(Root(), "Window/Play"); play != nullptr && !inLevel) {
        Parts::SetScale(play, 0);
        // Play starts at 80 % of the cards' delay: if that delay is 2 s, the button begins to grow
        // at 1.6 s, before the last cards have started. Until then its scale is zero.
        later_.Later(*this, 0.8f * delayReached, [](CollectionPopup& popup) {
            if (Engine::GameObject* button = Parts::Find(popup.Root(), "Window/Play")) {
                Widgets::AnimationsUtils::PlayScalarShow(*button->GetTransform(), 0.24f, 1.0f);
            }
        });
    }
    // shown is true just when an event with a milestone was found, so neither pointer needs a
    // check. Progress 3 of 10 is written as "3/" in one text and "10" in the other.
    const IntProgress progress = event_->Milestone()->Progress();
    Parts::SetSlider(Root(), "Window/Milestone/Fill", progress.Normalized());
    Parts::SetText(Root(), "Window/Milestone/Value", std::to_string(progress.Value()) + "/");
    Parts::SetText(Root(), "Window/Milestone/Max", std::to_string(progress.MaxValue()));
    Parts::LoadPicture(Root(), "Window/Milestone/Icon", event_->IconUrl().value_or(std::string()), Images());
    UpdateTimerText();
}

std::shared_ptr<Assets::IImageLoader> CollectionPopup::Images() const {
    return services_ && services_->Images ? services_->Images() : nullptr;
}

void CollectionPopup::UpdateTimerText() {
    if (!event_ || !services_ || !services_->TimerText) {
        return;
    }
    // The cast drops part seconds, so 59.9 s reads as 59, and the lower bound keeps the text at
    // zero once the pause time has passed.
    const auto left =
        std::chrono::duration_cast<std::chrono::seconds>(CollectionsCampaignExtensions::GetTimeLeftUntilPause(*event_));
    Parts::SetText(Root(), "Window/Milestone/Timer", services_->TimerText(std::max(left, std::chrono::seconds(0))));
}

void CollectionPopup::UpdateEverySecond() {
    UpdateTimerText();
    // An event can expire while the popup is open, so expiry is looked at again here and not just
    // when the milestone is first shown.
    if (event_ && event_->IsExpired()) {
        Parts::SetShown(Root(), "Window/Milestone", false);
    }
}

void CollectionPopup::UpdateCampaignProgress() {
    if (!campaign_) {
        return;
    }
    if (Engine::GameObject* icon = Parts::Find(Root(), "Window/Icon")) {
        CollectionsAlbumItemView::Bind(*icon, *campaign_, Images());
    }
    Parts::SetShown(Root(), "Window/Goal", !campaign_->IsCompleted());
}

// A reward that is ready goes first: when the popup was also asked to open in wild-card mode, that
// mode is not entered.
void CollectionPopup::PopupShowAnimationEnded(bool useWildCard) {
    if (campaign_ && campaign_->CanCollectReward()) {
        TryShowCollectRewardPopup();
    } else if (useWildCard) {
        SwitchUseWildCardState(true);
    }
}

// Collects the finished collection's reward and has it presented. It is reached after the entrance
// and after a wild card; TryCollectReward decides whether anything is paid, and a refusal ends
// here without a save or a popup.
void CollectionPopup::TryShowCollectRewardPopup() {
    const auto album = services_ && services_->Album ? services_->Album() : nullptr;
    if (!album || !campaign_) {
        return;
    }
    const auto funnel = album->CreateFunnel("CollectionPopup", "popup_opened");
    std::shared_ptr<const SkuBundle> reward;
    // The album feature pays it and marks it collected in one change; the popup only presents it.
    if (!campaign_->TryCollectReward(funnel, reward) || !reward) {
        return;
    }
    // Saving is requested before the reward is presented. services_ is known to be set, since
    // album could come from nowhere else.
    if (services_->Save) {
        services_->Save();
    }
    if (services_->ShowReward) {
        services_->ShowReward(campaign_, *reward, funnel);
    }
}

void CollectionPopup::SwitchUseWildCardState(bool on) {
    useWildCard_ = on;
    // The mode's look fades and scales in or out; only the latest turn hides what it turned off.
    static const CollectionsModeLook look{
        0.9f, 0.44f, 0.4f, {{1.15f, 0.33f}, {1.0f, 0.2f}}, {{1.1f, 0.2f}, {0.0f, 0.33f}}, 0.33f};
    // Each switch takes a new number. If the mode is turned off as turn 5 and on again as turn 6
    // before the fade ends, turn 5 finds 6 in modeTurn_ and leaves the parts visible.
    const std::uint32_t turn = ++modeTurn_;
    Engine::ObjectPtr<CollectionPopup> self(this);
    look.Play(Root(), on, [self, turn] {
        const CollectionPopup* popup = self.Get();
        return popup != nullptr && popup->modeTurn_ == turn;
    });
}

void CollectionPopup::SetSelected(std::size_t index, bool selected) {
    if (index < itemViews_.size()) {
        CollectableItemView::SetSelected(*itemViews_[index], selected);
    }
}

void CollectionPopup::Deselect() {
    if (selected_ >= 0) {
        SetSelected(static_cast<std::size_t>(selected_), false);
    }
    selected_ = -1;
}

// Shrinks the button and deactivates it when the 0.24 s have passed. It does nothing if the button
// is already inactive, so calling it without a selection is harmless.
void CollectionPopup::HideApplyButton() {
    if (Engine::GameObject* apply = Parts::Find(Root(), "Window/Apply"); apply != nullptr && apply->ActiveSelf()) {
        Widgets::AnimationsUtils::PlayScalarHide(*apply->GetTransform(), 0.24f, 0, [] {});
        later_.Later(*this, 0.24f,
                     [](CollectionPopup& popup) { Parts::SetShown(popup.Root(), "Window/Apply", false); });
    }
}

// In wild-card mode a click chooses an unfinished item, and a click on a finished or already
// chosen one is ignored. Outside the mode a finished item opens in the viewer and an unfinished
// one does nothing.
void CollectionPopup::OnItemClicked(std::size_t index) {
    if (index >= itemViews_.size() || !campaign_) {
        return;
    }
    const CollectionsAlbumItem* item = campaign_->FindItem(itemIds_[index]);
    const bool completed = item != nullptr && item->IsCompleted();
    if (useWildCard_) {
        if (static_cast<std::int32_t>(index) == selected_ || completed || item == nullptr) {
            return;
        }
        Deselect();
        selected_ = static_cast<std::int32_t>(index);
        SetSelected(index, true);
        Engine::GameObject* apply = Parts::Find(Root(), "Window/Apply");
        // The button grows in with the first choice; moving the selection to another card leaves
        // it standing instead of replaying the animation.
        if (apply != nullptr && !apply->ActiveSelf()) {
            Parts::SetScale(apply, 0);
            apply->SetActive(true);
            Widgets::AnimationsUtils::PlayScalarShow(*apply->GetTransform(), 0.33f, 1.0f);
        }
        return;
    }
    if (completed) {
        if (Engine::GameObject* viewer = Parts::Find(Root(), "Window/Viewer")) {
            if (auto* view = viewer->GetComponent<CollectionItemViewer>()) {
                view->Open();
                view->SetItemSprite(itemSprites_[index]);
            }
        }
    }
}

// Spends a wild card on the chosen item, then presents it. applying_ holds the item's index from
// here until OnItemWildCardApplied, which blocks a second press in between.
void CollectionPopup::ApplyWildCardToSelectedItem() {
    if (applying_ >= 0 || !campaign_) {
        // The apply view is still presenting the last card.
        return;
    }
    // Copied because Deselect resets selected_ before the presentation, which still needs the
    // index.
    const std::int32_t selected = selected_;
    const auto album = services_ && services_->Album ? services_->Album() : nullptr;
    const auto cards = services_ && services_->WildCards ? services_->WildCards() : nullptr;
    const auto player = services_ && services_->Player ? services_->Player() : nullptr;
    auto result = CollectionsWildCardApply::Result::NoCard;
    if (album && cards && selected >= 0) {
        std::shared_ptr<CollectionsWildCardsCampaign> card;
        // Without a wild-card campaign to ask, one opened item is assumed.
        const std::int32_t opened = cards->TryGetCampaign(card) && card ? card->WildCardOpenedItemsCount() : 1;
        // useWildCard_ is part of the check, so this call has to come before the mode is switched
        // off below.
        result = CollectionsWildCardApply::TryApply(player, *album, *campaign_,
                                                    itemIds_[static_cast<std::size_t>(selected)], useWildCard_,
                                                    cards->CreateFunnel("CollectionPopup", "wild_card_used"), opened);
    } else if (selected < 0) {
        result = CollectionsWildCardApply::Result::NoSelection;
    }
    if (result == CollectionsWildCardApply::Result::NotInMode ||
        result == CollectionsWildCardApply::Result::NoSelection) {
        // A press the popup no longer expects (the mode left, the button still shrinking): nothing to present.
        return;
    }
    if (result == CollectionsWildCardApply::Result::Applied && services_->Save) {
        services_->Save();
    }
    SwitchUseWildCardState(false);
    Deselect();
    HideApplyButton();
    applying_ = selected;
    Parts::SetShown(Root(), "Window/ApplyView", true);
    auto* view = Parts::Get<ApplyWildCardToCollectionView>(Root(), "Window/ApplyView");
    if (view != nullptr && selected >= 0 && static_cast<std::size_t>(selected) < itemViews_.size()) {
        // Its WildCardApplied brings the item's new copies in.
        view->PlayApplyWildCardAnimation(*itemViews_[static_cast<std::size_t>(selected)]);
        return;
    }
    // Without an apply view there is no event to wait for, so a timer takes its place. Otherwise
    // applying_ would stay set and block further cards in this showing.
    later_.Later(*this, ApplyViewSeconds, [selected](CollectionPopup& popup) {
        popup.OnItemWildCardApplied(static_cast<std::size_t>(selected));
    });
}

// Ends the presentation, whether the apply view or the timer reports it: it releases applying_,
// refreshes the card and the collection's progress, and offers the reward if this card completed
// the collection.
void CollectionPopup::OnItemWildCardApplied(std::size_t index) {
    applying_ = -1;
    if (index < itemViews_.size()) {
        UpdateItemView(index);
        CollectableItemView::SetNewBadgeVisibility(*itemViews_[index], false);
        // The item's own apply animation: its selection effect lights up with a reaction, gone after 2 s.
        glows_.push_back(CollectableItemView::PlayApplyWildCardAnimation(*itemViews_[index]));
    }
    Parts::SetShown(Root(), "Window/ApplyView", false);
    UpdateCampaignProgress();
    if (campaign_ && campaign_->CanCollectReward()) {
        TryShowCollectRewardPopup();
    }
}

// Closes the popup towards the album or the level. The flag makes the first press count, so Albums
// and Play pressed in quick succession do not open both; the next showing clears it.
void CollectionPopup::Leave(bool toAlbum) {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    // The delayed call below may run after the popup is gone, so it holds its own copy of the
    // services instead of the popup.
    const auto services = services_;
    if (toAlbum) {
        // The album comes in while this popup plays half of its way out.
        FunnelPtr funnel;
        if (const auto cards = services && services->WildCards ? services->WildCards() : nullptr) {
            funnel = cards->CreateFunnel("collection_back", "icon_clicked");
        }
        const float wait = std::max(reverseAnimDuration, 0.0f) * 0.5f;
        Hide(true);
        if (services && services->OpenAlbum && Engine::EngineTweens::IsInstalled()) {
            // Scheduled on the global tween manager because OnHiding stops later_, which would
            // drop the call. With reverseAnimDuration at 1.2 s the album opens after 0.6 s.
            Engine::EngineTweens::Manager().DelayedCall(wait, [services, funnel] { services->OpenAlbum(funnel); });
        }
        return;
    }
    Hide(true);
    if (services && services->Play) {
        services->Play();
    }
}

// Cancels the load before disposing the sprites, so that a picture still on its way is disposed by
// the loader and not added to the emptied list. Calling it twice does no harm.
void CollectionPopup::ReleaseSpritesCache() {
    if (loading_) {
        loading_->Cancel();
        loading_.reset();
    }
    for (const auto& sprite : sprites_) {
        sprite->Dispose();
    }
    sprites_.clear();
}

// Stops delayed steps, glows and the apply view first, so that none of them acts on the cards
// while they leave.
void CollectionPopup::OnHiding() {
    later_.StopAll();
    for (auto& glow : glows_) {
        glow.Kill();
    }
    glows_.clear();
    if (auto* view = Parts::Get<ApplyWildCardToCollectionView>(Root(), "Window/ApplyView")) {
        view->Stop();
    }
    for (std::size_t at = 0; at < itemViews_.size(); ++at) {
        // The cards leave in reverse order, 0.1 s apart. With three cards, the third starts at
        // once, the second at 0.1 s and the first at 0.2 s, finishing at 0.4 s.
        Engine::GameObject* view = itemViews_[itemViews_.size() - 1 - at];
        Widgets::AnimationsUtils::PlayScalarHide(*view->GetTransform(), 0.2f, static_cast<float>(at) * 0.1f);
    }
    ReleaseSpritesCache();
    if (Engine::GameObject* viewer = Parts::Find(Root(), "Window/Viewer")) {
        viewer->SetActive(false);
    }
    GenericPopup::OnHiding();
}

// Hands the shared services to a popup when its layout is set up. Until then services_ is empty,
// which is why the methods test it before use.
void CollectionPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader,
                                     std::shared_ptr<const CollectionPopupServices> services) {
    Popups::PopupLayouts::Register<CollectionPopup>(
        loader, "CollectionPopup",
        [services](CollectionPopup& popup, Engine::GameObject&, const nlohmann::json&,
                   const Popups::PopupLayouts::Later&) { popup.SetServices(services); });
}

} // namespace Corvella::Tillora
