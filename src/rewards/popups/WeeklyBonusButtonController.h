#pragma once

// The lobby's weekly bonus button ("Weekly bonus"), refreshed once a second: hidden without an initialized and
// enabled feature or a current campaign; its timer ("No end" for a campaign without an end, "00:00" once it
// ended: the button stays until the next start); the caption turns into "Claim" once every letter is in and
// disappears once the reward is claimed. A press sends "icon_clicked" and invokes the placement "WeeklyBonus"
// with its funnel only while the placements are idle (otherwise it is logged and ignored). The controller sits on
// an object that stays active; the button's object is its view ("Timer", "Caption/Label", "Icon" children).
//
// The campaign's picture ("weekly_bonus_icon", its icon URL) is loaded through the application's image loader at
// background priority when the controller first finds the feature and whenever the feature reports a change
// (unless that picture is held or loading); it shows on "Icon" once it arrives, replacing and releasing the one
// held; a load that fails keeps the previous picture. The picture is released, and a running load given up, with
// the button's controller. Main thread only.

#include "rewards/features/WeeklyBonusFeature.h"

#include "backend/images/HeldSprite.h"
#include "backend/images/IImageLoader.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

#include "framework/core/Event.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora::Presentation {

struct WeeklyBonusButtonServices {
    std::function<std::shared_ptr<WeeklyBonusFeature>()> Feature;
    // Invokes the placement with the funnel when the placements are idle; false when they were busy.
    std::function<bool(const std::string&, std::shared_ptr<const Funnel>)> InvokeIfNotBusy;
    std::function<std::string(std::chrono::seconds)> TimerText;
    std::shared_ptr<Logging::ILogger> Logger;
    // The application's image loader (none: the button keeps its colour).
    std::shared_ptr<Assets::IImageLoader> Images;
};

// A campaign's timer as the popup and the button write it.
std::string WeeklyBonusTimerText(const WeeklyBonusCampaign& campaign,
                                 const std::function<std::string(std::chrono::seconds)>& format);

class WeeklyBonusButtonController final : public Engine::Behaviour {
public:
    static constexpr const char* ClaimCaption = "Claim";
    static constexpr const char* IconImageId = "weekly_bonus_icon";

    void SetServices(WeeklyBonusButtonServices services);
    void SetView(Engine::GameObject* view);
    void UpdateState();
    void OnPressed();
    // The campaign's picture, unless it is held or loading already.
    void PreloadButtonImage();
    void ReleaseImage();
    bool HoldsImage() const noexcept { return sprite_.Holds(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnFeatureChanged();
    void Follow(const std::shared_ptr<WeeklyBonusFeature>& feature);
    void SetImage(const std::shared_ptr<Engine::Sprite>& sprite);

    WeeklyBonusButtonServices services_;
    Engine::ObjectPtr<Engine::GameObject> view_;
    EventSubscription click_;
    float untilRefresh_ = 0;
    std::weak_ptr<WeeklyBonusFeature> followed_;
    EventSubscription changed_;
    Assets::HeldSprite sprite_;
    std::string spriteUrl_;
};

// The in-level switcher's counter: "5/9", the letters received of the campaign's letters plus the ones still
// flying to it. A letter already received changes nothing.
struct WeeklyGameSwitcherCounter {
    // The counter after a letter (its id; -1 for none) lands `amount` letters later; none when nothing changes.
    static std::optional<std::string> UpdateCounter(const WeeklyBonusFeature& feature, std::int64_t letterId,
                                                    std::int32_t amount);
};

// The letter shown on a level's reward item: the letter's own presentation, or " " on the campaign's in-level
// letter background for the placeholder (-2); none for a negative or unknown id.
struct WeeklyBonusSkuItemText {
    static bool TryGetLetter(const WeeklyBonusFeature& feature, std::int64_t id, std::string& letter,
                             std::string& imageUrl);
};

} // namespace Corvella::Tillora::Presentation
