/*
 * Runs the call to action in a challenge's deeplink. TryInvoke stores the source and the hide
 * callback, parses the link into a type and a value, builds a funnel and lets RunCta choose a
 * handler by type; the handlers read those members, so parsing has to come first. Popups, web
 * links and install links pass their own checks before the actions object opens them, and a
 * refused one is mostly logged as a warning. Shares run as separate tasks that work on copies,
 * since the next link overwrites the members.
 */
#include "challenges/center/ChallengeCenterDeeplinkResolver.h"

#include "framework/common/UriExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "ui/popups/PopupID.h"

#include <algorithm>
#include <cctype>

namespace Corvella::Tillora {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters because std::tolower is undefined for a negative char, which a
               // byte above 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The parts are views into the text, which must outlive them. There is always at least one: an
// empty text gives one empty part, and "a," gives "a" and an empty part. Callers count the parts
// to reject malformed input.
std::vector<std::string_view> SplitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

bool IsBlank(std::string_view text) {
    // An empty text counts as blank, since there is no character to fail the test.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The scheme of an address, in lower case; empty without one.
std::string SchemeOf(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return {};
    }
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) {
        // One character outside this set before the colon means there is no scheme: "HTTPS:x"
        // gives "https", while "a b:c" gives an empty string.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
            return {};
        }
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

// The host of an http(s) address, in lower case, without user information or port.
std::string HostOf(std::string_view url) {
    const auto start = url.find("://");
    if (start == std::string_view::npos) {
        return {};
    }
    std::string_view rest = url.substr(start + 3);
    // The path, query and fragment are cut off first, so an '@' or ':' inside them is not taken
    // for user information or a port.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) {
        rest = rest.substr(at + 1);
    }
    rest = rest.substr(0, rest.find(':'));
    std::string host(rest);
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

// A URL with its placeholders emptied: the player's and device's ids go to the game's own hosts only.
std::string WithoutPlaceholders(std::string url) {
    std::string result;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] == '{') {
            // "a{id}b" becomes "ab". A brace that is never closed is kept as ordinary text, so
            // "a{b" stays as it is.
            const auto close = url.find('}', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        result.push_back(url[i]);
    }
    return result;
}

} // namespace

ChallengeCenterDeeplinkResolver::ChallengeCenterDeeplinkResolver(std::shared_ptr<IChallengeCtaActions> actions,
                                                                 std::shared_ptr<Logging::ILogger> logger,
                                                                 std::vector<std::string> trustedHosts)
    : actions_(std::move(actions)), logger_(std::move(logger)), trustedHosts_(std::move(trustedHosts)) {}

const std::vector<std::int32_t>& ChallengeCenterDeeplinkResolver::AllowedPopups() {
    // The store, the invite, the daily word and its calendar, the tournaments, the collections' album and
    // collection, the piggy bank, the challenge center, the subscription offer.
    static const std::vector<std::int32_t> allowed = {3, 51, 88, 101, 158, 169, 170, 179, 193, 197};
    return allowed;
}

std::vector<std::string> ChallengeCenterDeeplinkResolver::DefaultTrustedHosts() {
    return {"content.tillora.example", "services.tillora.example", "play.tillora.example", "www.tillora.example"};
}

bool ChallengeCenterDeeplinkResolver::TryInvoke(const std::string& deeplink, const std::string& source,
                                                std::string& ctaType, std::string& ctaValue,
                                                HidePopup hideSourcePopup) {
    source_ = source;
    funnel_.reset();
    // An empty callback leaves the one from an earlier call in place.
    if (hideSourcePopup) {
        hideSourcePopup_ = std::move(hideSourcePopup);
    }
    try {
        if (!TryParseDeeplink(deeplink)) {
            ctaType.clear();
            ctaValue.clear();
            return false;
        }
        funnel_ = Funnel::Create(source_, std::string(Trigger), ctaType_);
        // Handed out before the action runs; if the action throws, the handler below clears both
        // again.
        ctaType = ctaType_;
        ctaValue = ctaValue_;
        RunCta();
        // True means that the link was parsed and RunCta did not throw. An unknown type or a
        // refused popup also ends here, because RunCta reports nothing back.
        return true;
    } catch (...) {
        if (logger_) {
            logger_->LogError(std::current_exception(), "{MethodName} failed", "TryInvoke");
        }
        ctaType.clear();
        ctaValue.clear();
        return false;
    }
}

bool ChallengeCenterDeeplinkResolver::TryParseDeeplink(const std::string& deeplink) {
    ctaType_.clear();
    ctaValue_.clear();
    std::string rest = deeplink;
    const std::string scheme = Scheme;
    // Removes the scheme wherever it occurs, not just at the front. The search goes on from the
    // place of the removal, as the text has moved up by the scheme's length.
    for (auto at = rest.find(scheme); at != std::string::npos; at = rest.find(scheme, at)) {
        rest.erase(at, scheme.size());
    }
    for (std::string_view piece : SplitKeepingEmpty(rest, '&')) {
        const auto pair = SplitKeepingEmpty(piece, '=');
        // A piece needs exactly one '='. "cta_value=a=b" splits into three parts and is skipped,
        // so an '=' inside a value has to arrive escaped.
        if (pair.size() != 2) {
            continue;
        }
        if (EqualsIgnoringCase(pair[0], "cta_type")) {
            // Unescaped after the splitting, so that an escaped '&' or '=' in a value does not act
            // as a separator. When a key comes twice, the later one wins.
            ctaType_ = UriExtensions::UnescapeDataString(pair[1]);
        } else if (EqualsIgnoringCase(pair[0], "cta_value")) {
            ctaValue_ = UriExtensions::UnescapeDataString(pair[1]);
        }
    }
    // Both are required, also for types such as PlayLevel whose handler does not read the value.
    return !ctaType_.empty() && !ctaValue_.empty();
}

void ChallengeCenterDeeplinkResolver::HideSource() {
    if (hideSourcePopup_) {
        hideSourcePopup_();
    }
}

void ChallengeCenterDeeplinkResolver::Warn(const std::string& text) {
    if (logger_) {
        logger_->LogWarning("{Message}", text);
    }
}

void ChallengeCenterDeeplinkResolver::RunCta() {
    const std::string& type = ctaType_;
    const auto& actions = actions_;
    // Types are compared with their exact case, unlike the keys in TryParseDeeplink. A type that
    // matches no branch does nothing and logs nothing.
    if (type == "OpenPopup") {
        OnCtaOpenPopup();
    } else if (type == "PlayLevel") {
        HideSource();
        if (actions) {
            actions->PlayLevel(funnel_);
        }
    } else if (type == "DailyChase") {
        HideSource();
        if (actions) {
            actions->EnterDailyChase(funnel_);
        }
    } else if (type == "Link") {
        OnCtaLink();
    } else if (type == "OpenSeasonalRoom") {
        // The room is asked for before the source popup is hidden, so without one the player stays
        // where they are.
        if (actions && actions->HasSeasonalRoom()) {
            HideSource();
            actions->OpenSeasonalRoom(funnel_);
        }
    } else if (type == "SignInWithApple" || type == "SignInWithGoogle" || type == "ConnectGoogleOrIos") {
        HideSource();
        if (actions) {
            // Both SignInWithGoogle and ConnectGoogleOrIos ask for the Google mode.
            actions->SignIn(type == "SignInWithApple" ? Cloud::PlayerSignInMode::AppleId
                                                      : Cloud::PlayerSignInMode::Google);
        }
    } else if (type == "RewardVideoAds") {
        if (actions) {
            actions->ShowRewardedVideo(source_, funnel_);
        }
    } else if (type == "Vistara") {
        HideSource();
        if (actions) {
            actions->OpenFarm(funnel_);
        }
    } else if (type == "ShareMessenger") {
        Share("OnCtaShareFbMessenger", "facebook");
    } else if (type == "ShareSms") {
        Share("OnCtaShareSms", "sms");
    } else if (type == "ShareWhatsApp") {
        Share("OnCtaShareWhatsApp", "whatsapp");
    } else if (type == "ShareEmail") {
        Share("OnCtaShareEmail", "email");
    } else if (type == "ShareTwitter") {
        Share("OnCtaShareTwitter", "twitter");
    } else if (type == "InstallLink") {
        OnInstallLink();
    } else if (type == "EnableNotifications") {
        if (actions) {
            actions->OpenNotificationSettings();
        }
    }
}

void ChallengeCenterDeeplinkResolver::OnCtaOpenPopup() {
    const std::string& value = ctaValue_;
    std::optional<std::int32_t> id;
    if (!IsBlank(value)) {
        // A popup name is tried before a number. The number may have at most nine digits:
        // 999999999 still fits 32 bits, so std::stoi cannot overflow.
        if (const auto named = Popups::PopupIDs::Parse(value)) {
            id = static_cast<std::int32_t>(*named);
        } else if (std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c) != 0; }) &&
                   value.size() < 10) {
            id = std::stoi(value);
        }
    }
    if (!id) {
        Warn(source_ + " Invalid CTA value '" + value + "'");
        return;
    }
    const auto& allowed = AllowedPopups();
    // A valid id is not enough, it must also be in AllowedPopups. The source popup is hidden after
    // this test, so a refused link leaves it open.
    if (std::find(allowed.begin(), allowed.end(), *id) == allowed.end()) {
        Warn(source_ + " CTA popup '" + value + "' is not one a challenge opens");
        return;
    }
    HideSource();
    if (actions_) {
        actions_->OpenPopup(*id, source_, funnel_);
    }
}

bool ChallengeCenterDeeplinkResolver::IsTrustedHost(std::string_view url) const {
    const std::string host = HostOf(url);
    // The host must equal an entry exactly, so a subdomain of a listed host does not match. HostOf
    // answers in lower case, and an entry with capitals would therefore never be found.
    return !host.empty() && std::find(trustedHosts_.begin(), trustedHosts_.end(), host) != trustedHosts_.end();
}

void ChallengeCenterDeeplinkResolver::OnCtaLink() {
    const std::string scheme = SchemeOf(ctaValue_);
    if (scheme != "https" && scheme != "http") {
        Warn(source_ + " CTA link of scheme '" + scheme + "' refused");
        return;
    }
    // A web address names its host right after its scheme ("https://host/..."); anything else is no address.
    if (ctaValue_.compare(scheme.size(), 3, "://") != 0 || HostOf(ctaValue_).empty()) {
        Warn(source_ + " CTA link without a host refused");
        return;
    }
    std::string url;
    if (IsTrustedHost(ctaValue_)) {
        // Placeholders are filled in for listed hosts. Other hosts are still opened, but with the
        // placeholders removed, and the warning is logged when that changed the address.
        url = actions_ ? actions_->FillUrlParams(ctaValue_) : ctaValue_;
    } else {
        url = WithoutPlaceholders(ctaValue_);
        if (url != ctaValue_) {
            Warn(source_ + " CTA link to '" + HostOf(ctaValue_) + "' opened without the player's values");
        }
    }
    if (actions_) {
        actions_->OpenUrl(url);
    }
}

std::optional<std::string> ChallengeCenterDeeplinkResolver::InstallAddress(const std::string& value) {
    const auto parts = SplitKeepingEmpty(value, ',');
    // "a,b" gives "a"; "a" and "a,b,c" give nothing, and OnInstallLink then returns without a
    // warning.
    if (parts.size() != 2) {
        return std::nullopt;
    }
    return std::string(parts[0]);
}

void ChallengeCenterDeeplinkResolver::OnInstallLink() {
    const auto address = InstallAddress(ctaValue_);
    if (!address) {
        return;
    }
    // What counts as a store page is left to the actions object, so without one the link is
    // refused with the same warning.
    if (!actions_ || !actions_->IsStorePage(*address)) {
        Warn(source_ + " CTA install link '" + *address + "' is no store page");
        return;
    }
    actions_->OpenUrl(*address);
}

std::string ChallengeCenterDeeplinkResolver::MessengerShareUrl(const std::string& link) {
    // Escaping keeps characters such as '&' and '#' in the link from ending the parameter early.
    // The other share addresses escape their text for the same reason.
    return "fb-messenger://share/?link=" + UriExtensions::EscapeDataString(link);
}

std::string ChallengeCenterDeeplinkResolver::TwitterShareUrl(const std::string& link) {
    return "twitter://post?message=" + UriExtensions::EscapeDataString(link);
}

std::string ChallengeCenterDeeplinkResolver::SmsShareUrl(const std::string& text) {
    return "sms:?body=" + UriExtensions::EscapeDataString(text);
}

std::string ChallengeCenterDeeplinkResolver::WhatsAppShareUrl(const std::string& text) {
    return "whatsapp://send?text=" + UriExtensions::EscapeDataString(text);
}

void ChallengeCenterDeeplinkResolver::Share(std::string handler, std::string channel) {
    if (!actions_) {
        return;
    }
    // The error handler captures a copy of the logger and not the resolver, because the task may
    // finish after this call has returned, when TryInvoke's own catch can no longer see a failure.
    auto logger = logger_;
    Forget(ShareAsync(actions_, std::move(handler), std::move(channel)), [logger](std::exception_ptr error) {
        if (logger) {
            logger->LogError(error, "{MethodName} failed", "Share");
        }
    });
}

// The parameters are taken by value so that the coroutine keeps its own copies while it is
// suspended; references could dangle by the time it resumes.
Task<> ChallengeCenterDeeplinkResolver::ShareAsync(std::shared_ptr<IChallengeCtaActions> actions, std::string handler,
                                                   std::string channel) {
    // Reads nothing of the resolver once started: a later link may run beside it.
    const CancellationToken token = actions->ShareTimeout(handler);
    // The same token goes to the link request and to the email, so a cancellation reaches either
    // wait.
    const std::string link = co_await actions->GetShortInviteLinkAsync(channel, token);
    if (channel == "email") {
        const std::string body =
            actions->Text("share_popup.email_share.text",
                          "Hi! Tillora is a word puzzle game I\xE2\x80\x99ve been playing lately and "
                          "have really been enjoying. I think you\xE2\x80\x99ll like it, too. "
                          "Here\xE2\x80\x99s the link to download it:") +
            "\n" + link + "\n\n" +
            actions->Text("share_popup.email_share.posttext",
                          "P.S This is an automatic text from the developers. I really sent "
                          "this E-Mail.");
        co_await actions->ShareEmailAsync("Hi, I\xE2\x80\x99ve invited you to play Tillora!", body, token);
    } else if (channel == "facebook") {
        actions->OpenUrl(MessengerShareUrl(link));
    } else if (channel == "sms") {
        // The link is joined to the text before SmsShareUrl escapes the whole, so the line break
        // and spaces are escaped with it.
        actions->OpenUrl(SmsShareUrl(actions->Text("share_popup.sms_share.text",
                                                   "Help me solve word puzzles and decorate the house on Tillora!") +
                                     " \n " + link));
    } else if (channel == "whatsapp") {
        actions->OpenUrl(
            WhatsAppShareUrl(actions->Text("share_popup.whatsup_share.title", "Tillora") + "\n" +
                             actions->Text("share_popup.whatsup_share.text",
                                           "Help me solve word puzzles and decorate the house on Tillora!") +
                             "\n" + link));
    } else if (channel == "twitter") {
        actions->OpenUrl(TwitterShareUrl(link));
    }
    // Reached when nothing above has thrown. For the channels that open an address it follows the
    // OpenUrl call directly and does not wait for the player to send the message.
    actions->Shared(channel);
}

} // namespace Corvella::Tillora
