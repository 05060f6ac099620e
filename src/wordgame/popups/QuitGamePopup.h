#pragma once

// The quit-level popup ("quit_level"): asks whether to leave the running level and shows what would be lost.
// Keep closes it; quit closes it and leaves the level. Closing it while the level has no turns left brings
// the out-of-moves offer back ("out_of_moves"), unless the level is being left through this popup: a level
// being quit gets no offer.
//
// Layout component "QuitGamePopup" (besides the shared popup members): paths _quitButton, _keepButton
// (buttons), _iconImage (image), _text, _iconText (labels), _hearthHandler (object); members
// _brokenHeartSprite, backSceneOnQuit (texts).

#include "wordgame/popups/QuitPopupServices.h"

#include "framework/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/popups/framework/GenericPopup.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class QuitGamePopup : public Popups::DummyPopup {
public:
    static constexpr const char* OutOfMovesTriggerPlace = "OutOfLives::RemainingMoves<=0";
    static constexpr const char* FarmScene = "Vistara1";
    static constexpr const char* HomeScene = "main";
    static constexpr const char* QuitEvent = "quit_game";

    // Set when a farm scene has started: a confirmed quit then returns to the farm scene.
    static inline bool GoBackToVistara = false;

    QuitGamePopup() = default;
    QuitGamePopup(const QuitGamePopup& other);

    Engine::ObjectPtr<Engine::UI::Button> _quitButton;
    Engine::ObjectPtr<Engine::UI::Button> _keepButton;
    // The scene after a confirmed quit; "main" or empty: back one screen.
    std::string backSceneOnQuit;
    Engine::ObjectPtr<Engine::UI::Image> _iconImage;
    std::string _brokenHeartSprite;
    Engine::ObjectPtr<Engine::UI::TextLabel> _text;
    // Shown only while lives are in use.
    Engine::ObjectPtr<Engine::UI::TextLabel> _iconText;
    Engine::ObjectPtr<Engine::GameObject> _hearthHandler;
    bool failed = false;

    void SetServices(QuitPopupServices services) { services_ = std::move(services); }

    void SetupPopup();
    void OnKeepClick();
    void OnExitClick();
    using DummyPopup::Hide;
    // The base hide, then the out-of-moves offer when the word mode's level has no turns left and is not
    // being quit; the buttons' listeners go.
    void Hide(bool cancelled) override;
    void OnConfirmClicked();
    void DoTransition();
    void SetupLostSkuItem(const SkuItem& item);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Popups::DummyPopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;

private:
    std::optional<RunningLevel> CurrentLevel() const;
    void QuitLevel(bool isSeasonalTransition);
    void RemoveListeners();

    QuitPopupServices services_;
    EventSubscription quitClick_;
    EventSubscription keepClick_;
    // The level is being left through this popup.
    bool quitting_ = false;
};

} // namespace Corvella::Tillora
