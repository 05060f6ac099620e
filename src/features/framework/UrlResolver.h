#pragma once

// Turns the address templates of remote data into full addresses: a relative path is put after the base
// address (which always ends in "/"), an absolute one ("http...") is taken as it is, and in the whole text
// "{uid}", "{platform}", "{version}" and "{lang}" are filled in. The user id and the language code come from
// outside the application, so they are percent-encoded before they go into an address.
//
//   UrlResolver resolver(appInfo, player, "https://cdn.example/{platform}");
//   resolver.Resolve("/levels/{lang}/x.json");

#include "features/framework/IUrlResolver.h"

#include "backend/config/IAppInfo.h"
#include "player/record/IPlayer.h"

#include <memory>
#include <string>

namespace Corvella::Features {

class UrlResolver final : public IUrlResolver {
public:
    // ArgumentNullException for a missing appInfo or player.
    UrlResolver(std::shared_ptr<const IAppInfo> appInfo, std::shared_ptr<const Tillora::IPlayer> player,
                std::string domain);

    // An empty path is returned unchanged.
    std::string Resolve(const std::string& localPath) const override;
    // Whether an address is taken as it is ("http..."), not put after the base address.
    static bool IsAbsolute(const std::string& address) noexcept { return address.starts_with("http"); }
    // The base a relative path is put after: the domain, ending in "/" ("/" for an empty one).
    static std::string BaseAddress(std::string domain) {
        if (!domain.ends_with('/')) {
            domain += '/';
        }
        return domain;
    }
    // A relative path put after a base address (ending in "/" once put; the path's own leading "/" dropped); an
    // absolute address as it is.
    static std::string Join(std::string base, const std::string& localPath) {
        if (IsAbsolute(localPath)) {
            return localPath;
        }
        base = BaseAddress(std::move(base));
        base.append(localPath, localPath.starts_with('/') ? 1 : 0);
        return base;
    }
    // A configured folder or address: a relative one is put after the resolver's base, an absolute or empty one
    // (or any, without a resolver) is taken as it is.
    static std::string ResolveRelative(const IUrlResolver* resolver, const std::string& address) {
        return resolver && !address.empty() && !IsAbsolute(address) ? resolver->Resolve(address) : address;
    }
    const std::string& Domain() const noexcept { return domain_; }

private:
    std::shared_ptr<const IAppInfo> appInfo_;
    std::shared_ptr<const Tillora::IPlayer> player_;
    std::string domain_;
};

} // namespace Corvella::Features
