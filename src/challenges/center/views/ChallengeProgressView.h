#pragma once

// The points bar over the daily challenges: a marker per daily challenge counted to the bar's reward, at index ÷
// count of the fill area, its number until it is completed, then its check sign and glow. Set at once, the
// markers up to the value complete without their animation; animated, the bar holds the old value for the delay,
// moves to the new one over 1 s, then completes the markers it passed with their "passed" animation and tells
// the campaign the progress was seen. Either way, with the callback and while the bar shows, ProgressRefreshed
// follows 1 s later (the popup then tries to collect the bar's reward). A bar without room (maximum 0 or less)
// counts as empty. Frame time drives every step; main thread only.
//
// Layout components "ChallengeProgressView" (paths _bar, _fillArea, _markerContainer, _markerTemplate, _fill: the
// drawn fill, stretched over the fill area's share the value has; optional) and
// "ChallengeProgressItemView" (paths _checkSign, _glow, _numberText).

#include "challenges/center/views/ChallengePrizeTooltip.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// One marker of the points bar.
class ChallengeProgressItemView : public Engine::Behaviour {
public:
    static constexpr const char* PassedState = "passed";

    ChallengeProgressItemView() = default;
    ChallengeProgressItemView(const ChallengeProgressItemView& other);

    Engine::ObjectPtr<Engine::GameObject> _checkSign;
    Engine::ObjectPtr<Engine::GameObject> _glow;
    Engine::ObjectPtr<Engine::UI::TextLabel> _numberText;

    void SetupItemText(std::int32_t number);
    // The number shows while not completed, the check sign and the glow once completed; a completion that is not
    // forced plays "passed". Recorded as completed either way.
    void SetCompletedAnimation(bool completed, bool forced);
    bool IsItemCompleted() const noexcept { return completed_; }
    // The animation states played, in order.
    const std::vector<std::string>& PlayedStates() const noexcept { return played_; }

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool completed_ = false;
    std::vector<std::string> played_;
};

class ChallengeProgressView : public Engine::Behaviour {
public:
    static constexpr float BarSeconds = 1.0f;
    static constexpr float RefreshedDelay = 1.0f;

    ChallengeProgressView() = default;
    ChallengeProgressView(const ChallengeProgressView& other);

    struct Marker {
        Engine::ObjectPtr<ChallengeProgressItemView> View;
        float Percent = 0;
    };

    Engine::ObjectPtr<Engine::UI::Slider> _bar;
    Engine::ObjectPtr<Engine::UI::RectTransform> _fillArea;
    Engine::ObjectPtr<Engine::UI::RectTransform> _markerContainer;
    Engine::ObjectPtr<ChallengeProgressItemView> _markerTemplate;
    Engine::ObjectPtr<Engine::UI::RectTransform> _fill;
    // The chest's button and the tooltip it opens on the bar's reward (both optional).
    Engine::ObjectPtr<Engine::UI::Button> _chestTooltipButton;
    Engine::ObjectPtr<ChallengePrizeTooltip> _prizeTooltip;

    // Raised 1 s after a refresh with the callback while the bar shows.
    std::function<void()> ProgressRefreshed;

    // Markers 1..count, numbered, at index ÷ count; `progressViewed` is told when an animated bar has arrived.
    void Initialize(std::int32_t itemsCount, std::function<void()> progressViewed);
    void SetupProgressStateInstantly(float max, float current);
    void SetupProgressStateAnimated(float max, float current, float to, float delay);
    void RefreshCompletedItems(float current, bool instantly, bool withCallback);
    void SetActive(bool active);
    // The bar's reward: the chest's button takes presses only with one, and its tooltip tells it.
    void Setup(std::shared_ptr<const SkuBundle> bundle);
    // Closes the chest's tooltip, whatever `show` says (the list calls it on every scroll).
    void ShowTooltip(bool show);

    const std::vector<Marker>& Markers() const noexcept { return markers_; }
    bool IsAnimating() const noexcept { return animating_; }

    static void Register(Engine::UI::UILayoutLoader& loader);

protected:
    void Awake() override;
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void UpdateIconPosition(ChallengeProgressItemView& item, float percent);
    float Fraction(float value) const noexcept { return max_ > 0 ? value / max_ : 0; }
    void SetBarValue(float value);

    std::vector<Marker> markers_;
    std::shared_ptr<const SkuBundle> bundle_;
    std::function<void()> progressViewed_;
    float max_ = 0;
    float from_ = 0;
    float to_ = 0;
    float delay_ = 0;
    float elapsed_ = 0;
    bool animating_ = false;
    // Seconds until ProgressRefreshed; below 0: none pending.
    float refreshedIn_ = -1;
};

} // namespace Corvella::Tillora
