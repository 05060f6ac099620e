/*
 * Sets up a popup manager with one scene popup that records how it is shown. The scene's
 * constructor builds the objects, registers the probe and installs the manager in the popup
 * environment. Each showing then reaches OnShowing, which writes the record, and a later Update or
 * a call of Close hides the popup again.
 */
#include "rewards/RewardPopupTestSupport.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/popups/framework/PopupManager.h"

#include <utility>

namespace Corvella::Tillora::Testing {

RewardPopupProbe::RewardPopupProbe() = default;
// A copy writes to the same journal and keeps the closing mode, but starts with an empty `shown`
// list and no pending close.
RewardPopupProbe::RewardPopupProbe(const RewardPopupProbe& other)
    : GenericPopup(other), journal(other.journal), closeAtOnce(other.closeAtOnce) {}
RewardPopupProbe::~RewardPopupProbe() = default;

std::string RewardPopupProbe::Line(const SkuBundle& bundle) {
    std::string line = "shown";
    for (const SkuItem item : bundle) {
        line += " " + std::to_string(item.Sku) + "=" + std::to_string(item.Amount);
    }
    return line;
}

void RewardPopupProbe::OnShowing(std::shared_ptr<WelcomeBackGiftPopupInData> inData,
                                 std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    // Null data is kept as null here, while the journal shows it as a bare "shown", the same line
    // as for an empty bundle.
    shown.push_back(inData);
    if (journal != nullptr) {
        journal->push_back(Line(inData ? inData->Bundle : SkuBundle()));
    }
    // Only notes the wish to close. Hiding is left to Update, because at this point the showing is
    // still under way.
    closePending_ = closeAtOnce;
}

void RewardPopupProbe::Update() {
    GenericPopup::Update();
    // The request stays pending until the popup counts as showing. It is cleared before Hide, so
    // each showing is closed by this path once.
    if (closePending_ && IsShowing()) {
        closePending_ = false;
        Hide(false);
    }
}

void RewardPopupProbe::Close() {
    if (IsShowing()) {
        Hide(false);
    }
}

RewardPopupScene::RewardPopupScene(Engine::GameObject* parent, std::vector<std::string>& journal,
                                   std::shared_ptr<const Popups::PopupServices> services) {
    Engine::GameObject* managerObject = Engine::GameObject::Create("RewardPopups", parent);
    managerObject->AddComponent<Engine::UI::RectTransform>()->Stretch();
    Engine::GameObject* container = Engine::GameObject::Create("Popups", managerObject);
    container->AddComponent<Engine::UI::RectTransform>()->Stretch();
    manager = managerObject->AddComponent<Popups::PopupManager>();
    manager->popupContainer.Reset(container);

    Engine::GameObject* go = Engine::GameObject::Create("Scene_welcome_back_gift", container);
    go->AddComponent<Engine::UI::RectTransform>()->Stretch();
    // The object is inactive while the probe is added and its fields are filled in, so it does not
    // become active half set up.
    go->SetActive(false);
    go->AddComponent<Engine::UI::CanvasGroup>();
    popup = go->AddComponent<RewardPopupProbe>();
    popup->journal = &journal;
    // With custom animation and zero durations, showing and hiding take no animation time in the
    // tests.
    popup->animType = Popups::AnimType::Custom;
    popup->animDuration = 0.0f;
    popup->reverseAnimDuration = 0.0f;
    Popups::PopupInfo& entry = manager->popupInfos.emplace_back();
    entry.popupId = Popups::PopupID::welcome_back_gift;
    entry.popup.Reset(popup);
    popup->Initialize(Popups::PopupID::welcome_back_gift);

    // The caller's services are const and may be used elsewhere, so the manager is set on a copy.
    auto installed =
        services ? std::make_shared<Popups::PopupServices>(*services) : std::make_shared<Popups::PopupServices>();
    installed->popupManager.Reset(manager);
    environment_ = std::make_unique<Popups::PopupEnvironmentScope>(std::move(installed));
    // Runs last, when the probe is registered and the environment with this manager is installed.
    manager->Init();
}

RewardPopupScene::~RewardPopupScene() {
    // Takes the installed services away again. The game objects are not destroyed here; they stay
    // under the parent they were given.
    environment_.reset();
}

} // namespace Corvella::Tillora::Testing
