/*
 * Fills address templates in two steps: Resolve joins the path to the normalized base, then
 * replaces the placeholders in the result, so those in the domain are filled as well.
 */
#include "features/framework/UrlResolver.h"

#include "framework/common/UriExtensions.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Features {

namespace {

// The search resumes behind the inserted text, so a value that contains the pattern is not
// expanded again and cannot loop forever. The pattern must not be empty.
void ReplaceAll(std::string& text, std::string_view pattern, const std::string& value) {
    for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + value.size())) {
        text.replace(at, pattern.size(), value);
    }
}

} // namespace

UrlResolver::UrlResolver(std::shared_ptr<const IAppInfo> appInfo, std::shared_ptr<const Tillora::IPlayer> player,
                         std::string domain)
    : appInfo_(std::move(appInfo)), player_(std::move(player)), domain_(BaseAddress(std::move(domain))) {
    if (!appInfo_)
        throw ArgumentNullException("appInfo");
    if (!player_)
        throw ArgumentNullException("player");
}

// The values are read at each call, so a changed language shows in the next address.
std::string UrlResolver::Resolve(const std::string& localPath) const {
    if (localPath.empty()) {
        return localPath;
    }
    std::string text = Join(domain_, localPath);
    ReplaceAll(text, "{uid}", UriExtensions::EscapeDataString(player_->UserId()));
    ReplaceAll(text, "{platform}", appInfo_->PlatformTag());
    ReplaceAll(text, "{version}", appInfo_->VersionTag());
    ReplaceAll(text, "{lang}", UriExtensions::EscapeDataString(player_->Language()));
    return text;
}

} // namespace Corvella::Features
