#pragma once

// The controller of the bonus-words button beside the board. On each refresh it shows the collect indicator
// of a full bar, enables the button unless the campaign expired and counts the collected words (the frames
// show from the first word on). It shows the button when a level starts and scales it out when a level (or a
// daily-chase level) is completed. A press opens the bonus-words popup, only during a level. A found bonus word
// plays the selected letters' coin effect, flashes the first-word effects at the first word and switches on
// the tutorial hint once ("bonus_words_tutorial"; in a daily-chase level only after both of its word
// tutorials). A word that fails the rule clears the selection and, unless it was found before, shows the
// tooltip with its letter count.
//
// Main thread only. It registers for its messages when it wakes and unregisters when destroyed.

#include "features/framework/product/FlowMessages.h"
#include "puzzle/plugins/BonusWordsMessages.h"
#include "puzzle/plugins/LiveOpsMessages.h"
#include "ui/features/FeatureButtonController.h"
#include "wordgame/screen/BonusWordsButtonView.h"
#include "wordgame/screen/BonusWordsScreenServices.h"
#include "wordgame/screen/BonusWordsTooltipView.h"

#include <memory>

namespace Corvella::Tillora::Presentation {

class BonusWordsButtonController
    : public Features::FeatureButtonController<IBonusWordsFeature, IBonusWordsCampaign, BonusWordsButtonView> {
public:
    static constexpr const char* DailyChaseTutorial1 = "first_word_tutorial";
    static constexpr const char* DailyChaseTutorial2 = "second_word_tutorial";
    static constexpr const char* TutorialName = "bonus_words_tutorial";
    static constexpr const char* PressSource = "BonusWordsButtonController";
    static constexpr const char* PressTrigger = "icon_clicked";

    explicit BonusWordsButtonController(std::shared_ptr<const BonusWordsButtonServices> services)
        : services_(std::move(services)) {}
    BonusWordsButtonController(const BonusWordsButtonController& other)
        : FeatureButtonController(other), services_(other.services_), _tooltipView(other._tooltipView) {}

    void SetTooltipView(BonusWordsTooltipView* view) { _tooltipView.Reset(view); }
    // The view's tutorial hint while the view is there.
    IBonusWordsTutorialTooltip* TutorialTooltip() const;

    void OnLevelStarted();
    void OnLevelCompleted();
    void OnBonusWordFound(const BonusWordFoundMessage& message);
    void OnBonusWordFailed(const BonusWordFailedMessage& message);

    using FeatureButtonController::OnButtonPressed;
    using FeatureButtonController::OnUpdateState;
    void OnButtonPressed(const CampaignPtr& campaign) override;
    void OnUpdateState(const CampaignPtr& campaign) override;

protected:
    std::shared_ptr<IBonusWordsFeature> InitializeFeature() override {
        return services_ ? services_->Feature : nullptr;
    }
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetVisible(bool visible);
    bool TutorialMayRun() const;

    std::shared_ptr<const BonusWordsButtonServices> services_;
    Engine::ObjectPtr<BonusWordsTooltipView> _tooltipView;
};

} // namespace Corvella::Tillora::Presentation
