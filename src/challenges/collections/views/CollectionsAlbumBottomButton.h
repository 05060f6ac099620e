#pragma once

// The album's button in the lobby's bottom bar, shown while the album runs: locked while the album has no active
// collection (its tooltip tells the unlock level), a "new" badge for the first levels after the player first met it,
// and the offline look while the album is paused. A click opens the album (while paused only the no-connection popup).
// The bar's button itself is the lobby's; this controller drives it through ICollectionsAlbumButtonView. Refreshed on
// enable and once a second. Main thread only.

#include "challenges/collections/CollectionsFeature.h"
#include "challenges/collections/CollectionsHelper.h"

#include "framework/common/Funnel.h"
#include "platform/engine/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class ICollectionsAlbumButtonView {
public:
    virtual ~ICollectionsAlbumButtonView() = default;
    // Shown while the album runs.
    virtual void SetVisible(bool visible) = 0;
    virtual void SetLocked(bool locked) = 0;
    virtual void SetNewBadgeActive(bool active) = 0;
    virtual void SetOffline(bool offline) = 0;
    virtual void SetTooltipText(const std::string& text) = 0;
};

struct CollectionsAlbumBottomButtonServices {
    std::shared_ptr<CollectionsFeature> Album;
    // Keeps the player variable "collections_start_level".
    std::shared_ptr<CollectionsHelper> Helper;
    // The player's last won level.
    std::function<std::int32_t()> LastWonLevel;
    // A remote-configuration integer, the default when it is missing.
    std::function<std::int32_t(const std::string& key, std::int32_t defaultValue)> RemoteInt;
    // A localized text, the default when the table has none.
    std::function<std::string(const std::string& key, const std::string& defaultText)> Localize;
    // The placements' queues are busy: a click is ignored.
    std::function<bool()> IsBusy;
    // The no-connection popup, when the queue is idle.
    std::function<void()> ShowNoConnection;
    // The album popup, without a placement.
    std::function<void(FunnelPtr)> OpenAlbum;
};

class CollectionsAlbumBottomButtonController : public Engine::Behaviour {
public:
    static constexpr const char* LockedTooltipKey = "collections.lobby_locked_tooltip.description";
    static constexpr const char* LockedTooltipDefault = "Unlocks after level {0}";
    static constexpr const char* NewBadgeLevelCountKey = "collections_new_badge_level_count";
    static constexpr std::int32_t NewBadgeLevelCountDefault = 50;
    static constexpr const char* UnlockAfterLevelKey = "collections_unlock_after_level";
    static constexpr std::int32_t UnlockAfterLevelDefault = 55;
    static constexpr float RefreshSeconds = 1.0f;

    // Subscribes the view's click through the returned handler: the view calls OnClick.
    void Bind(ICollectionsAlbumButtonView* view, CollectionsAlbumBottomButtonServices services);
    void Refresh();
    // The "new" badge: with an active collection, while the level the player first met the album at plus the
    // badge's level count reaches the last won level. The first call stores that level.
    bool NewBadgeRuleHolds();
    std::string TooltipText() const;
    void OnClick();

protected:
    void OnEnable() override { Refresh(); }
    void Update() override;

private:
    std::int32_t RemoteInt(const char* key, std::int32_t defaultValue) const;

    ICollectionsAlbumButtonView* view_ = nullptr;
    CollectionsAlbumBottomButtonServices services_;
    float sinceRefresh_ = 0;
};

} // namespace Corvella::Tillora
