#pragma once

// The challenge center as the game shows it until its own screens come: a "Challenges" button on the lobby (with
// the number of rewards waiting, "2 to collect") that opens a window over the lobby. The window lists the active
// campaign's daily challenges, then its general ones, each as the player reads it ("Win 3 levels"), with its
// progress bar and count ("1/3") and its reward ("30 coins"), a "Collect" button once it is completed, and the
// daily bar ("Daily bonus 1/3", "100 coins") with "Collect bonus" once full. A challenge still to do whose
// link leads somewhere ("tillora://cta_type=PlayLevel&cta_value=...") has a "Go" button that follows it. Collecting
// goes through the campaign, which grants first and only then marks the challenge collected, writing the feature's
// state into the player's stores in the same call; the player is then saved at once.
//
//   auto* screen = ChallengeCenterScreen::Build(uiRoot, services);
//   screen->AttachButton(lobbyRoot);
//
// Main thread only.

#include "challenges/center/ChallengeCenterFeature.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/TextLabel.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::App {

struct ChallengeCenterScreenServices {
    // The feature (held weakly: the feature composition owns it).
    std::weak_ptr<Tillora::ChallengeCenterFeature> Feature;
    // Saves the player at once (after a reward was collected).
    std::function<void()> SaveNow;
    // Runs a challenge's call-to-action link, with what closes the window when the link leads elsewhere; false
    // when the link did nothing. Empty: the rows offer no "Go".
    std::function<bool(const std::string& link, std::function<void()> closeWindow)> RunLink;
};

class ChallengeCenterScreen final : public Engine::Behaviour {
public:
    static constexpr const char* ButtonLabel = "Challenges";
    static constexpr const char* Title = "Challenges";

    // The window, hidden, under `parent`, above the lobby and below the popups.
    static ChallengeCenterScreen* Build(Engine::GameObject& parent, ChallengeCenterScreenServices services);

    // The lobby's button that opens the window (on `lobby`'s left side).
    void AttachButton(Engine::GameObject& lobby);

    void Open();
    void Close();
    bool IsOpen() const;
    // What the window lists, again (after a change).
    void Rebuild();

    // The player's reading of a challenge: its description with its target, "Win 3 levels".
    static std::string TextOf(const Features::ChallengeCenterChallenge& challenge);
    // A reward as the player reads it: "30 coins", "1 hammer and 50 coins".
    static std::string TextOf(const Tillora::SkuBundle& reward);

protected:
    // The button's count of rewards waiting follows the campaign, and so does an open window.
    void Update() override;

private:
    std::shared_ptr<Tillora::ChallengeCenterCampaign> Campaign() const;
    void Collect(const std::shared_ptr<Features::ChallengeCenterChallenge>& challenge);
    void CollectBonus();
    void AddRow(Engine::GameObject& list, const std::shared_ptr<Features::ChallengeCenterChallenge>& challenge,
                float y);
    std::int32_t RewardsWaiting() const;
    // What the window shows of the lists, to tell when they changed.
    std::string Signature() const;

    ChallengeCenterScreenServices services_;
    Engine::ObjectPtr<Engine::GameObject> window_;
    Engine::ObjectPtr<Engine::GameObject> list_;
    Engine::ObjectPtr<Engine::UI::TextLabel> badge_;
    std::int32_t shownWaiting_ = -1;
    std::string shownSignature_;
};

} // namespace Corvella::App
