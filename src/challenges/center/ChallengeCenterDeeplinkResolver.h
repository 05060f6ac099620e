#pragma once

// The challenge center's call-to-action links, "tillora://cta_type=<type>&cta_value=<value>", resolved into the
// action they name. The application makes its one resolver when its presentation starts and gives it the
// actions (IChallengeCtaActions) once the services they need exist; until then a link still parses and its
// action does nothing.
//
// Keys are read in any letter case, types exactly; values are percent-decoded. The links come from remote
// configuration, so what they may do is bounded: "OpenPopup" opens only the popups the challenges lead to (by
// name in exact case, or by number); "Link" fills the player's and device's ids only into links to the game's own
// hosts, opens other http(s) links with the ids left empty (logged) and refuses every other scheme (logged);
// "InstallLink" opens only app-store pages. The shares build their links with the invite link percent-encoded.
// Main thread only.

#include "backend/cloud/PlayerSignInMode.h"
#include "framework/common/Funnel.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

// What the links' actions do, filled by the application.
class IChallengeCtaActions {
public:
    using FunnelPtr = std::shared_ptr<const Corvella::Funnel>;
    virtual ~IChallengeCtaActions() = default;

    // The popup of the id (one of the allowed ones), with the source as the store's source for the store.
    virtual void OpenPopup(std::int32_t popupId, const std::string& source, const FunnelPtr& funnel) = 0;
    virtual void PlayLevel(const FunnelPtr& funnel) = 0;
    virtual void EnterDailyChase(const FunnelPtr& funnel) = 0;
    virtual bool HasSeasonalRoom() const = 0;
    virtual void OpenSeasonalRoom(const FunnelPtr& funnel) = 0;
    virtual void OpenFarm(const FunnelPtr& funnel) = 0;
    virtual void SignIn(Cloud::PlayerSignInMode mode) = 0;
    virtual void ShowRewardedVideo(const std::string& source, const FunnelPtr& funnel) = 0;
    virtual void OpenNotificationSettings() = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    // The link with the player's and the device's values in its placeholders.
    virtual std::string FillUrlParams(const std::string& url) = 0;
    // Whether the address is a store page the app store knows.
    virtual bool IsStorePage(const std::string& url) const = 0;
    // The invite link of a channel ("email", "facebook", "sms", "twitter", "whatsapp").
    virtual Task<std::string> GetShortInviteLinkAsync(std::string channel, CancellationToken token) = 0;
    virtual Task<> ShareEmailAsync(std::string subject, std::string body, CancellationToken token) = 0;
    // The channel's share message sent, and (but for Twitter) the player's last share time of it kept.
    virtual void Shared(const std::string& channel) = 0;
    // The localized text of a key, else its default.
    virtual std::string Text(const std::string& key, const std::string& fallback) const = 0;
    // A token that ends after 30 seconds of the application's focus.
    virtual CancellationToken ShareTimeout(const std::string& name) = 0;
};

class ChallengeCenterDeeplinkResolver {
public:
    using FunnelPtr = std::shared_ptr<const Corvella::Funnel>;
    using HidePopup = std::function<void()>;

    static constexpr const char* Scheme = "tillora://";
    // The funnel trigger of every call to action; it begins with U+0421.
    static constexpr const char* Trigger = "\xD0\xA1TA";

    ChallengeCenterDeeplinkResolver() = default;
    ChallengeCenterDeeplinkResolver(std::shared_ptr<IChallengeCtaActions> actions,
                                    std::shared_ptr<Logging::ILogger> logger,
                                    std::vector<std::string> trustedHosts = DefaultTrustedHosts());

    void SetActions(std::shared_ptr<IChallengeCtaActions> actions) { actions_ = std::move(actions); }
    void SetLogger(std::shared_ptr<Logging::ILogger> logger) { logger_ = std::move(logger); }

    // Parses the link and runs its action: true with the pair when the link held both keys; false with both
    // empty when it did not or a step failed. `hideSourcePopup` replaces the earlier one when given.
    bool TryInvoke(const std::string& deeplink, const std::string& source, std::string& ctaType, std::string& ctaValue,
                   HidePopup hideSourcePopup = {});
    bool TryParseDeeplink(const std::string& deeplink);

    const std::string& CtaType() const noexcept { return ctaType_; }
    const std::string& CtaValue() const noexcept { return ctaValue_; }
    const FunnelPtr& Funnel() const noexcept { return funnel_; }

    // The popup ids a link may open.
    static const std::vector<std::int32_t>& AllowedPopups();
    // The game's content and services hosts, the only ones the player's ids go to.
    static std::vector<std::string> DefaultTrustedHosts();
    // The share addresses of a channel for an invite link.
    static std::string MessengerShareUrl(const std::string& link);
    static std::string TwitterShareUrl(const std::string& link);
    static std::string SmsShareUrl(const std::string& text);
    static std::string WhatsAppShareUrl(const std::string& text);
    // The first part when the value splits at commas into exactly two.
    static std::optional<std::string> InstallAddress(const std::string& value);

private:
    void RunCta();
    void OnCtaOpenPopup();
    void OnCtaLink();
    void OnInstallLink();
    void Share(std::string handler, std::string channel);
    static Task<> ShareAsync(std::shared_ptr<IChallengeCtaActions> actions, std::string handler, std::string channel);
    void HideSource();
    void Warn(const std::string& text);
    bool IsTrustedHost(std::string_view url) const;

    std::shared_ptr<IChallengeCtaActions> actions_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::vector<std::string> trustedHosts_ = DefaultTrustedHosts();
    std::string ctaType_;
    std::string ctaValue_;
    std::string source_;
    FunnelPtr funnel_;
    HidePopup hideSourcePopup_;
};

} // namespace Corvella::Tillora
