/*
 * Turns an install offer into an action that can run long after the lookup. The action holds the
 * feature and its own copy of the offer; running it waits for the presenter's answer before it
 * reports the link or opens the store. The link hook is read only after that answer, so one set
 * while the message is open is the one called.
 */
#include "account/InstallOfferMessages.h"

#include "platform/engine/SystemBrowser.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

class InstallOfferMessage final : public States::IInAppMessageAction {
public:
    explicit InstallOfferMessage(std::function<Task<>()> run) : run_(std::move(run)) {}
    Task<> RunAsync(CancellationToken) override { return run_(); }

private:
    std::function<Task<>()> run_;
};

} // namespace

InstallOfferMessages::InstallOfferMessages(std::vector<InstallOffer> offers, Presenter presenter,
                                           LinkFollowed linkFollowed)
    : offers_(std::move(offers)), presenter_(std::move(presenter)), linkFollowed_(std::move(linkFollowed)) {}

std::string InstallOfferMessages::StoreLink(const std::string& packageName) {
    return "market://details?id=" + packageName;
}

const InstallOffer* InstallOfferMessages::Find(std::int32_t inAppId) const {
    for (const InstallOffer& offer : offers_) {
        if (offer.InAppId == inAppId) {
            return &offer;
        }
    }
    return nullptr;
}

bool InstallOfferMessages::HasInAppMessage(std::int32_t inAppId) const {
    return Find(inAppId) != nullptr;
}

std::shared_ptr<States::IInAppMessageAction>
InstallOfferMessages::CreateInAppMessageAction(std::int32_t inAppId, std::shared_ptr<const Funnel>) {
    const InstallOffer* offer = Find(inAppId);
    if (offer == nullptr || !presenter_) {
        return nullptr;
    }
    // shared_from_this needs the feature to be owned by a shared_ptr already.
    return std::make_shared<InstallOfferMessage>(
        [self = shared_from_this(), copy = *offer] { return Run(self, copy); });
}

Task<> InstallOfferMessages::Run(std::shared_ptr<InstallOfferMessages> self, InstallOffer offer) {
    Task<std::int32_t> shown = self->presenter_(offer.Title, {GetTheApp, Close});
    const std::int32_t chosen = co_await shown;
    // The answer is an index into the two choices: 0 is GetTheApp, while 1 (Close) and -1 end here
    // with nothing reported or opened.
    if (chosen != 0) {
        co_return;
    }
    if (self->linkFollowed_) {
        self->linkFollowed_(offer.InAppId);
    }
    if (!offer.PackageName.empty()) {
        Engine::SystemBrowser::OpenURL(StoreLink(offer.PackageName));
    }
}

} // namespace Corvella::Tillora
