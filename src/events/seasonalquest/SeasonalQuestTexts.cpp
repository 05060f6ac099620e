/*
 * Writes a seasonal quest record to JSON and reads it back, with the levels and collected items
 * packed inside as separated text. Saving runs from CurrentSeasonalQuest::ToJson into the ToCsv
 * methods; loading runs from FromJson through LoadJson into the matching FromCsv methods, so a key
 * or field order changed on one side has to change on the other. Loading keeps what it can:
 * unreadable levels and item pairs are skipped, and a level number or state out of range is
 * clamped. Date conversion and the choice of quests by segment stand apart from that path.
 */
#include "events/seasonalquest/SeasonalQuestModel.h"

#include "player/record/PlayerTime.h"

#include "framework/json/FieldBasedJson.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <type_traits>

namespace Corvella::Tillora {

namespace {

// Gives one part more than there are separators, so the result is never empty: "" gives one empty
// part and "1;" gives "1" and "". The separator must not be empty, because start would then never
// advance.
std::vector<std::string> SplitText(const std::string& text, std::string_view separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// The result is a view into the caller's characters, so it must not outlive them. Spaces and tabs
// go; line breaks stay.
std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Ignores case, so it takes the "True" and "False" that BoolText writes. On any other text value
// keeps what it had.
bool ParseBool(std::string_view text, bool& value) {
    text = TrimSpaces(text);
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") {
        value = true;
        return true;
    }
    if (lower == "false") {
        value = false;
        return true;
    }
    return false;
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

} // namespace

// Strict: the whole trimmed text has to be one number that fits 32 bits, so "12a", "" and
// "3000000000" all fail. value is written only on success.
bool SeasonalQuestExtensions::ParseInt(std::string_view text, std::int32_t& value) {
    text = TrimSpaces(text);
    // std::from_chars takes no leading plus, so it is removed here. A minus right after it is
    // refused, or "+-5" would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    if (text.empty()) {
        return false;
    }
    std::int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars stops without an error at the first character that is no digit, so the end
    // position has to be checked too.
    if (error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    value = parsed;
    return true;
}

// --- the level text

std::string ClientSeasonalQuestLevel::SegmentsToCsv(const std::optional<std::vector<std::int32_t>>& segments) {
    // Segments are joined by ';' because ',' already separates the level's fields. A missing list
    // and an empty one both give "", which ClientSeasonalQuestLevel::FromCsv reads back as the
    // single segment 0.
    std::string text;
    if (!segments) {
        return text;
    }
    for (std::size_t i = 0; i < segments->size(); ++i) {
        if (i != 0) {
            text += ';';
        }
        text += std::to_string((*segments)[i]);
    }
    return text;
}

// All or nothing: "0;2" gives {0, 2}, while "0;;2", "0;" and "" fail on their empty part and leave
// segments as it was.
bool ClientSeasonalQuestLevel::SegmentsFromCsv(const std::string& text, std::vector<std::int32_t>& segments) {
    std::vector<std::int32_t> parsed;
    for (const std::string& part : SplitText(text, ";")) {
        std::int32_t value = 0;
        if (!SeasonalQuestExtensions::ParseInt(part, value)) {
            return false;
        }
        parsed.push_back(value);
    }
    segments = std::move(parsed);
    return true;
}

// Writes eleven fields in the fixed order FromCsv reads by position: five numbers, four flags,
// rv_box_bundle, then the segments. A level may read
// "7,100,101,20,3,False,True,False,False,102,0;2".
std::string ClientSeasonalQuestLevel::ToCsv() const {
    std::string text;
    text += std::to_string(id) + ',' + std::to_string(bramwells_box_bundle) + ',' + std::to_string(box_bundle) + ',' +
            std::to_string(items_required) + ',' + std::to_string(campaign_id) + ',';
    // The first flag is wrapped in std::string because adding ',' to a plain const char* would
    // move the pointer instead of appending.
    text += std::string(BoolText(freeBoxCollected)) + ',' + BoolText(bramwellsBoxCollected) + ',' +
            BoolText(wasCollected) + ',' + BoolText(rvBoxCollected) + ',';
    text += std::to_string(rv_box_bundle) + ',' + SegmentsToCsv(box_segments);
    return text;
}

// Accepts shorter texts as well: the first five numbers are required, the rest is optional and
// anything after the eleventh field is ignored. Empty text counts as success and changes nothing.
bool ClientSeasonalQuestLevel::FromCsv(const std::string& text) {
    if (text.empty()) {
        return true;
    }
    const std::vector<std::string> fields = SplitText(text, ",");
    if (fields.size() < 5) {
        return false;
    }
    // Fields are read into a copy that replaces the level only at the end, so a failure halfway
    // leaves the level untouched. Flags absent from the text keep the level's present values.
    ClientSeasonalQuestLevel read = *this;
    // The order of these pointers is the field order of ToCsv; the flags below follow the same
    // rule, with field 5 going to flags[0].
    std::int32_t* const numbers[] = {&read.id, &read.bramwells_box_bundle, &read.box_bundle, &read.items_required,
                                     &read.campaign_id};
    for (std::size_t i = 0; i < 5; ++i) {
        if (!SeasonalQuestExtensions::ParseInt(fields[i], *numbers[i])) {
            return false;
        }
    }
    bool* const flags[] = {&read.freeBoxCollected, &read.bramwellsBoxCollected, &read.wasCollected,
                           &read.rvBoxCollected};
    for (std::size_t i = 5; i < 9 && i < fields.size(); ++i) {
        if (!ParseBool(fields[i], *flags[i - 5])) {
            return false;
        }
    }
    // Without a tenth field the rv box takes the bundle of the ordinary box, and the level falls
    // to segment 0.
    if (fields.size() < 10) {
        read.rv_box_bundle = read.box_bundle;
        read.box_segments = std::vector<std::int32_t>{0};
    } else {
        if (!SeasonalQuestExtensions::ParseInt(fields[9], read.rv_box_bundle)) {
            return false;
        }
        // The size is tested first so that fields[10] is read only when it exists. A blank segment
        // field is handled here because SegmentsFromCsv would refuse it.
        if (fields.size() == 10 || TrimSpaces(fields[10]).empty()) {
            read.box_segments = std::vector<std::int32_t>{0};
        } else {
            std::vector<std::int32_t> segments;
            if (!SegmentsFromCsv(fields[10], segments)) {
                return false;
            }
            read.box_segments = std::move(segments);
        }
    }
    *this = std::move(read);
    return true;
}

// --- the items text

std::string ItemsCollected::ToCsv() const {
    std::string text;
    bool first = true;
    for (const auto& [key, value] : items_) {
        if (!first) {
            text += Separator;
        }
        first = false;
        text += std::to_string(key) + ',' + std::to_string(value);
    }
    return text;
}

// Unlike the level reader this one keeps partial results: good pairs are stored even when it
// returns false. Empty text returns early, before the clear, so the present items stay.
bool ItemsCollected::FromCsv(const std::string& text) {
    if (text.empty()) {
        return true;
    }
    items_.clear();
    bool all = true;
    for (const std::string& part : SplitText(text, Separator)) {
        const std::vector<std::string> fields = SplitText(part, ",");
        // A part without a comma, such as the empty one after a trailing separator, is passed over
        // and does not make the result false.
        if (fields.size() < 2) {
            continue;
        }
        std::int32_t key = 0;
        std::int32_t value = 0;
        if (!SeasonalQuestExtensions::ParseInt(fields[0], key) ||
            !SeasonalQuestExtensions::ParseInt(fields[1], value)) {
            all = false;
            continue;
        }
        // When a key occurs twice the later pair wins.
        items_[key] = value;
    }
    return all;
}

// An id that was never collected counts as 0; the lookup uses find, so asking adds no entry.
std::int32_t ItemsCollected::Get(std::int32_t id) const {
    const auto found = items_.find(id);
    return found == items_.end() ? 0 : found->second;
}

// --- dates

UtcTime SeasonalQuestExtensions::StampToDate(std::int64_t stamp, Logging::ILogger* logger) {
    constexpr std::int64_t epochSeconds = PlayerTime::UnixEpochTicks / PlayerTime::TicksPerSecond;
    // The bound leaves room for the epoch offset that is added after the conversion to ticks.
    if (stamp > 0 && stamp <= PlayerTime::MaxSeconds - epochSeconds) {
        return PlayerTime::FromTicks(stamp * PlayerTime::TicksPerSecond + PlayerTime::UnixEpochTicks);
    }
    if (stamp < 0 || stamp > PlayerTime::MaxTicks) {
        if (logger) {
            logger->LogError("[SeasonalQuest] The stamp {0} is no date", stamp);
        }
        return UtcTime::min();
    }
    return PlayerTime::FromTicks(stamp);
}

// The result follows the order of segments first and of quests second, and an id is taken once.
// With segments {2, 0}, a quest 5 present in both segments is returned in its segment 2 form.
std::vector<SeasonalQuestDto>
SeasonalQuestExtensions::GetSegmentedQuests(const std::optional<std::vector<SeasonalQuestDto>>& quests,
                                            const std::vector<std::int32_t>& segments) {
    std::vector<SeasonalQuestDto> result;
    if (!quests) {
        return result;
    }
    for (const std::int32_t segment : segments) {
        for (const SeasonalQuestDto& quest : *quests) {
            if (quest.segment != segment) {
                continue;
            }
            const bool taken = std::any_of(result.begin(), result.end(),
                                           [&](const SeasonalQuestDto& other) { return other.id == quest.id; });
            if (!taken) {
                result.push_back(quest);
            }
        }
    }
    return result;
}

// --- the saved record

Json::JsonValue CurrentSeasonalQuest::ToJson() const {
    // No quest gives an empty object, which LoadJson treats as nothing to load.
    if (!quest_) {
        return Json::JsonValue::object();
    }
    Json::JsonValue json = Json::JsonValue::object();
    json["q"] = Json::FieldBased::ToJsonValue(*quest_);
    Json::JsonValue levels = Json::JsonValue::array();
    for (const auto& level : levels_) {
        levels.push_back(level.ToCsv());
    }
    json["l"] = std::move(levels);
    json["p"] = items_.ToCsv();
    json["s"] = static_cast<std::int32_t>(state_);
    json["lclid"] = lastCollectedLevelId_;
    json["ri"] = Json::FieldBased::ToJsonValue(requiredItem_);
    json["cln"] = currentLevelNumber_;
    return json;
}

// Does not return null: a null JSON value gives a fresh record without a log entry, while an empty
// object gives one with a warning.
std::shared_ptr<CurrentSeasonalQuest> CurrentSeasonalQuest::FromJson(const Json::JsonValue& json,
                                                                     const std::shared_ptr<Logging::ILogger>& logger) {
    auto quest = std::make_shared<CurrentSeasonalQuest>();
    if (!json.is_null()) {
        quest->LoadJson(json, logger);
    }
    return quest;
}

namespace {

// Returns false and leaves value alone when the member is missing, is no number or does not fit T,
// so callers can set a default first and ignore the result.
template <typename T> bool ReadNumber(const Json::JsonValue& json, const char* key, T& value) {
    const auto member = json.find(key);
    if (member == json.end() || !member->is_number()) {
        return false;
    }
    if (member->is_number_float()) {
        const double number = member->get<double>();
        // Written as a negated range test so that NaN, for which every comparison is false, is
        // refused too. A fraction read into a whole T is cut towards zero: 3.7 gives 3.
        if (!(number >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
              number <= static_cast<double>(std::numeric_limits<T>::max()))) {
            return false;
        }
        value = static_cast<T>(number);
        return true;
    }
    if constexpr (std::is_floating_point_v<T>) {
        // Every whole number of the record fits a floating-point value (the limits do not fit a whole one).
        value = member->is_number_unsigned() ? static_cast<T>(member->get<std::uint64_t>())
                                             : static_cast<T>(member->get<std::int64_t>());
        return true;
    } else {
        // The JSON library keeps unsigned and signed whole numbers apart. Comparing the unsigned
        // kind as uint64 stops a huge value from wrapping into a negative one before the check.
        if (member->is_number_unsigned()) {
            const auto number = member->get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                return false;
            }
            value = static_cast<T>(number);
            return true;
        }
        const auto number = member->get<std::int64_t>();
        if (number < static_cast<std::int64_t>(std::numeric_limits<T>::lowest()) ||
            number > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
            return false;
        }
        value = static_cast<T>(number);
        return true;
    }
}

std::optional<std::string> ReadText(const Json::JsonValue& json, const char* key) {
    const auto member = json.find(key);
    if (member == json.end() || !member->is_string()) {
        return std::nullopt;
    }
    return member->get<std::string>();
}

} // namespace

// An empty or non-object value returns before anything is reset, so the record keeps what it had.
void CurrentSeasonalQuest::LoadJson(const Json::JsonValue& json, const std::shared_ptr<Logging::ILogger>& logger) {
    if (!json.is_object() || json.empty()) {
        if (logger) {
            logger->LogWarning("LoadJson - got empty object");
        }
        return;
    }
    // Starts from a new quest, no levels and no items. The item reset is needed because
    // ItemsCollected::FromCsv leaves the items alone on empty text.
    quest_ = std::make_shared<SeasonalQuestDto>();
    levels_.clear();
    items_ = ItemsCollected();
    if (const auto q = json.find("q"); q != json.end() && q->is_object()) {
        ReadNumber(*q, "id", quest_->id);
        quest_->campaign_name = ReadText(*q, "campaign_name");
        ReadNumber(*q, "intro_inapp", quest_->intro_inapp);
        ReadNumber(*q, "start_ts", quest_->start_ts);
        ReadNumber(*q, "end_ts", quest_->end_ts);
        ReadNumber(*q, "segment", quest_->segment);
        ReadNumber(*q, "required_items_config", quest_->required_items_config);
        ReadNumber(*q, "levels", quest_->levels);
    }
    if (const auto l = json.find("l"); l != json.end() && l->is_array()) {
        for (const auto& text : *l) {
            ClientSeasonalQuestLevel level;
            // One bad level does not stop the load. An empty string does read, as a level with
            // default values.
            if (!text.is_string() || !level.FromCsv(text.get<std::string>())) {
                if (logger) {
                    logger->LogWarning("[SeasonalQuest] A saved level does not read and is skipped: {0}", text.dump());
                }
                continue;
            }
            levels_.push_back(std::move(level));
        }
    }
    // The logger is tested last on purpose: FromCsv does the loading, so it has to run even when
    // there is nobody to warn.
    if (const auto p = ReadText(json, "p"); p && !items_.FromCsv(*p) && logger) {
        logger->LogWarning("[SeasonalQuest] Parts of the saved items do not read and are skipped: {0}", *p);
    }
    if (const auto ri = json.find("ri"); ri != json.end() && ri->is_object()) {
        ReadNumber(*ri, "id", requiredItem_.id);
        ReadNumber(*ri, "item_id", requiredItem_.item_id);
        ReadNumber(*ri, "weight", requiredItem_.weight);
    }
    // Set to zero first because ReadNumber leaves its target unchanged when a key is missing.
    currentLevelNumber_ = 0;
    lastCollectedLevelId_ = 0;
    std::int32_t state = 0;
    ReadNumber(json, "cln", currentLevelNumber_);
    ReadNumber(json, "lclid", lastCollectedLevelId_);
    ReadNumber(json, "s", state);
    // Counts the levels that did read. The upper bound is inclusive, so with three readable levels
    // a saved 3 stays and a saved 4 becomes 3.
    const auto levelCount = static_cast<std::int32_t>(levels_.size());
    if (currentLevelNumber_ < 0 || currentLevelNumber_ > levelCount) {
        if (logger) {
            logger->LogWarning("[SeasonalQuest] The saved level number {0} is outside 0..{1} and is clamped",
                               currentLevelNumber_, levelCount);
        }
        currentLevelNumber_ = std::clamp(currentLevelNumber_, 0, levelCount);
    }
    // Checked as a plain integer before the cast, so state_ gets no value outside the range: -1
    // becomes 0 and 7 becomes Expired.
    if (state < 0 || state > static_cast<std::int32_t>(CurrentSeasonalQuestState::Expired)) {
        if (logger) {
            logger->LogWarning("[SeasonalQuest] The saved state {0} is outside 0..3 and is clamped", state);
        }
        state = std::clamp(state, 0, static_cast<std::int32_t>(CurrentSeasonalQuestState::Expired));
    }
    state_ = static_cast<CurrentSeasonalQuestState>(state);
}

} // namespace Corvella::Tillora
