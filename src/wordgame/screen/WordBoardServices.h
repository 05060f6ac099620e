#pragma once

// What the board and its cells are handed by whoever builds the level screen (each may be absent): the
// tile-styles feature, the sounds, the application root's delayed calls (they outlive the board), the popup
// shower, analytics, the messenger, the level screen (daily-chase state and the targets that items fly to), the
// seasonal quest's item look and the degraded-mode flag of the application.

#include "platform/engine/Transform.h"
#include "player/skus/SkuItem.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/PopupEventData.h"
#include "ui/popups/PopupID.h"
#include "wordgame/screen/ISoundPlayer.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella {
class IMessenger;
}
namespace Corvella::Analytics {
class IAnalyticsProvider;
}
namespace Corvella::Popups {
class ICoroutinesUtil;
}
namespace Corvella::Tillora::Presentation {
class TileFeature;
}

namespace Corvella::Tillora {

// Shows a popup by id (the popup manager's Show).
class IBoardPopups {
public:
    virtual ~IBoardPopups() = default;
    virtual bool Show(Popups::PopupID id, Popups::PopupDataPtr inData, bool allowClosure,
                      std::shared_ptr<Popups::PopupEventData> eventData) = 0;
};

// What the board asks of the level screen it is on.
class IBoardLevelScreen {
public:
    virtual ~IBoardLevelScreen() = default;
    virtual bool IsDailyChaseActive() const = 0;
    // Where collected items fly to; null when the screen has none.
    virtual Engine::Transform* CollectableItemsTarget() const = 0;
    virtual Engine::Transform* SkuItemTarget() const = 0;
    // The weekly-bonus counter of the screen takes one more item.
    virtual void AddWeeklyBonusItem(const SkuItem& item) = 0;
};

// The seasonal quest as the quest item on a cell asks for it.
class IBoardCollectables {
public:
    virtual ~IBoardCollectables() = default;
    // The picture of the quest's current item; empty when there is none.
    virtual std::string CurrentItemIcon() const = 0;
    // After a find on the board the quest may offer its progression video.
    virtual void TryShowProgressionRv() = 0;
};

struct WordBoardServices {
    std::shared_ptr<Presentation::TileFeature> tileFeature;
    std::shared_ptr<Presentation::ISoundPlayer> sounds;
    std::shared_ptr<Popups::ICoroutinesUtil> coroutines;
    std::shared_ptr<IBoardPopups> popups;
    std::shared_ptr<Analytics::IAnalyticsProvider> analytics;
    std::shared_ptr<IMessenger> messenger;
    std::shared_ptr<IBoardLevelScreen> levelScreen;
    // The quest item's look on the board; without it the cells never show the item (the level still counts it).
    std::shared_ptr<IBoardCollectables> collectables;
    bool degradedMode = false;

    // The tile-styles feature exists and is on.
    bool TileFeatureOn() const;
    // After `seconds` of game time through the application root's delayed calls (without them: the engine's
    // tweens when installed, else at once).
    void CallAfter(float seconds, std::function<void()> callback) const;
};

} // namespace Corvella::Tillora
