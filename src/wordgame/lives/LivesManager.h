#pragma once

// The lobby's lives counter and unlimited-lives timer. After every frame's update it writes the lives logic's
// texts into whichever labels it has, when they changed; with the rich labels it also hides the lives count
// while lives are unlimited and shows the matching heart.

#include "wordgame/lives/LivesManagerLogic.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <functional>
#include <string>

namespace Assets::Heartwell::Scripts {

class LivesManager : public Corvella::Engine::Behaviour {
public:
    // Where the lives logic is found; either may be empty.
    struct LivesLogicSources {
        // The game manager's (scene set-up), taken when the view becomes active without one.
        std::function<LivesManagerLogic*()> GameManager;
        // The one registered with the application root, asked whether lives are unlimited.
        std::function<LivesManagerLogic*()> Application;
    };

    // Scene set-up; every one may be missing.
    Corvella::Engine::ObjectPtr<LivesManagerLogic> livesLogic;
    Corvella::Engine::ObjectPtr<Corvella::Engine::UI::TextLabel> currentLivesText;
    Corvella::Engine::ObjectPtr<Corvella::Engine::UI::TextLabel> textTimer;
    Corvella::Engine::ObjectPtr<Corvella::Engine::UI::TextLabel> currentLivesTextPro;
    Corvella::Engine::ObjectPtr<Corvella::Engine::UI::TextLabel> textTimerPro;
    Corvella::Engine::ObjectPtr<Corvella::Engine::UI::Image> heartImage;
    std::string unlimitedHeartSprite;
    std::string normalHeartSprite;
    LivesLogicSources sources;

    void UpdateUserInterface();

    const std::string& LastTextTimer() const { return mLastTextTimer; }
    const std::string& LastTextLives() const { return mLastTextLives; }

protected:
    void OnEnable() override;
    void LateUpdate() override { UpdateUserInterface(); }

private:
    std::string mLastTextTimer;
    std::string mLastTextLives;
};

} // namespace Assets::Heartwell::Scripts
