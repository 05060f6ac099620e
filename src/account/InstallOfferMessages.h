#pragma once

// The in-app messages of the app-install offers, until the in-app messages come: an IInAppMessagesFeature that
// knows only the offers' ids. Each message shows the app's title with "Get the app" and "Close"; "Get the app"
// marks the offer's link as followed (the offers' hook, which also reports the click), then opens the package's
// store page through the system browser. Any other id has no message. The presenter shows the title and the two
// choices and answers the one taken (-1: none, closed). Main thread only.

#include "framework/core/Task.h"
#include "framework/states/screens/IInAppMessagesFeature.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct InstallOffer {
    std::int32_t InAppId = 0;
    std::string Title;
    std::string PackageName;
};

class InstallOfferMessages final : public States::IInAppMessagesFeature,
                                   public std::enable_shared_from_this<InstallOfferMessages> {
public:
    static constexpr const char* GetTheApp = "Get the app";
    static constexpr const char* Close = "Close";

    using Presenter = std::function<Task<std::int32_t>(const std::string& title, std::vector<std::string> choices)>;
    // The offer's link was followed (its in-app id).
    using LinkFollowed = std::function<void(std::int32_t inAppId)>;

    InstallOfferMessages(std::vector<InstallOffer> offers, Presenter presenter, LinkFollowed linkFollowed);

    // The store page of a package: "market://details?id=<package>".
    static std::string StoreLink(const std::string& packageName);

    bool HasInAppMessage(std::int32_t inAppId) const override;
    // Null for an id that is not an offer's, and without a presenter.
    std::shared_ptr<States::IInAppMessageAction>
    CreateInAppMessageAction(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel) override;
    void SetLinkFollowed(LinkFollowed linkFollowed) { linkFollowed_ = std::move(linkFollowed); }

private:
    const InstallOffer* Find(std::int32_t inAppId) const;
    static Task<> Run(std::shared_ptr<InstallOfferMessages> self, InstallOffer offer);

    std::vector<InstallOffer> offers_;
    Presenter presenter_;
    LinkFollowed linkFollowed_;
};

} // namespace Corvella::Tillora
