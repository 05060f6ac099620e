/*
 * Builds a UI runtime with tweens and fills a LobbyServices value whose hooks read the fixture's
 * fields at the time of each call. Popup requests go to a fake stack that keeps both the open
 * popups and a journal of what was asked, so tests can check state and order alike. Time moves
 * only when a test runs frames, for example through RunFor. The hooks capture the fixture and its
 * popup stack by address, so neither may be moved or outlived by the services.
 */
#pragma once

// A UI runtime with the engine's tweens, a messenger, recorded analytics, an initialised player profile, a
// tutorial controller with settable answers, a popup stack that records what it is asked, a farm list and the
// remote configuration as a map: the lobby's services filled with fakes.

#include "tasks/lobby/LobbyServices.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "farm/data/FarmData_SO.h"
#include "player/profile/Player.h"
#include "player/tools/ProductMessages.h"
#include "story/tutorials/ITutorialController.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/logging/NullLogger.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

#include "platform/ui/UITestSupport.h"
#include "player/profile/ProfileTestSupport.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// A tutorial is required while its name is in the set; marking it completed takes it out.
class FakeTutorials final : public Story::ITutorialController {
public:
    bool IsTutorialRequired(const std::string& name) override { return required.contains(name); }
    // Starts nothing and says so, and leaves the required set as it is.
    bool RunTutorial(const std::string&, const Story::StoryScriptRef&, bool, std::shared_ptr<ICompletionAware>,
                     bool) override {
        return false;
    }
    void MarkTutorialCompleted(const std::string& name, bool) override { required.erase(name); }
    std::set<std::string> required;
};

// The open popups as a stack; hiding one closes it at once and then runs its closed callback.
struct FakePopupStack {
    std::vector<Popups::PopupID> open;
    std::vector<std::string> journal;
    std::set<Popups::PopupID> notLoaded;

    // The returned functions hold a pointer to this stack, so it has to stay where it is while
    // they are in use.
    LobbyPopups Make() {
        LobbyPopups popups;
        // Succeeds whatever the id, even for one listed in `notLoaded`, and pushes a second entry
        // if the popup is already open.
        popups.Show = [this](Popups::PopupID id, Popups::PopupEventDataPtr data) {
            // For id 3 with place "lobby" and trigger "tap" this writes "show 3 lobby tap";
            // without data just "show 3".
            journal.push_back("show " + std::to_string(static_cast<int>(id)) +
                              (data ? " " + data->TriggerPlace + " " + data->Trigger : std::string()));
            open.push_back(id);
            return true;
        };
        popups.ActiveCount = [this] { return static_cast<std::int32_t>(open.size()); };
        popups.IsActive = [this](Popups::PopupID id) { return std::find(open.begin(), open.end(), id) != open.end(); };
        popups.IsLoaded = [this](Popups::PopupID id) { return !notLoaded.contains(id); };
        popups.Hide = [this](Popups::PopupID id, bool cancelled, std::function<void()> closed) {
            journal.push_back("hide " + std::to_string(static_cast<int>(id)) + (cancelled ? " cancelled" : ""));
            // Removed before the callback runs, so the callback already sees the popup gone from
            // ActiveCount and IsActive. All entries with the id go at once, and an id that is not
            // open is still journalled.
            open.erase(std::remove(open.begin(), open.end(), id), open.end());
            if (closed) {
                closed();
            }
        };
        // Empties the stack without running any closed callbacks, since none are stored.
        popups.ForceCloseAll = [this] {
            journal.push_back("close all");
            open.clear();
        };
        return popups;
    }
};

class LobbyTest : public Engine::UI::Testing::UITest {
protected:
    // The tweens are installed into the runtime made by the UITest base, so they exist before any
    // member or hook below can need them.
    LobbyTest() : tweens(Engine::EngineTweens::Install(*runtime)) {
        // Takes the player out of the profile fixture, so use `player` from here on;
        // `profile.profile` is left empty. The record stays behind and is what the player is
        // initialised from.
        player = std::shared_ptr<Player>(std::move(profile.profile));
        player->Initialize(profile.record);
        services.Messenger = messenger;
        services.Analytics = analytics;
        services.Logger = std::make_shared<Logging::NullLogger>();
        services.PlayerProfile = [this] { return player.get(); };
        services.Tutorials = [this]() -> Story::ITutorialController* { return &tutorials; };
        // A key missing from the map is answered with an empty string.
        services.ConfigValue = [this](const std::string& key) {
            const auto found = config.find(key);
            return found == config.end() ? std::string() : found->second;
        };
        // One answer for every segment key; this fixture cannot tell keys apart.
        services.InSegments = [this](const std::string&) { return inSegments; };
        services.PlacementsBusy = [this] { return placementsBusy; };
        services.Popups = popups.Make();
        services.IsOnline = [this] { return online; };
        services.Farms.CurrentFarm = [this] { return currentFarm; };
        services.Farms.Farms = [this] { return farms; };
        services.Farms.ContentLimitFarm = [this] { return contentLimit; };
    }
    ~LobbyTest() override {
        // Interface first, then the runtime, and the tweens last, the reverse of how they were set
        // up. What is still alive in the runtime goes while the tween layer is there.
        ui.reset();
        runtime.reset();
        Engine::EngineTweens::Uninstall();
    }

    // A farm data asset with the id and display name.
    static FarmDataPtr Farm(const std::string& id, const std::string& name = {}, const std::string& condition = {}) {
        auto farm = std::make_shared<FarmData_SO>();
        farm->_farmStringType = id;
        // Farm("Rome") is shown as "Rome Farm".
        farm->_farmName = name.empty() ? id + " Farm" : name;
        farm->_openStringCondition = condition;
        return farm;
    }

    // Runs frames of `step` seconds until `seconds` have passed.
    void RunFor(double seconds, float step = 0.01f) {
        double left = seconds;
        // The last frame is shortened to fit: 0.025 s at a step of 0.01 runs 0.01, 0.01 and 0.005.
        // The small limit keeps a rounding remainder from adding a nearly empty frame.
        while (left > 1e-6) {
            const float frame = static_cast<float>(std::min<double>(step, left));
            Frame(frame);
            left -= frame;
        }
    }

    // The LobbyUIVisibilityChangedMessage values sent so far.
    std::vector<bool> Visibility() const { return *visibility; }
    // Call this before the action under test; messages sent earlier are not collected.
    void WatchVisibility() {
        // The list itself is the recipient, so the handler gets it as an argument and needs to
        // capture nothing.
        MessengerExtensions::Register<LobbyUIVisibilityChangedMessage, std::vector<bool>>(
            *messenger, *visibility,
            [](std::vector<bool>& seen, LobbyUIVisibilityChangedMessage& m) { seen.push_back(m.IsVisible()); });
    }

    Engine::TweenManager& tweens;
    ProfileFixture profile;
    std::shared_ptr<Player> player;
    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    FakeTutorials tutorials;
    FakePopupStack popups;
    std::map<std::string, std::string> config;
    bool inSegments = true;
    bool placementsBusy = false;
    bool online = true;
    std::string currentFarm = "Venice";
    std::vector<FarmDataPtr> farms;
    std::string contentLimit;
    std::shared_ptr<std::vector<bool>> visibility = std::make_shared<std::vector<bool>>();
    // Held by value, unlike the shared pointer of LobbyFixture. As the last member it is destroyed
    // before the fakes its hooks refer to.
    LobbyServices services;
};

} // namespace Corvella::Tillora::Testing
