/*
 * Makes the bonus-words feature once and hands it to the popup registration, the in-level answer
 * and the button with its tooltip. MakeFeature has to run before the others: PopupsRegistration
 * and InLevelFeatures copy the feature pointer as it stands when they are called, and AttachButton
 * builds nothing without it. AttachButton creates the objects in code under the level screen's
 * root and gives the button's controller its services, through which it asks about the running
 * level.
 */
#include "app/LevelBonusWords.h"

#include "app/CodeBuiltUi.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "ui/popups/PopupID.h"
#include "wordgame/game/WordGame.h"
#include "wordgame/screen/BonusWordsPopup.h"

namespace Corvella::App {

using Tillora::Presentation::BonusWordsButtonController;
using Tillora::Presentation::BonusWordsButtonView;
using Tillora::Presentation::BonusWordsTooltipView;

// The button's view of the game: the game manager and one loaded level screen.
class LevelBonusWords::ScreenLevel final : public Tillora::Presentation::IBonusWordsLevel {
public:
    ScreenLevel(std::weak_ptr<Tillora::IGameManager> gameManager, std::weak_ptr<LevelScreenView> screen)
        : gameManager_(std::move(gameManager)), screen_(std::move(screen)) {}

    // Answers for the game behind the view, not for the view alone: a view whose game has gone
    // counts as no level screen.
    bool HasLevelScreen() const override { return Game() != nullptr; }
    bool IsLevelInProgress() const override {
        const Tillora::WordGame* game = Game();
        return game != nullptr && game->IsLevelInProgress();
    }
    Tillora::Presentation::SelectedLetters* LevelSelectedLetters() const override {
        const Tillora::WordGame* game = Game();
        return game != nullptr ? game->GetSelectedLetters() : nullptr;
    }
    bool IsDailyChaseActive() const override {
        const std::shared_ptr<Tillora::IGameManager> manager = gameManager_.lock();
        return manager && manager->IsDailyChaseActive();
    }

private:
    // The view is locked only for this call and the pointer returned does not keep the game alive,
    // so the methods above fetch it anew each time and do not store it.
    Tillora::WordGame* Game() const {
        const std::shared_ptr<LevelScreenView> screen = screen_.lock();
        return screen ? screen->Game() : nullptr;
    }

    // Weakly: the button lives on the level screen, which the game owns, and the game manager owns the game.
    std::weak_ptr<Tillora::IGameManager> gameManager_;
    std::weak_ptr<LevelScreenView> screen_;
};

namespace {

using CodeBuiltUi::Box;
using CodeBuiltUi::Label;

} // namespace

LevelBonusWords::LevelBonusWords(Services services) : services_(std::move(services)) {}

std::shared_ptr<Tillora::BonusWordsFeature>
LevelBonusWords::MakeFeature(std::shared_ptr<Features::IFeatureContext> context) {
    // A null context leaves the feature unmade, so a later call with a real context can still make
    // it; once made, the context passed in is ignored.
    if (!feature_ && context) {
        // Built in a statement of its own because the next one moves the context away, after which
        // its analytics could no longer be read.
        auto analytics = std::make_shared<Tillora::BonusWordsAnalytics>(context->Analytics());
        feature_ =
            Features::AbstractFeature::Create<Tillora::BonusWordsFeature>(std::move(context), std::move(analytics));
    }
    return feature_;
}

LevelBonusWords::MorePopups LevelBonusWords::PopupsRegistration(MorePopups inner) const {
    // The returned function keeps its own copy of the feature pointer. If it is created before
    // MakeFeature, that copy stays null and only the inner registrations run, even when the
    // feature is made later.
    return [inner = std::move(inner), feature = feature_,
            messenger = services_.Messenger](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
        if (inner) {
            inner(loader, listed);
        }
        if (!feature) {
            return;
        }
        // The layout and the listed template go together: the loader learns how to build the
        // popup, and the list ties its id to the template key.
        Tillora::Presentation::BonusWordsPopup::Register(loader, feature, messenger);
        listed.push_back({Popups::PopupID::bonus_words_popup, PopupLayoutKey});
    };
}

void LevelBonusWords::AttachButton(const std::shared_ptr<LevelScreenView>& view, Screen screen) {
    Engine::GameObject* root = view ? view->Root() : nullptr;
    if (root == nullptr || !feature_) {
        // With no view, no root or no feature, the references of an earlier screen are dropped, so
        // Button() and Tooltip() answer null.
        controller_.Reset(nullptr);
        tooltip_.Reset(nullptr);
        return;
    }
    // The tooltip under the button: "No hidden word has N letters".
    Engine::GameObject* tooltipObject = Box("BonusWordsTooltip", root, {0, 1}, {160, -370}, {300, 110});
    // Kept inactive until its group and count label are assigned, so the view does not wake with
    // empty fields.
    tooltipObject->SetActive(false);
    auto* tooltip = tooltipObject->AddComponent<BonusWordsTooltipView>();
    Engine::GameObject* group = Box("Group", tooltipObject, {0.5f, 0.5f}, {0, 0}, {300, 110});
    group->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.2f, 0.2f, 0.25f, 0.9f});
    tooltip->_mainGroup.Reset(group->AddComponent<Engine::UI::CanvasGroup>());
    Label("Before", group, "No hidden word has", 26, {0, 30}, {290, 40});
    // Three labels make up the sentence, but only this one is handed to the view; it starts empty
    // and stands between the two fixed texts.
    tooltip->_mainText.Reset(Label("Count", group, "", 34, {-60, -22}, {60, 44}));
    Label("After", group, "letters", 26, {30, -22}, {120, 44});
    tooltipObject->SetActive(true);

    // The button: its label, the counter in its frame, the full-bar mark and the first-word flash.
    Engine::GameObject* go = Box("BonusWordsButton", root, {0, 1}, {130, -260}, {220, 90});
    // Inactive for the same reason as the tooltip: the view's button, counters, mark and flash are
    // all assigned before it wakes.
    go->SetActive(false);
    auto* button = go->AddComponent<BonusWordsButtonView>();
    Engine::GameObject* cta = Box("Button", go, {0.5f, 0.5f}, {0, 0}, {220, 90});
    cta->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.55f, 0.35f, 0.75f, 1});
    button->_ctaButton.Reset(cta->AddComponent<Engine::UI::Button>());
    Label("Label", cta, ButtonLabel, 28, {-20, 0}, {160, 80});
    Engine::GameObject* frame = Box("CounterFrame", cta, {1, 0.5f}, {-25, 0}, {44, 44});
    frame->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.95f, 0.75f, 0.2f, 1});
    button->_counterFrames = {Engine::ObjectPtr<Engine::GameObject>(frame)};
    button->_coinCounters = {
        Engine::ObjectPtr<Engine::UI::TextLabel>(Label("Counter", frame, "0", 28, {0, 0}, {44, 44}))};
    Engine::GameObject* collect = Box("Collect", cta, {1, 1}, {0, 0}, {70, 36});
    collect->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.3f, 0.68f, 0.33f, 1});
    Label("Label", collect, "Full", 22, {0, 0}, {70, 36});
    button->_collectIndicator.Reset(collect);
    Engine::GameObject* flash = Box("FirstWord", go, {0.5f, 0}, {0, -30}, {220, 40});
    Label("Label", flash, "First bonus word!", 24, {0, 0}, {220, 40});
    flash->SetActive(false);
    button->_firstWordFoundEffects = {Engine::ObjectPtr<Engine::GameObject>(flash)};
    button->_tutorialTooltip = std::make_shared<Tillora::Presentation::NoBonusWordsTutorialTooltip>();
    go->SetActive(true);

    auto services = std::make_shared<Tillora::Presentation::BonusWordsButtonServices>();
    services->Feature = feature_;
    services->Level = std::make_shared<ScreenLevel>(std::move(screen.GameManager), view);
    services->Messenger = services_.Messenger;
    services->Placements = std::move(screen.Placements);
    services->Rewards = {services_.Messenger};
    // The two callbacks below hold the player weakly, so the button does not prolong its life.
    // Once the player has gone, no tutorial counts as watched and marking one does nothing.
    std::weak_ptr<Tillora::Player2> player = services_.Player;
    services->DidUserWatchTutorial = [player](const std::string& name) {
        const auto locked = player.lock();
        return locked && locked->Tutorials().Contains(name);
    };
    services->SetTutorialWatched = [player](const std::string& name, bool) {
        if (const auto locked = player.lock()) {
            locked->Tutorials().Add(name);
        }
    };
    // The object is already active here, so the controller gets its services through the
    // constructor and does not have to wait for a later setter; the tooltip follows in the next
    // call.
    auto* controller = go->AddComponent<BonusWordsButtonController>(std::move(services));
    controller->SetTooltipView(tooltip);
    controller_.Reset(controller);
    tooltip_.Reset(tooltip);
}

namespace {

// Takes the base class's answers for the other in-level features and replaces just the one for
// bonus words.
class BonusWordsInLevelFeatures final : public Tillora::NoInLevelFeatures {
public:
    explicit BonusWordsInLevelFeatures(std::shared_ptr<Tillora::BonusWordsFeature> feature)
        : feature_(std::move(feature)) {}
    // Asks the feature on every call, so the answer changes during a session as the feature is
    // initialised, enabled or disabled; a null feature counts as off.
    bool IsBonusWordsEnabled() const override { return feature_ && feature_->IsInitializedAndEnabled(); }

private:
    std::shared_ptr<Tillora::BonusWordsFeature> feature_;
};

} // namespace

std::shared_ptr<Tillora::IInLevelFeatures> LevelBonusWords::InLevelFeatures() const {
    return std::make_shared<BonusWordsInLevelFeatures>(feature_);
}

} // namespace Corvella::App
