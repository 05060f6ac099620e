/*
 * Keeps the dropdown element in step with the running campaign. Loading the view subscribes to
 * clicks and messages; after that Update drives Advance, which runs two waits, one for the level
 * screen and one after a level start. When either ends, itemsInLevel_ is recomputed first and
 * UpdateState second, because ShownCampaign reads that flag. Progress messages bypass the waits
 * and change the element directly, and OnDestroy ends the subscriptions.
 */
#include "events/dropdown/CollectionsDropdownIconController.h"

#include "challenges/CollectionEventsCampaignProgressChangedMessage.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/IMessenger.h"
#include "framework/app/MessengerExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Corvella::Tillora::Presentation {

void CollectionsDropdownIconController::Start() {
    OnViewLoaded();
}

void CollectionsDropdownIconController::OnViewLoaded() {
    // Start and a direct call can both arrive here; the guard keeps the handlers from being
    // registered twice.
    if (viewLoaded_) {
        return;
    }
    viewLoaded_ = true;
    waitingForLevel_ = true;
    // A zero step refreshes at once when the level screen is already there; otherwise Update keeps
    // trying each frame.
    Advance(0);
    if (element_) {
        // The click handler holds an object pointer instead of a bare this, and does nothing once
        // that pointer yields null.
        Engine::ObjectPtr<CollectionsDropdownIconController> self(this);
        click_ = element_->FeatureClick().Subscribe([self] {
            if (CollectionsDropdownIconController* controller = self.Get()) {
                controller->FeatureClicked();
            }
        });
    }
    if (services_ && services_->Messenger) {
        IMessenger& messenger = *services_->Messenger;
        MessengerExtensions::Register<CollectionEventsCampaignProgressChangedMessage>(
            messenger, *this,
            [](CollectionsDropdownIconController& c, CollectionEventsCampaignProgressChangedMessage& m) {
                c.OnProgressChanged(m.ItemsAdded(), m.TemporaryItemsAdded());
            });
        MessengerExtensions::Register<LevelStartedMessage>(
            messenger, *this, [](CollectionsDropdownIconController& c, LevelStartedMessage&) { c.OnLevelStarted(); });
    }
}

void CollectionsDropdownIconController::OnDestroy() {
    click_.Dispose();
    if (services_ && services_->Messenger) {
        MessengerExtensions::UnregisterAll(*services_->Messenger, *this);
    }
}

void CollectionsDropdownIconController::Update() {
    Advance(Engine::Time::DeltaTime());
}

void CollectionsDropdownIconController::Advance(float seconds) {
    if (waitingForLevel_) {
        // An unset callback counts as an existing screen. Returning here also holds back the level
        // start countdown below.
        if (services_ && services_->LevelScreenExists && !services_->LevelScreenExists()) {
            return;
        }
        waitingForLevel_ = false;
        UpdateIsCollectionItemInLevel();
        UpdateState();
    }
    if (levelStartWait_) {
        *levelStartWait_ -= seconds;
        // With frames of 0.25 s a wait of 0.6 goes 0.35, 0.10, -0.15, so the refresh comes on the
        // third frame. The reset makes it run once per level start.
        if (*levelStartWait_ <= 0) {
            levelStartWait_.reset();
            UpdateIsCollectionItemInLevel();
            UpdateState();
        }
    }
}

IntProgress CollectionsDropdownIconController::LevelProgress(ICollectionEventsCampaign& campaign) const {
    return {campaign.Transactions().GetTransactionItems(LevelTransaction),
            campaign.GetDataInt(CollectionsExtensions::ItemsInLevelCountKey, 0)};
}

void CollectionsDropdownIconController::UpdateIsCollectionItemInLevel() {
    std::shared_ptr<ICollectionEventsCampaign> campaign;
    // Items already recorded in the level's transaction settle the answer, so the flag stays true
    // even when no board cell carries an item any more. The board is asked only when there are
    // none.
    if (services_ && services_->Events && services_->Events->TryGetCampaign(campaign) && campaign &&
        campaign->Transactions().GetTransactionItems(LevelTransaction) > 0) {
        itemsInLevel_ = true;
        return;
    }
    itemsInLevel_ = services_ && services_->BoardHasCollectionItems && services_->BoardHasCollectionItems();
}

std::shared_ptr<ICollectionEventsCampaign> CollectionsDropdownIconController::ShownCampaign() const {
    if (!services_ || !services_->Events) {
        return nullptr;
    }
    const ICollectionEventsState& events = *services_->Events;
    std::shared_ptr<ICollectionEventsCampaign> campaign;
    if (!events.TryGetCampaign(campaign) || !campaign || events.IsCompleted(*campaign)) {
        return nullptr;
    }
    // The items per level as the campaign sets them, also while the feature is paused.
    if (campaign->GetDataInt(CollectionsExtensions::ItemsInLevelCountKey, 0) <= 0) {
        return nullptr;
    }
    // While paused the campaign is shown whatever itemsInLevel_ says; otherwise the flag decides.
    return events.IsPaused() || itemsInLevel_ ? campaign : nullptr;
}

void CollectionsDropdownIconController::UpdateState() {
    if (!element_) {
        return;
    }
    const std::shared_ptr<ICollectionEventsCampaign> campaign = ShownCampaign();
    if (!campaign) {
        element_->SetVisibleElement(false);
        return;
    }
    element_->SetVisibleElement(true);
    // A campaign returned by ShownCampaign implies that services_ and Events are set, hence no
    // null check.
    element_->SetFeatureOffline(services_->Events->IsPaused());
    // The icon is requested once per controller. A campaign without a URL leaves the flag false,
    // so the next refresh tries again.
    if (!iconAssigned_) {
        if (const auto url = campaign->IconUrl()) {
            element_->UpdateIconByURL(*url);
            iconAssigned_ = true;
        }
    }
    element_->UpdateWordGameDropdownInstantly(LevelProgress(*campaign));
}

void CollectionsDropdownIconController::OnLevelStarted() {
    if (viewLoaded_ && GetGameObject()->ActiveInHierarchy()) {
        // A second level start during the wait sets it back to the full delay.
        levelStartWait_ = LevelStartDelay;
    }
}

void CollectionsDropdownIconController::OnProgressChanged(std::int32_t itemsAdded, std::int32_t temporaryItemsAdded) {
    if (!viewLoaded_ || !itemsInLevel_ || !element_) {
        return;
    }
    // Added and temporary counts choose the path: (0, 0) redraws without animation, (2, 0) changes
    // nothing, and (0, 1) animates the value and flies one item.
    if (itemsAdded + temporaryItemsAdded < 1) {
        UpdateState();
        return;
    }
    if (temporaryItemsAdded < 1) {
        // Only committed: what the element shows stays as it is.
        return;
    }
    std::shared_ptr<ICollectionEventsCampaign> campaign;
    // services_ needs no check of its own, because itemsInLevel_ turns true only when it is set.
    if (!services_->Events || !services_->Events->TryGetCampaign(campaign) || !campaign) {
        return;
    }
    element_->UpdateWordGameDropdownAnimated(LevelProgress(*campaign), 1);
    element_->FlyFeatureElementItem(itemsAdded + temporaryItemsAdded);
}

void CollectionsDropdownIconController::FeatureClicked() {
    if (!services_) {
        return;
    }
    // A paused feature ends the click here even when no no-connection callback is set, so the info
    // popup never opens while paused.
    if (services_->Events && services_->Events->IsPaused()) {
        if (services_->ShowNoConnection) {
            const std::string source = services_->GameModeId ? services_->GameModeId() : std::string();
            services_->ShowNoConnection(Funnel::Create(source, ClickTrigger, std::nullopt));
        }
        return;
    }
    if (services_->ShowInfoPopup) {
        services_->ShowInfoPopup(InfoPopupName, InfoPopupTriggerPlace);
    }
}

} // namespace Corvella::Tillora::Presentation
