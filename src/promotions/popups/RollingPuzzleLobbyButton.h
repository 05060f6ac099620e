#pragma once

// The rolling puzzle's lobby button: shown while the feature has an active campaign whose lobby icon is on (`sil`),
// with the campaign's time left, the attention mark exactly while the current offer's own way (no fallback) is
// Free, the campaign's icon loaded once, and the offline look while the feature is paused. A press, while the
// placement collection is idle and a campaign is active, reports "icon_clicked" and queues the popup's opening
// from the lobby icon on the default queue. The view is the screen's; this holds the rules. Main thread only.

#include "promotions/rolling/RollingPuzzleFeature.h"

#include "placements/PlacementCollection.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class IRollingPuzzleLobbyButtonView {
public:
    virtual ~IRollingPuzzleLobbyButtonView() = default;
    virtual void SetContainerActive(bool active) = 0;
    virtual void SetOffline(bool offline) = 0;
    virtual void SetAttentionActive(bool active) = 0;
    virtual void SetIconUrl(const std::string& url) = 0;
    virtual void SetTimerText(const std::string& text) = 0;
};

struct RollingPuzzleLobbyButtonServices {
    // The feature as the game has it now (none: hidden).
    std::function<std::shared_ptr<Rolling::RollingPuzzleFeature>()> Feature;
    std::function<std::string(std::chrono::seconds)> TimerText;
    // Where the press queues its opening.
    std::weak_ptr<PlacementCollection> Placements;
};

class RollingPuzzleLobbyButton {
public:
    RollingPuzzleLobbyButton(std::shared_ptr<IRollingPuzzleLobbyButtonView> view,
                             RollingPuzzleLobbyButtonServices services);

    // Once a second and when the feature changed.
    void UpdateState();
    void OnPressed();
    bool IsShown() const noexcept { return shown_; }

private:
    std::shared_ptr<Rolling::RollingPuzzleCampaign> Campaign() const;

    std::shared_ptr<IRollingPuzzleLobbyButtonView> view_;
    RollingPuzzleLobbyButtonServices services_;
    bool iconSet_ = false;
    bool shown_ = false;
};

} // namespace Corvella::Tillora
