/*
 * Tells a level whether the network can be reached by asking the root's connection-status provider
 * anew for each question.
 */
#include "app/GameFeatures.h"

#include "app/root/AM.h"

#include "backend/http/HttpConnectionStatus.h"

namespace Corvella::App {

std::shared_ptr<GameConnectionReachability> GameConnectionReachability::OfRoot() {
    return std::make_shared<GameConnectionReachability>([]() -> std::shared_ptr<Http::IHttpConnectionStatusProvider> {
        AM* root = AM::AliveInstance();
        return root ? root->GetService<Http::IHttpConnectionStatusProvider>() : nullptr;
    });
}

bool GameConnectionReachability::IsInternetReachable() const {
    // The source itself may be empty, and calling an empty std::function would throw, so it is
    // tested first.
    const auto status = status_ ? status_() : nullptr;
    if (!status) {
        return true;
    }
    const auto current = status->ConnectionStatus();
    return current != Http::HttpConnectionStatus::NotAvailable && current != Http::HttpConnectionStatus::NoNetwork;
}

} // namespace Corvella::App
