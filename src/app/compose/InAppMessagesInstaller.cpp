#include "app/compose/InAppMessagesInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"

#include "account/InAppMessagesFeature.h"
#include "framework/core/TaskCompletionSource.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/MessagePopup.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include <optional>
#include <string>
#include <utility>

namespace Corvella::App {

namespace {

std::string InAppMessageText(const std::string& key) {
    return key.empty() ? key : Popups::PopupEnvironment::Current().Localized(key, key);
}

Task<> PresentInAppMessage(Tillora::InAppMessageTexts texts) {
    Popups::PopupManager* manager = AM::PopupManager();
    if (manager == nullptr) {
        co_return;
    }
    TaskCompletionSource<bool> closed;
    auto inData = std::make_shared<Popups::MessagePopupInData>(
        InAppMessageText(texts.BodyKey), InAppMessageText(texts.HeaderKey), InAppMessageText(texts.ButtonKey), 0,
        nullptr, std::optional<std::string>(std::string()));
    if (!manager->Show(Popups::PopupID::inappMessage, std::move(inData),
                       [closed](bool, Popups::PopupDataPtr) { closed.TrySetResult(true); })) {
        co_return;
    }
    co_await closed.Task();
}

class InAppMessagesInstaller final : public GameInstaller {
public:
    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->ComposedFeatures() : nullptr;
        const auto messages =
            features ? std::dynamic_pointer_cast<Tillora::InAppMessagesFeature>(features->InAppManager()) : nullptr;
        if (messages) {
            messages->SetPresenter(PresentInAppMessage);
        }
    }
};

} // namespace

std::unique_ptr<GameInstaller> MakeInAppMessagesInstaller() {
    return std::make_unique<InAppMessagesInstaller>();
}

} // namespace Corvella::App
