#pragma once

// The game's side of the feature composition (PlayGame::ComposeFeatures, GameFeatureComposition.cpp): the objects it
// hands the composition, the root services it registers for it while nothing else does, and what a level's
// plugins take from the composed features. This header holds the one piece a level reads before then: the
// connection as the level sees it.

#include "backend/http/HttpConnectionStatus.h"
#include "puzzle/plugins/FeatureServices.h"

#include <functional>
#include <memory>

namespace Corvella::App {

// Reachable unless the connection-status handler has found the backend unreachable or the device offline;
// an unknown status (before the first answer) and no handler count as reachable. The handler is looked up on
// each question, so a level built before the root's handler exists still follows it.
class GameConnectionReachability final : public Tillora::INetworkReachability {
public:
    using StatusSource = std::function<std::shared_ptr<Http::IHttpConnectionStatusProvider>()>;
    explicit GameConnectionReachability(StatusSource status) : status_(std::move(status)) {}

    // Over the application root's handler.
    static std::shared_ptr<GameConnectionReachability> OfRoot();

    bool IsInternetReachable() const override;

private:
    StatusSource status_;
};

} // namespace Corvella::App
