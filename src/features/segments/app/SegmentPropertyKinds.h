#pragma once

// The property kinds that segment expressions can name, each reading one player, BI or device value (the
// term is false when the player has no value):
//
// | name                  | value read                                      | no value when            |
// | Payer                 | IPlayer::IsPayer against True/False             | never                    |
// | DiffGroup             | the argument text contains the group (any case) | the group is empty       |
// | DaysActive            | integer range                                   | the count is negative    |
// | LevelRange            | integer range                                   | never                    |
// | Ltv                   | float range (lifetime value)                    | never                    |
// | MedianPurchase        | float range                                     | never                    |
// | NumberOfDeposits      | integer range                                   | never                    |
// | InstallTime           | range of Unix seconds                           | the install time is unset|
// | CountryCode           | include/exclude list, any letter case           | the country is empty     |
// | LanguageList          | include/exclude list, any letter case           | the language is empty    |
// | UserList              | include/exclude list, exact letter case         | the user id is empty     |
// | PlatformList          | constant, decided when parsed                   |                          |
// | SystemVersionRange    | constant, decided when parsed                   |                          |
// | SessionCount          | integer range                                   | never                    |
// | isJoinedToMailingList | variable "joinedToMailingList" is "y", True/False | never                  |
// | TimeSinceInstall      | range of minutes since the install              | unset or in the future   |
// | TimeSinceLogin        | range of minutes since the session start        | unset or in the future   |
// | install_campaigns     | the argument text contains the BI property "install_campaign" (any case)   |
// |                       |                                                 | missing, expired, empty  |
// | DeviceList            | constant, decided when parsed                   |                          |
// | TimeSincePurchase     | range of minutes since the last purchase        | unset or in the future   |
//
// Each kind's Create(source, arguments) gives the term, or none for arguments it does not accept (the term
// is then dropped from its expression). "Now" is the evaluation's instant (ISegmentExpressionContext), so
// the durations follow the collection's injected clock.

#include "features/segments/BiPropertyCollection.h"
#include "features/segments/SegmentPropertyExpression.h"

#include "backend/settings/KeyComparer.h"
#include "player/record/IPlayer.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace Corvella::Segments {

using SegmentPlayerPtr = std::shared_ptr<Tillora::IPlayer>;
using SegmentTextSet = std::unordered_set<std::string, KeyHash, KeyEqual>;
using SegmentDuration = std::chrono::nanoseconds;

// Player-backed bases: the player is read afresh at every evaluation.
template <typename T> class PlayerSegmentPropertyRange : public SegmentPropertyExpressionRange<T> {
public:
    PlayerSegmentPropertyRange(std::string name, SegmentPlayerPtr player, T min, T max)
        : SegmentPropertyExpressionRange<T>(std::move(name), min, max), player_(std::move(player)) {}

protected:
    Tillora::IPlayer& Player() const noexcept { return *player_; }

private:
    SegmentPlayerPtr player_;
};

class PlayerSegmentPropertyList : public SegmentPropertyExpressionList<std::string, SegmentTextSet> {
public:
    PlayerSegmentPropertyList(std::string name, SegmentPlayerPtr player, SegmentTextSet includeList,
                              SegmentTextSet excludeList)
        : SegmentPropertyExpressionList(std::move(name), std::move(includeList), std::move(excludeList)),
          player_(std::move(player)) {}

protected:
    Tillora::IPlayer& Player() const noexcept { return *player_; }

private:
    SegmentPlayerPtr player_;
};

class PayerSegmentProperty final : public SegmentPropertyExpression {
public:
    static constexpr const char* PropertyName = "Payer";
    PayerSegmentProperty(SegmentPlayerPtr player, bool payer);
    // "True" or "False" in any letter case.
    static SegmentPropertyPtr Create(SegmentPlayerPtr player, std::string_view arguments);
    bool Evaluate(const ISegmentExpressionContext& context) const override;

private:
    SegmentPlayerPtr player_;
    bool payer_;
};

class DiffGroupSegmentProperty final : public SegmentPropertyExpression {
public:
    static constexpr const char* PropertyName = "DiffGroup";
    DiffGroupSegmentProperty(SegmentPlayerPtr player, std::string groups);
    // Any non-empty text, kept whole.
    static SegmentPropertyPtr Create(SegmentPlayerPtr player, std::string_view arguments);
    bool Evaluate(const ISegmentExpressionContext& context) const override;

private:
    SegmentPlayerPtr player_;
    std::string groups_;
};

class DaysActiveSegmentProperty final : public PlayerSegmentPropertyRange<std::int32_t> {
public:
    static constexpr const char* PropertyName = "DaysActive";
    using PlayerSegmentPropertyRange::PlayerSegmentPropertyRange;
    static SegmentPropertyPtr Create(SegmentPlayerPtr player, std::string_view arguments);
    bool TryGetValue(const ISegmentExpressionContext& context, std::int32_t& value) const override;
};

class LevelRangeSegmentProperty final : public PlayerSegmentPropertyRange<std::int32_t> {
public:
    static constexpr const char* PropertyName = "LevelRange";
    using PlayerSegmentPropertyRange::PlayerSegmentPropertyRange;
    static SegmentPropertyPtr Create(SegmentPlayerPtr player, std::string_view arguments);
    bool TryGetValue(const ISegmentExpressionContext& context, std::int32_t& value) const override;
};

class LifetimeValueSegmentProperty final : public PlayerSegmentPropertyRange<float> {
public:
    static constexpr const char* PropertyName = "Ltv";
    using PlayerSegmentPropertyRange::PlayerSegmentPropertyRange;
    static SegmentPropertyPtr Create(SegmentPlayerPtr player, std::string_view arguments);
    bool TryGetValue(const ISegmentExpressionContext& context, float& value) const override;
};

class MedianPurchaseSegmentProperty final : public PlayerSegmentPropertyRange<float> {
public:
    static constexpr const char* PropertyName = "MedianPurchase";
    using PlayerSegmentPropertyRange::PlayerSegmentPropertyRange;
    static SegmentPropertyPtr Create(SegmentPlayerPtr player, std::string_view arguments);
    bool TryGetValue(const ISegmentExpressionContext& context, float& value) const override;
};

class DepositCountSegmentProperty final : public PlayerSegmentPropertyRange<std::int32_t> {
public:
    static constexpr const char* PropertyName = "NumberOfDeposits";
    using PlayerSegmentPropertyRange::PlayerSegmentPropertyRange;
    static SegmentPropertyPtr Create(SegmentPlayerPtr player, std::string_view arguments);
    bool TryGetValue(const ISegmentExpressionContext& context, std::int32_t& value) const override;
};

class InstallTimeSegmentProperty final : public PlayerSegmentPropertyRange<UtcTime> {
public:
    static constexpr const char* PropertyName = "InstallTime";
    using PlayerSegmentPropertyRange::PlayerSegmentPropertyRange;
    static SegmentPropertyPtr Create(SegmentPlayerPtr player, std::string_view arguments);
    bool TryGetValue(const ISegmentExpressionContext& context, UtcTime& value) const override;
};

class CountryCodeSegmentProperty final : public PlayerSegmentPropertyList {
public:
    static constexpr const char* PropertyName = "CountryCode";
    using PlayerSegmentPropertyList::PlayerSegmentPropertyList;
    static SegmentPropertyPtr Create(SegmentPlayerPtr player, std::string_view arguments);
    bool TryGetValue(const ISegmentExpressionContext& context, std::string& value) const override;
};

class LanguageListSegmentProperty final : public PlayerSegmentPropertyList {
public:
    static constexpr const char* PropertyName = "LanguageList";
    using PlayerSegmentPropertyList::PlayerSegmentPropertyList;
    static SegmentPropertyPtr Create(SegmentPlayerPtr player, std::string_view arguments);
    bool TryGetValue(const ISegmentExpressionContext& context, std::string& value) const override;
};

class UserListSegmentProperty final : public PlayerSegmentPropertyList {
public:
    static constexpr const char* PropertyName = "UserList";
    using PlayerSegmentPropertyList::PlayerSegmentPropertyList;
    static SegmentPropertyPtr Create(SegmentPlayerPtr player, std::string_view arguments);
    bool TryGetValue(const ISegmentExpressionContext& context, std::string& value) const override;
};

// "a,b/c,d" against the platform name: excluded when an exclude item equals it (any case), else included
// when an include item does; constant terms named "PlatformList"; none when the include part is empty.
struct PlatformListSegmentProperty {
    static constexpr const char* PropertyName = "PlatformList";
    static SegmentPropertyPtr Create(std::string_view platformName, std::string_view arguments);
};

// The operating system's release text read as a version (none when it does not read), its code
// major * 10000 + min(minor, 99) * 100 + min(patch, 99) tested against an integer range once; a constant
// term named "SystemVersionRange".
struct SystemVersionSegmentProperty {
    static constexpr const char* PropertyName = "SystemVersionRange";
    static SegmentPropertyPtr Create(const std::optional<std::string>& systemVersion, std::string_view arguments);
};

class SessionCountSegmentProperty final : public PlayerSegmentPropertyRange<std::int32_t> {
public:
    static constexpr const char* PropertyName = "SessionCount";
    using PlayerSegmentPropertyRange::PlayerSegmentPropertyRange;
    static SegmentPropertyPtr Create(SegmentPlayerPtr player, std::string_view arguments);
    bool TryGetValue(const ISegmentExpressionContext& context, std::int32_t& value) const override;
};

class JoinedMailingListSegmentProperty final : public SegmentPropertyExpression {
public:
    static constexpr const char* PropertyName = "isJoinedToMailingList";
    JoinedMailingListSegmentProperty(SegmentPlayerPtr player, bool value);
    // "True" or "False" in any letter case.
    static SegmentPropertyPtr Create(SegmentPlayerPtr player, std::string_view arguments);
    bool Evaluate(const ISegmentExpressionContext& context) const override;

private:
    SegmentPlayerPtr player_;
    bool value_;
};

class TimeSinceInstallSegmentProperty final : public PlayerSegmentPropertyRange<SegmentDuration> {
public:
    static constexpr const char* PropertyName = "TimeSinceInstall";
    using PlayerSegmentPropertyRange::PlayerSegmentPropertyRange;
    static SegmentPropertyPtr Create(SegmentPlayerPtr player, std::string_view arguments);
    bool TryGetValue(const ISegmentExpressionContext& context, SegmentDuration& value) const override;
};

class TimeSinceLoginSegmentProperty final : public PlayerSegmentPropertyRange<SegmentDuration> {
public:
    static constexpr const char* PropertyName = "TimeSinceLogin";
    using PlayerSegmentPropertyRange::PlayerSegmentPropertyRange;
    static SegmentPropertyPtr Create(SegmentPlayerPtr player, std::string_view arguments);
    bool TryGetValue(const ISegmentExpressionContext& context, SegmentDuration& value) const override;
};

class InstallCampaignSegmentProperty final : public SegmentPropertyExpression {
public:
    static constexpr const char* PropertyName = "install_campaigns";
    // The BI property it reads.
    static constexpr const char* BiPropertyName = "install_campaign";
    InstallCampaignSegmentProperty(std::shared_ptr<const BiPropertyCollection> biProperties,
                                   std::string installCampaigns);
    // Any non-empty text, kept whole.
    static SegmentPropertyPtr Create(std::shared_ptr<const BiPropertyCollection> biProperties,
                                     std::string_view arguments);
    bool Evaluate(const ISegmentExpressionContext& context) const override;

private:
    std::shared_ptr<const BiPropertyCollection> biProperties_;
    std::string installCampaigns_;
};

// "a,b/c,d" against the device model: excluded when the model contains an exclude item (any case), else
// included when it contains an include item; empty items are contained in every model. Constant terms named
// "DeviceList"; none when the include part is empty.
struct DeviceListSegmentProperty {
    static constexpr const char* PropertyName = "DeviceList";
    static SegmentPropertyPtr Create(const std::optional<std::string>& deviceModel, std::string_view arguments);
};

class TimeSincePurchaseSegmentProperty final : public PlayerSegmentPropertyRange<SegmentDuration> {
public:
    static constexpr const char* PropertyName = "TimeSincePurchase";
    using PlayerSegmentPropertyRange::PlayerSegmentPropertyRange;
    static SegmentPropertyPtr Create(SegmentPlayerPtr player, std::string_view arguments);
    bool TryGetValue(const ISegmentExpressionContext& context, SegmentDuration& value) const override;
};

} // namespace Corvella::Segments
