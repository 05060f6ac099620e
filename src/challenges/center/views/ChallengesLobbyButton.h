#pragma once

// The challenge center's button in the lobby's bottom bar ("Challenges"): locked without a running feature and
// its campaign, when a press shows the tooltip "Unlocks after level {0}" (the configuration's unlock level) for a
// few seconds; unlocked, a press opens the challenge center, unless a placement action is queued or running. Its
// badge "!" shows while the daily badge is on (the challenge center not opened today, UTC) or a challenge's
// reward waits; a press under the daily badge stores today's stamp at once. Checked once a second. A press that
// opens the center sends "icon_clicked" through the feature's analytics adapter with the funnel it opens with
// (source "LobbyIcon", trigger "icon_clicked", type "ChallengeCenter").
//
// Main thread only.

#include "challenges/center/ChallengeCenterFeature.h"

#include "framework/core/Clock.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

struct ChallengesLobbyButtonServices {
    std::function<std::shared_ptr<ChallengeCenterFeature>()> Feature;
    std::function<UtcTime()> Now;
    // The stored daily stamp (none when absent), and storing one (saved at once).
    std::function<std::optional<float>()> ReadStamp;
    std::function<void(float)> WriteStamp;
    // A placement action is queued or running.
    std::function<bool()> IsBusy;
    // Opens the challenge center with the funnel of the press.
    std::function<void(std::shared_ptr<const Funnel>)> Open;
    // The configuration's unlock level.
    std::function<std::int32_t()> UnlockLevel;
};

class ChallengesLobbyButton : public Engine::Behaviour {
public:
    static constexpr float CheckSeconds = 1.0f;
    static constexpr float TooltipSeconds = 3.0f;

    void Attach(Engine::UI::Button* button, Engine::GameObject* badge, Engine::UI::TextLabel* tooltip,
                ChallengesLobbyButtonServices services);

    bool IsLocked() const noexcept { return locked_; }
    void UpdateState();
    void OnClick();

    // An entry button's press past its own checks (`source` "LobbyIcon" or "LevelIcon"): today's stamp while the
    // daily badge is on, the icon-click event, then the challenge center opened with the press's funnel.
    static void OpenCenter(const ChallengesLobbyButtonServices& services, const ChallengeCenterCampaign& campaign,
                           const char* source);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    ChallengeCenterFeature::CampaignPtr Campaign() const;

    Engine::ObjectPtr<Engine::UI::Button> button_;
    Engine::ObjectPtr<Engine::GameObject> badge_;
    Engine::ObjectPtr<Engine::UI::TextLabel> tooltip_;
    ChallengesLobbyButtonServices services_;
    float timer_ = 0;
    float tooltipLeft_ = 0;
    bool locked_ = true;
};

} // namespace Corvella::Tillora
