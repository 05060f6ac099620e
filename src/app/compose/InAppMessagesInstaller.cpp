#include "app/compose/InAppMessagesInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/root/AM.h"

#include "account/InAppMessagesFeature.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskExtensions.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/framework/MessagePopup.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Corvella::App {

namespace {

std::string InAppMessageText(const std::string& key) {
    return key.empty() ? key : Popups::PopupEnvironment::Current().Localized(key, key);
}

// The message popup shows one message at a time: the popup manager refuses to show a popup that shows or is still
// hiding, so a message asked for while another is up (a won level's message, then the lobby's on the way back)
// waits until the one before it has finished hiding, instead of being dropped while its caller counts it as shown.
// `gameEnd` is cancelled when the game ends: a wait still open then (a message never closed, or one waiting for it)
// stops, so that no wait is left suspended on a completion source its own frame holds.
struct InAppMessageTurns {
    std::optional<TaskCompletionSource<bool>> lastHidden;
    CancellationTokenSource gameEnd;
};

// Ends with true when the player has closed the message, with false at once when it could not show; `hidden` is
// completed once the popup has finished hiding (at once when it could not show).
Task<bool> PresentInAppMessage(Tillora::InAppMessageTexts texts, TaskCompletionSource<bool> hidden,
                               CancellationToken cancellationToken) {
    Popups::PopupManager* manager = AM::PopupManager();
    if (manager == nullptr) {
        hidden.TrySetResult(true);
        co_return false;
    }
    TaskCompletionSource<bool> closed;
    auto inData = std::make_shared<Popups::MessagePopupInData>(
        InAppMessageText(texts.BodyKey), InAppMessageText(texts.HeaderKey), InAppMessageText(texts.ButtonKey), 0,
        nullptr, std::optional<std::string>(std::string()));
    if (!manager->Show(
            Popups::PopupID::inappMessage, std::move(inData),
            [closed](bool, Popups::PopupDataPtr) { closed.TrySetResult(true); },
            [hidden](Popups::APopup*, bool, Popups::PopupDataPtr, Popups::PopupDataPtr) {
                hidden.TrySetResult(true);
            })) {
        hidden.TrySetResult(true);
        co_return false;
    }
    co_return co_await TaskExtensions::WithCancellation(closed.Task(), cancellationToken);
}

Task<bool> PresentInAppMessageInTurn(std::shared_ptr<InAppMessageTurns> turns, Tillora::InAppMessageTexts texts,
                                     CancellationToken cancellationToken) {
    const TaskCompletionSource<bool> hidden;
    const std::optional<TaskCompletionSource<bool>> before = std::exchange(turns->lastHidden, hidden);
    // Stopped by the action's token or by the game's end, whichever comes first.
    const CancellationTokenSource stop =
        CancellationTokenSource::CreateLinkedTokenSource(cancellationToken, turns->gameEnd.Token());
    turns.reset();
    try {
        if (before) {
            co_await TaskExtensions::WithCancellation(before->Task(), stop.Token());
        }
        co_return co_await PresentInAppMessage(std::move(texts), hidden, stop.Token());
    } catch (...) {
        hidden.TrySetResult(true);
        throw;
    }
}

class InAppMessagesInstaller final : public GameInstaller {
public:
    void InitFeatures(GameInstall& install) override {
        const auto game = install.Game();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        const auto messages =
            features ? std::dynamic_pointer_cast<Tillora::InAppMessagesFeature>(features->InAppManager()) : nullptr;
        if (messages) {
            messages->SetPresenter(
                [turns = turns_](Tillora::InAppMessageTexts texts, CancellationToken cancellationToken) {
                    return PresentInAppMessageInTurn(turns, std::move(texts), std::move(cancellationToken));
                });
        }
    }

    // A message still open, or waiting for the one before it, stops waiting.
    void Release(GameInstall&) override { turns_->gameEnd.Cancel(); }

private:
    std::shared_ptr<InAppMessageTurns> turns_ = std::make_shared<InAppMessageTurns>();
};

} // namespace

std::unique_ptr<GameInstaller> MakeInAppMessagesInstaller() {
    return std::make_unique<InAppMessagesInstaller>();
}

} // namespace Corvella::App
