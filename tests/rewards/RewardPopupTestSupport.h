#pragma once

// The reward popup ("welcome_back_gift") as the tests of the reward actions' callers see it: a popup manager
// under a given object with a scene popup that keeps what it was shown with and writes "shown <sku>=<amount> ..."
// into a journal, then hides itself one frame later (or when the test says so), installed as the popups' manager
// while the scene lives. The bodies are in RewardPopupTestSupport.cpp (test_rewards_support).

#include "rewards/WelcomeBackGiftPopupInData.h"

#include "platform/engine/GameObject.h"
#include "ui/popups/framework/GenericPopup.h"
#include "ui/popups/framework/PopupServices.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Popups {
class PopupManager;
} // namespace Corvella::Popups

namespace Corvella::Tillora::Testing {

class RewardPopupProbe final : public Popups::GenericPopup<WelcomeBackGiftPopupInData, Popups::DummyPopupData> {
public:
    RewardPopupProbe();
    RewardPopupProbe(const RewardPopupProbe& other);
    ~RewardPopupProbe() override;

    std::vector<std::string>* journal = nullptr;
    // Hide one frame after showing; otherwise wait for Close.
    bool closeAtOnce = true;
    std::vector<std::shared_ptr<WelcomeBackGiftPopupInData>> shown;

    // "shown 1=100 14=2": the bundle's SKU ids and amounts.
    static std::string Line(const SkuBundle& bundle);
    void Close();

protected:
    void OnShowing(std::shared_ptr<WelcomeBackGiftPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void Update() override;

private:
    bool closePending_ = false;
};

class RewardPopupScene {
public:
    // A manager under `parent` (a canvas object) whose "welcome_back_gift" is the probe, installed with the given
    // services (a copy of them with the manager), or with none but the manager.
    RewardPopupScene(Engine::GameObject* parent, std::vector<std::string>& journal,
                     std::shared_ptr<const Popups::PopupServices> services = nullptr);
    ~RewardPopupScene();
    RewardPopupScene(const RewardPopupScene&) = delete;
    RewardPopupScene& operator=(const RewardPopupScene&) = delete;

    Popups::PopupManager* manager = nullptr;
    RewardPopupProbe* popup = nullptr;

private:
    std::unique_ptr<Popups::PopupEnvironmentScope> environment_;
};

} // namespace Corvella::Tillora::Testing
