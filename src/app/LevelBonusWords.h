#pragma once

// The bonus words as the game composes them: one bonus-words feature for the session, made by the feature
// composition over its framework context (the campaigns of the "bonus_words" data set, their state kept in the
// player's feature states, registered as the level plugins' IBonusWordsFeature), the bonus-words popup among the
// level popups, and on each loaded level screen the button beside the board ("Bonus words" and the number of
// collected words) with its tooltip. The tutorial hint is the tutorials' and does nothing yet.
//
//   bonusWords_ = std::make_shared<LevelBonusWords>(services);
//   setup.BonusWords = [&](auto context) { return bonusWords_->MakeFeature(context); };  // the composition's step
//   popups.MorePopups = bonusWords_->PopupsRegistration(std::move(popups.MorePopups));
//   bonusWords_->AttachButton(view, screen);                  // once the level screen is loaded
//
// Main thread only.

#include "app/LevelScreenView.h"
#include "app/PopupTemplates.h"

#include "events/bonuswords/BonusWordsFeature.h"
#include "features/framework/IFeatureContext.h"
#include "framework/app/IMessenger.h"
#include "platform/engine/Object.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/state/Player2.h"
#include "wordgame/game/WordGameStandIns.h"
#include "wordgame/level/ApplicationShellServices.h"
#include "wordgame/screen/BonusWordsButtonController.h"
#include "wordgame/screen/BonusWordsTooltipView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::App {

class LevelBonusWords final {
public:
    static constexpr const char* ButtonLabel = "Bonus words";
    static constexpr const char* PopupLayoutKey = "bonus_words_popup";

    struct Services {
        // The tutorial marks; none runs no tutorial.
        std::shared_ptr<Tillora::Player2> Player;
        std::shared_ptr<IMessenger> Messenger;
    };

    // What the button of one level screen reads beside the screen itself.
    struct Screen {
        std::shared_ptr<Tillora::IGameManager> GameManager;
        std::shared_ptr<Tillora::PlacementCollection> Placements;
    };

    using MorePopups = std::function<void(Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed)>;

    explicit LevelBonusWords(Services services);

    // The feature over the composition's framework context, its bars' analytics to the context's (made once; a
    // second call answers the first one).
    std::shared_ptr<Tillora::BonusWordsFeature> MakeFeature(std::shared_ptr<Features::IFeatureContext> context);
    // Null before the composition made it.
    const std::shared_ptr<Tillora::BonusWordsFeature>& Feature() const noexcept { return feature_; }
    // The in-level features a level screen asks: the bonus words are on while the campaign runs (an extra word
    // then stays selected for its flight to the button and plays its sound).
    std::shared_ptr<Tillora::IInLevelFeatures> InLevelFeatures() const;
    // The level popups' registrations, then the bonus-words popup.
    MorePopups PopupsRegistration(MorePopups inner) const;
    // Puts the button and its tooltip on the loaded level screen (top left of its root); the button of an
    // earlier screen goes with that screen.
    void AttachButton(const std::shared_ptr<LevelScreenView>& view, Screen screen);
    // The button now shown, null without a level screen.
    Tillora::Presentation::BonusWordsButtonController* Button() const { return controller_.Get(); }
    Tillora::Presentation::BonusWordsTooltipView* Tooltip() const { return tooltip_.Get(); }

private:
    class ScreenLevel;

    Services services_;
    std::shared_ptr<Tillora::BonusWordsFeature> feature_;
    Engine::ObjectPtr<Tillora::Presentation::BonusWordsButtonController> controller_;
    Engine::ObjectPtr<Tillora::Presentation::BonusWordsTooltipView> tooltip_;
};

} // namespace Corvella::App
