/*
 * Passes the word game's writes and error events on to their owners: the funnel id goes to a
 * callback, the word to the live root's reactions, the save to the function given through SetSave.
 * Apart from the required information root, each target is optional, and a call without its target
 * does nothing.
 */
#include "app/GameApplicationInfo.h"

#include "app/root/AM.h"

#include "analytics/AnalyticsEventBuilder.h"
#include "framework/core/Exceptions.h"

namespace Corvella::App {

GameApplicationInfo::GameApplicationInfo(std::shared_ptr<IAppInfo> root,
                                         std::function<void(std::string)> setGameFunnelId,
                                         std::shared_ptr<Analytics::IAnalyticsProvider> analytics)
    : root_(std::move(root)), setGameFunnelId_(std::move(setGameFunnelId)), analytics_(std::move(analytics)) {
    // The getters in the header dereference root_ unchecked, so a null one must stop here.
    if (!root_) {
        throw ArgumentNullException("root");
    }
}

void GameApplicationInfo::SetGameFunnelId(std::string id) {
    if (setGameFunnelId_) {
        setGameFunnelId_(std::move(id));
    }
}

void GameApplicationInfo::SetWordGameWord(std::optional<std::string> word) {
    AM* root = AM::AliveInstance();
    if (root && root->MessageReactions()) {
        root->MessageReactions()->SetWordGameWord(std::move(word));
    }
}

void GameApplicationInfo::SaveAndPushToCloud() {
    if (save_) {
        save_();
    }
}

void GameApplicationInfo::LogErrorEvent(std::int32_t code, const std::string& message) {
    if (analytics_) {
        Analytics::AnalyticsEventBuilder(*analytics_, "app_errors")
            .AddParameter("code", code)
            .AddParameter("message", message)
            .Send();
    }
}

} // namespace Corvella::App
