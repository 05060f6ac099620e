/*
 * Keeps a dropdown element in step with the current seasonal quest, showing its item counter,
 * icon, visibility and offline state. Start fills the element and subscribes to quest and click
 * events; those events give immediate updates, while Advance polls for changes that raise none.
 * InitFeature has to run before Start, because Start subscribes only to the feature and element
 * present at that moment. OnDestroy ends the subscriptions.
 */
#include "wordgame/screen/QuestItemDropdownIconController.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "platform/engine/Time.h"

namespace Corvella::Tillora::Presentation {

void QuestItemDropdownIconController::InitFeature(std::shared_ptr<SeasonalQuestFeature> feature,
                                                  std::shared_ptr<WordGameFeatureElement> element,
                                                  std::shared_ptr<ISideWidgetsEnvironment> environment,
                                                  std::shared_ptr<Analytics::IAnalyticsProvider> analytics) {
    feature_ = std::move(feature);
    element_ = std::move(element);
    environment_ = std::move(environment);
    analytics_ = std::move(analytics);
}

void QuestItemDropdownIconController::ListenToLevelStarts(std::shared_ptr<IMessenger> messenger) {
    // The old messenger is left before the pointer is replaced, so calling this again does not
    // leave a registration behind. A null messenger just stops the listening.
    if (messenger_) {
        MessengerExtensions::UnregisterAll(*messenger_, *this);
    }
    messenger_ = std::move(messenger);
    if (messenger_) {
        MessengerExtensions::Register<LevelStartedMessage>(
            *messenger_, *this, [](QuestItemDropdownIconController& c, LevelStartedMessage&) { c.OnLevelStarted(); });
    }
}

// Adds count to the stored total of the required item. With 3 stored, a count of 2 and 10 required
// the text is "5/10", or "5" when the level has no requirement. It is empty without an active
// quest or when the required item has no entry yet.
std::string QuestItemDropdownIconController::GetCollectableCounter(const ICurrentSeasonalQuest* quest,
                                                                   std::int32_t count) {
    if (!quest || quest->CurrentState() != SeasonalQuestState::Active) {
        return {};
    }
    const auto& collected = quest->ItemsCollected();
    const auto it = collected.find(quest->RequiredItemId());
    if (it == collected.end()) {
        return {};
    }
    std::string text = std::to_string(it->second + count);
    if (const auto required = quest->CurrentLevelItemsRequired()) {
        text += "/" + std::to_string(*required);
    }
    return text;
}

void QuestItemDropdownIconController::SubscribeItemCollected() {
    // The subscription belongs to one quest object, so the previous one is dropped first, even
    // when there is no quest now. This also prevents double updates when called again.
    itemCollected_.Dispose();
    std::shared_ptr<ICurrentSeasonalQuest> quest = feature_ ? feature_->CurrentSeasonalQuest() : nullptr;
    if (!quest) {
        return;
    }
    // The callback may outlive the controller, so it holds an object pointer and checks it on each
    // event.
    Engine::ObjectPtr<QuestItemDropdownIconController> self(this);
    itemCollected_ = quest->ItemCollected().Subscribe([self](const std::string& id, std::int32_t count) {
        if (QuestItemDropdownIconController* controller = self.Get()) {
            controller->OnItemCollected(id, count);
        }
    });
}

void QuestItemDropdownIconController::Start() {
    Engine::ObjectPtr<QuestItemDropdownIconController> self(this);
    if (feature_ && feature_->IsInitializedAndEnabled()) {
        std::shared_ptr<ICurrentSeasonalQuest> quest = feature_->CurrentSeasonalQuest();
        if (quest && quest->CurrentState() == SeasonalQuestState::Active) {
            if (element_) {
                // Items cached in the running level are not in the stored total, so their number
                // is added to it.
                const auto cached = static_cast<std::int32_t>(quest->CachedCollectableIds().size());
                element_->UpdateWordGameDropdownInstantly(GetCollectableCounter(quest.get(), cached));
                if (const std::string icon = feature_->CollectableIcon(); !icon.empty()) {
                    element_->UpdateIcon(icon);
                }
            }
            SubscribeItemCollected();
        }
    }
    // These subscriptions are made even when the feature is disabled or no quest is active, so a
    // quest that starts later is still noticed.
    if (feature_) {
        questStarted_ = feature_->SeasonalQuestStarted().Subscribe([self] {
            if (QuestItemDropdownIconController* controller = self.Get()) {
                controller->OnSeasonalQuestStarted();
            }
        });
        questExpired_ = feature_->SeasonalQuestExpired().Subscribe([self] {
            if (QuestItemDropdownIconController* controller = self.Get()) {
                controller->OnSeasonalQuestExpired();
            }
        });
    }
    if (element_) {
        click_ = element_->FeatureClick().Subscribe([self] {
            if (QuestItemDropdownIconController* controller = self.Get()) {
                controller->FeatureInfoClicked();
            }
        });
    }
    // The first refresh: a level that started before the controller did is shown too.
    UpdateState();
}

void QuestItemDropdownIconController::OnDestroy() {
    if (messenger_) {
        MessengerExtensions::UnregisterAll(*messenger_, *this);
    }
    click_.Dispose();
    questExpired_.Dispose();
    questStarted_.Dispose();
    itemCollected_.Dispose();
}

void QuestItemDropdownIconController::Update() {
    Advance(Engine::Time::DeltaTime());
}

void QuestItemDropdownIconController::Advance(float seconds) {
    // The feature's pause and the level's daily chase raise nothing: the refresh finds them.
    sinceRefresh_ += seconds;
    if (sinceRefresh_ >= RefreshInterval) {
        // The timer restarts from zero and drops any excess, so one long frame causes a single
        // refresh, not several.
        sinceRefresh_ = 0;
        UpdateState();
    }
}

void QuestItemDropdownIconController::UpdateState() {
    if (!element_) {
        return;
    }
    std::shared_ptr<ICurrentSeasonalQuest> quest = feature_ ? feature_->CurrentSeasonalQuest() : nullptr;
    // The order matters: the pointer tests come before the calls that use them. Once shown is
    // true, feature_ and quest are known to be non-null, and the code below uses both without
    // testing again.
    const bool shown = feature_ && feature_->IsEnabled() && quest && environment_ &&
                       environment_->InGameCollectableItemsEnabled() && environment_->GameManagerExists() &&
                       !environment_->IsDailyChaseActive();
    if (!shown) {
        element_->SetVisibleElement(false);
        return;
    }
    element_->SetVisibleElement(true);
    // The items picked up in the running level count as the pickup showed them (a resumed level has put its
    // item back among them), so a refresh within the level does not take them off again.
    const auto cached = static_cast<std::int32_t>(quest->CachedCollectableIds().size());
    element_->UpdateWordGameDropdownInstantly(GetCollectableCounter(quest.get(), cached));
    element_->SetFeatureOffline(feature_->IsPaused());
}

// Creates one funnel for the click and hands the same one to whatever opens, so the analytics
// event and the placement share its id. Without an environment the source is empty and nothing
// opens, but the event is still sent when analytics is present.
void QuestItemDropdownIconController::FeatureInfoClicked() {
    if (!feature_ || !feature_->IsEnabled()) {
        return;
    }
    const std::string source = environment_ ? environment_->GameModeId() : std::string();
    FunnelPtr funnel = Funnel::Create(source, "icon_clicked", "seasonal_quest");
    // A paused feature leads to the no-internet notice and returns early, so neither the click
    // event nor the placement follows.
    if (feature_->IsPaused()) {
        if (environment_) {
            environment_->ShowNoInternetIfNotBusy(funnel);
        }
        return;
    }
    if (analytics_) {
        Analytics::AnalyticsExtensions::GetEventBuilder(*analytics_, "icon_clicked")
            .AddParameter("funnel_id", funnel->Id())
            .AddParameter("game_funnel_id", environment_ ? environment_->GameFunnelId() : std::string())
            .Send();
    }
    if (environment_) {
        environment_->InvokePlacementIfNotBusy("SeasonalQuest", funnel);
    }
}

void QuestItemDropdownIconController::OnSeasonalQuestStarted() {
    std::shared_ptr<ICurrentSeasonalQuest> quest = feature_ ? feature_->CurrentSeasonalQuest() : nullptr;
    if (element_) {
        // A quest that has just started counts from its stored total alone, with no level items
        // added. Without a quest the counter text is empty.
        element_->UpdateWordGameDropdownInstantly(GetCollectableCounter(quest.get(), 0));
        if (const std::string icon = feature_ ? feature_->CollectableIcon() : std::string(); !icon.empty()) {
            element_->UpdateIcon(icon);
        }
    }
    // The new quest may be a different object, so pickups have to be followed on it instead of the
    // earlier one.
    SubscribeItemCollected();
}

// The item id is ignored: the text is always built for the required item, with the reported count
// added to its stored total. This is the animated update; the other paths set the text instantly.
void QuestItemDropdownIconController::OnItemCollected(const std::string&, std::int32_t count) {
    if (element_ && feature_) {
        std::shared_ptr<ICurrentSeasonalQuest> quest = feature_->CurrentSeasonalQuest();
        element_->UpdateWordGameDropdownAnimated(GetCollectableCounter(quest.get(), count));
    }
}

} // namespace Corvella::Tillora::Presentation
