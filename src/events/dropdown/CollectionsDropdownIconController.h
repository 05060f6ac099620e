#pragma once

// The collection events' element of the level screen's dropdown: shown while a campaign runs that is not completed,
// has items per level and either the feature is paused (offline) or the level carries event items; its value is
// the level's found items against the items per level ("3/5"), and a found item flies "+1" into it. A click opens
// the collections' info popup, or the no-connection popup while the feature is paused. Main thread only.

#include "challenges/ICollectionEventsState.h"
#include "events/dropdown/WordGameFeatureElement.h"

#include "framework/common/Funnel.h"
#include "platform/engine/Behaviour.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella {
class IMessenger;
}

namespace Corvella::Tillora::Presentation {

struct CollectionsDropdownServices {
    std::shared_ptr<ICollectionEventsState> Events = std::make_shared<NoCollectionEvents>();
    std::shared_ptr<IMessenger> Messenger;
    // The level screen exists (the controller waits for it once loaded); none: it does.
    std::function<bool()> LevelScreenExists;
    // A board cell of the running level carries a collection item.
    std::function<bool()> BoardHasCollectionItems;
    // The running game mode's id (none: empty), the source of the click's funnel.
    std::function<std::string()> GameModeId;
    // The no-connection popup action (run while the placements are idle) with the click's funnel: the game mode id
    // and "icon_clicked".
    std::function<void(std::shared_ptr<const Funnel> funnel)> ShowNoConnection;
    // Popup 174 "collections_info_popup", with what its opening names for its analytics: the popup's name and the
    // place that opened it (not an in-app message).
    std::function<void(const std::string& name, const std::string& triggerPlace)> ShowInfoPopup;
};

class CollectionsDropdownIconController : public Engine::Behaviour {
public:
    static constexpr const char* LevelTransaction = "Level";
    static constexpr float LevelStartDelay = 0.6f;
    static constexpr const char* InfoPopupName = "collections_info_popup";
    static constexpr const char* InfoPopupTriggerPlace = "CollectionsAlbumPopup";
    static constexpr const char* ClickTrigger = "icon_clicked";

    CollectionsDropdownIconController(std::shared_ptr<const CollectionsDropdownServices> services,
                                      std::shared_ptr<WordGameFeatureElement> element)
        : services_(std::move(services)), element_(std::move(element)) {}
    CollectionsDropdownIconController(const CollectionsDropdownIconController&) = delete;

    // The view is loaded: waits for the level screen, then refreshes; listens to clicks and messages.
    void OnViewLoaded();
    void UpdateState();
    void UpdateIsCollectionItemInLevel();
    void OnProgressChanged(std::int32_t itemsAdded, std::int32_t temporaryItemsAdded);
    void OnLevelStarted();
    void FeatureClicked();
    bool IsCollectionItemInLevel() const noexcept { return itemsInLevel_; }
    // The frame: the wait for the level screen and the level start's delay.
    void Advance(float seconds);

protected:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    // The campaign the element shows; none when it stays hidden.
    std::shared_ptr<ICollectionEventsCampaign> ShownCampaign() const;
    IntProgress LevelProgress(ICollectionEventsCampaign& campaign) const;

    std::shared_ptr<const CollectionsDropdownServices> services_;
    std::shared_ptr<WordGameFeatureElement> element_;
    EventSubscription click_;
    bool iconAssigned_ = false;
    bool itemsInLevel_ = false;
    bool viewLoaded_ = false;
    bool waitingForLevel_ = false;
    std::optional<float> levelStartWait_;
};

} // namespace Corvella::Tillora::Presentation
