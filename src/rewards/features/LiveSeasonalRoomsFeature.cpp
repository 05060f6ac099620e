/*
 * Builds the seasonal rooms from configuration, keeps them in a list for order and a map for
 * lookup by farm id, and holds one of them as the active room. InitializeWithConfigAsync fills
 * both containers and then selects; OnChanged runs the same selection, which does nothing once a
 * room is held. A room keeps a reference to its feature and asks it for time, app version and
 * segments at every test, so its answers follow these without a rebuild, and it may be tested only
 * while the feature lives.
 */
#include "rewards/features/LiveSeasonalRoomsFeature.h"

#include "backend/config/IAppInfo.h"
#include "player/skus/SkuBundleExtensions.h"

#include "framework/common/DateTimeUtility.h"

#include <cctype>
#include <chrono>

namespace Corvella::Tillora {

namespace {

FeatureAttribute SeasonalRoomsAttribute() {
    FeatureAttribute attribute;
    attribute.Tag = LiveSeasonalRoomsFeature::FeatureTag;
    attribute.Segment = LiveSeasonalRoomsFeature::FeatureSegment;
    return attribute;
}

// Gives 0 to 15, or -1 for a character that is no hex digit, which ParseHtmlColour uses to reject
// the text. The cast to unsigned char matters because std::tolower is undefined for negative char
// values.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return -1;
}

struct NamedColour {
    const char* name;
    std::array<float, 4> rgba;
};

// Names here must be lower case, since ParseHtmlColour lowers its input before comparing.
// Components are byte values divided by 255, rounded: 0.502 stands for 128.
constexpr NamedColour NamedColours[] = {
    {"red", {1, 0, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 0.545f, 1}},
    {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
    {"purple", {0.502f, 0, 0.502f, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},
    {"silver", {0.753f, 0.753f, 0.753f, 1}},
    {"grey", {0.502f, 0.502f, 0.502f, 1}},
    {"black", {0, 0, 0, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"maroon", {0.502f, 0, 0, 1}},
    {"green", {0, 0.502f, 0, 1}},
    {"olive", {0.502f, 0.502f, 0, 1}},
    {"navy", {0, 0, 0.502f, 1}},
    {"teal", {0, 0.502f, 0.502f, 1}},
    {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
};

// A date of Unix seconds; 0 or less, or one the clock cannot hold: the earliest date.
UtcTime DateOf(std::int64_t seconds) {
    if (seconds <= 0) {
        return UtcTime::min();
    }
    return DateTimeUtility::FromUnixTimestamp(seconds).value_or(UtcTime::min());
}

} // namespace

// Spaces are not trimmed, so " red" is no colour, while "Red" and "#FF0000" both give {1, 0, 0,
// 1}.
std::optional<std::array<float, 4>> ParseHtmlColour(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.front() != '#') {
        std::string lower;
        for (const char c : text) {
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
        for (const NamedColour& named : NamedColours) {
            if (lower == named.name) {
                return named.rgba;
            }
        }
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    std::array<int, 8> values{};
    // This check also bounds the loop below to the eight slots of values. A lone "#" leaves no
    // digits and is rejected here.
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0) {
            return std::nullopt;
        }
    }
    // Alpha starts at 1, so the forms without an alpha channel come out opaque.
    std::array<float, 4> rgba{1, 1, 1, 1};
    const bool shortForm = digits.size() <= 4;
    const std::size_t channels = shortForm ? digits.size() : digits.size() / 2;
    for (std::size_t channel = 0; channel < channels; ++channel) {
        // A short digit stands for itself doubled, and d * 16 + d is d * 17: "8" gives 136, the
        // same as "88", and "F" gives 255. In the long form "80" gives 8 * 16 + 0 = 128.
        const int value = shortForm ? values[channel] * 17 : values[channel * 2] * 16 + values[channel * 2 + 1];
        rgba[channel] = static_cast<float>(value) / 255.0f;
    }
    return rgba;
}

// glowColour_ is parsed from glowText_, so glowText_ must stay declared before it: members are
// initialised in declaration order. Text that is no colour gives opaque white, while GlowColor()
// still returns the text as configured.
LiveSeasonalRoom::LiveSeasonalRoom(const LiveSeasonalRoomsFeature& feature, const SeasonalRoomCampaignDto& record)
    : feature_(feature), id_(record.id), farmId_(record.f.value_or(std::string{})),
      name_(record.n.value_or(std::string{})), start_(record.st), end_(record.et),
      reward_(SkuBundleExtensions::ToBundle(record.r, true)),
      postReward_(SkuBundleExtensions::ToBundle(record.rp, true)), smallIconUrl_(record.imgs.value_or(std::string{})),
      smallIconCompleteUrl_(record.imgc.value_or(std::string{})), largeIconUrl_(record.imgb.value_or(std::string{})),
      backgroundUrl_(record.imgbg.value_or(std::string{})), taskButtonIconUrl_(record.stbii.value_or(std::string{})),
      taskButtonBackgroundUrl_(record.stbib.value_or(std::string{})), showOptionalSeasonalPopup_(record.isop),
      inappInfo_(record.ipi), minVersion_(record.vmin), glowText_(record.c.value_or(std::string{})),
      glowColour_(ParseHtmlColour(glowText_).value_or(std::array<float, 4>{1, 1, 1, 1})),
      segments_(record.s.value_or(std::vector<std::int32_t>{})), exclusiveCollectionId_(record.ecid) {}

// Neither the end nor the segments count here, so a room stays available after it has stopped
// being active.
bool LiveSeasonalRoom::IsAvailable() const {
    const UtcTime now = DateOf(feature_.NowUtc());
    return now >= DateOf(start_) && feature_.VersionCode() >= minVersion_;
}

bool LiveSeasonalRoom::IsActive() const {
    const UtcTime now = DateOf(feature_.NowUtc());
    // The start is inclusive and the end exclusive: with start 100 and end 200 a room can be
    // active at 100 and 199 but not at 200. A room without segments is never active, because
    // InAnySegment is false for an empty list.
    return now >= DateOf(start_) && now < DateOf(end_) && feature_.VersionCode() >= minVersion_ &&
           feature_.InAnySegment(segments_);
}

LiveSeasonalRoomsFeature::LiveSeasonalRoomsFeature(std::shared_ptr<FeatureContext> context)
    : AbstractFeatureOf(context, SeasonalRoomsAttribute(), 0, -1.0) {
    // Without the service the code stays 0, and rooms that require a higher version are then
    // neither available nor active.
    if (const auto app = Context()->GetRequiredService<IAppInfo>()) {
        versionCode_ = app->VersionCode();
    }
}

std::int64_t LiveSeasonalRoomsFeature::NowUtc() const {
    const auto& clock = Context()->Clock();
    // The context's clock takes precedence; the time provider is read only when there is none.
    const UtcTime now = clock ? clock->UtcNow() : TimeProvider()->Now();
    return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

bool LiveSeasonalRoomsFeature::InAnySegment(const std::vector<std::int32_t>& segments) const {
    const auto& collection = Context()->Segments();
    const auto query = collection ? collection->Query() : nullptr;
    // Without a segment query the player counts as being in no segment, which keeps rooms inactive
    // and the seasonal tab hidden.
    if (!query) {
        return false;
    }
    for (const std::int32_t id : segments) {
        if (query->Contains(id)) {
            return true;
        }
    }
    return false;
}

Task<> LiveSeasonalRoomsFeature::InitializeWithConfigAsync(std::shared_ptr<SeasonalRoomConfig> config,
                                                           CancellationToken) {
    // Without a configuration there are no rooms, and the level and tab segments keep their
    // defaults.
    if (!config) {
        co_return;
    }
    minLevel_ = config->minLevel;
    segmentsNewMap_ = config->newMapSegments.value_or(std::vector<std::int32_t>{});
    if (config->c) {
        list_.reserve(16);
        for (const auto& record : *config->c) {
            if (!record) {
                continue;
            }
            // The farm id is the map's key and what GetSeasonalRoomItemByFarmId looks up, so an
            // entry without one could not be found.
            if (!record->f || record->f->empty()) {
                Logger()->LogWarning("Invalid seasonal farm identifier (config id {0})", record->id);
                continue;
            }
            auto room = std::make_shared<const LiveSeasonalRoom>(*this, *record);
            // The first entry wins: farms A, B, A with ids 1, 2, 3 leave rooms 1 and 2, in that
            // order, in both containers.
            if (map_.contains(room->FarmId())) {
                Logger()->LogWarning("Duplicate seasonal room {0}({1}) entry, it will be ignored", room->FarmId(),
                                     record->id);
                continue;
            }
            map_.emplace(room->FarmId(), room);
            list_.push_back(room);
        }
    }
    // Selection waits for the complete list, as it takes the first active room in list order.
    SelectActiveSeasonalRoom();
    if (current_) {
        Logger()->LogInformation("Active seasonal room is set to {0}", current_->ToString());
    }
}

// Time passing alone selects nothing: a room that starts between two notices is picked up at the
// next one.
void LiveSeasonalRoomsFeature::OnChanged() {
    AbstractFeatureOf<SeasonalRoomConfig, NoRecord>::OnChanged();
    SelectActiveSeasonalRoom();
}

void LiveSeasonalRoomsFeature::SelectActiveSeasonalRoom() {
    // A player outside the feature's segment has no room: none is chosen, so reading the choice stays a load.
    if (current_ || !IsFeatureSegmentEnabled()) {
        return;
    }
    for (const auto& room : list_) {
        // The cast holds because list_ is filled only with LiveSeasonalRoom objects; it stores the
        // interface type so that SeasonalRooms() can return it as it is.
        const auto* live = static_cast<const LiveSeasonalRoom*>(room.get());
        if (live->IsActive()) {
            current_ = std::static_pointer_cast<const LiveSeasonalRoom>(room);
            return;
        }
    }
}

// Independent of the active room: the tab can be enabled while no room is active, and the reverse.
bool LiveSeasonalRoomsFeature::SeasonalTabEnabled() const {
    return InAnySegment(segmentsNewMap_);
}

SeasonalRoomPtr LiveSeasonalRoomsFeature::ActiveSeasonalRoom() const {
    return current_;
}

// Finds loaded rooms whether or not they are active; an empty or unknown id gives null.
SeasonalRoomPtr LiveSeasonalRoomsFeature::GetSeasonalRoomItemByFarmId(const std::string& farmId) const {
    if (farmId.empty()) {
        return nullptr;
    }
    const auto found = map_.find(farmId);
    return found == map_.end() ? nullptr : found->second;
}

// Follows the held choice, so the farm is still reported after the room's end.
std::optional<std::string> LiveSeasonalRoomsFeature::ActiveSeasonalRoomFarm() const {
    const SeasonalRoomPtr active = ActiveSeasonalRoom();
    if (!active) {
        return std::nullopt;
    }
    return active->FarmId();
}

} // namespace Corvella::Tillora
