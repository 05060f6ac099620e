#pragma once

// The weekly bonus element of the level screen's dropdown: "received/letters" of the current campaign, refreshed
// every second, counted up one second after a letter of the level is collected (when the level keeps no saves and
// the letter is new), and a click that raises the "WeeklyBonus" placement unless the placement queue is busy. Main
// thread only.

#include "events/dropdown/WordGameFeatureElement.h"

#include "framework/common/Funnel.h"
#include "platform/engine/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Corvella::Tillora::Presentation {

// The weekly bonus feature and the level around the element, as it reads them.
class IWeeklyBonusElementSource {
public:
    virtual ~IWeeklyBonusElementSource() = default;
    virtual bool IsInitialized() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual bool HasCurrentCampaign() const = 0;
    // The current campaign's letter ids (empty without one).
    virtual std::vector<std::int32_t> LetterIds() const = 0;
    virtual bool IsLetterItemAvailable(std::int32_t letterId) const = 0;
    // The word game keeps level saves.
    virtual bool IsUsingSaves() const = 0;
    // Sends "icon_clicked" for the current campaign and gives its funnel.
    virtual std::shared_ptr<const Funnel> SendIconClicked() = 0;
    virtual bool IsPlacementQueueBusy() const = 0;
    virtual void InvokePlacement(const std::string& placementId, std::shared_ptr<const Funnel> funnel) = 0;
};

class WeeklyBonusDropdownIconController : public Engine::Behaviour {
public:
    static constexpr const char* PlacementId = "WeeklyBonus";
    static constexpr float RefreshInterval = 1;

    WeeklyBonusDropdownIconController() = default;
    WeeklyBonusDropdownIconController(const WeeklyBonusDropdownIconController&) = delete;

    void InitFeature(std::shared_ptr<IWeeklyBonusElementSource> source,
                     std::shared_ptr<WordGameFeatureElement> element);
    void UpdateState();
    // A weekly-bonus letter item of the level was collected: its amount is the letter id.
    void UpdateCounter(std::int32_t letterId, float delay, std::int32_t amount);
    void FeatureButtonClicked();
    // The frame: the refresh and the delayed counters.
    void Advance(float seconds);

protected:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    std::int32_t ReceivedLetters() const;
    void ShowCount(std::int32_t amount, bool animated);

    std::shared_ptr<IWeeklyBonusElementSource> source_;
    std::shared_ptr<WordGameFeatureElement> element_;
    EventSubscription click_;
    float sinceRefresh_ = 0;
    bool counted_ = false;
    struct DelayedCounter {
        float wait;
        std::int32_t amount;
    };
    std::vector<DelayedCounter> counters_;
};

} // namespace Corvella::Tillora::Presentation
