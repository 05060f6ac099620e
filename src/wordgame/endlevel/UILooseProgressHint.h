#pragma once

// The badge of the quit and level-failed popups that tells how many seasonal-quest collectables of the running
// level would be lost ("-N" with the collectable's icon). It shows only while the seasonal quest runs with a
// current quest that holds collectables of this level; otherwise it is hidden. It sets itself up each time it is
// enabled, so a badge in a popup's layout is current whenever its popup shows. Main thread only.
//
// Layout component "UILooseProgressHint": paths _progressLooseRoot (object, not the component's own),
// _progressLooseCountText (label), _seasonalImage (image). A popup whose layout cannot name the component (its
// loader does not know it) holds the badge as plain objects: "LooseProgress" with "Badge", "Badge/Count" (label)
// and "Badge/Icon" (image); SetupBadgeOf gives it its hint when the popup shows.

#include "wordgame/popups/QuitPopupServices.h"
#include "wordgame/screen/SideWidgetServices.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora::Presentation {

class UILooseProgressHint : public Engine::Behaviour {
public:
    UILooseProgressHint() = default;
    UILooseProgressHint(const UILooseProgressHint& other);

    Engine::ObjectPtr<Engine::GameObject> _progressLooseRoot;
    Engine::ObjectPtr<Engine::UI::TextLabel> _progressLooseCountText;
    Engine::ObjectPtr<Engine::UI::Image> _seasonalImage;

    // The running seasonal quest feature; none: the badge stays hidden.
    void SetSeasonalQuest(std::function<std::shared_ptr<SeasonalQuestFeature>()> feature) {
        feature_ = std::move(feature);
    }

    void SetupUI();

    static constexpr const char* BadgeObjectName = "LooseProgress";

    // The badge of a shown popup (its hint, given to the plain "LooseProgress" objects at the first showing), set
    // up over the feature; null when the popup has no badge.
    static UILooseProgressHint* SetupBadgeOf(Engine::GameObject& popup,
                                             std::function<std::shared_ptr<SeasonalQuestFeature>()> feature);

    // The badges of the layouts read the feature when they show; a null feature keeps them hidden.
    static void RegisterLayout(Engine::UI::UILayoutLoader& loader,
                               std::function<std::shared_ptr<SeasonalQuestFeature>()> feature);

protected:
    void OnEnable() override { SetupUI(); }
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::function<std::shared_ptr<SeasonalQuestFeature>()> feature_;
};

// The popups' hint seam over a badge in their scene (nothing when the badge is gone).
class LooseProgressHintSeam final : public ILooseProgressHint {
public:
    explicit LooseProgressHintSeam(UILooseProgressHint* hint) : hint_(hint) {}
    void Setup() override {
        if (UILooseProgressHint* hint = hint_.Get()) {
            hint->SetupUI();
        }
    }

private:
    Engine::ObjectPtr<UILooseProgressHint> hint_;
};

} // namespace Corvella::Tillora::Presentation
