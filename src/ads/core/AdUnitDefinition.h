#pragma once

// One mediation ad unit of a format: its id and the tag of its segment. A format's list of unit ids (stored or
// configured as comma-separated text) gives one definition per id; the position in the list is the segment:
// the first id is the default unit (tag "Default"), the next ones segments 1 to 26 (tags "A" to "Z"); a
// segment beyond has no tag.
//
//   auto units = AdUnitDefinition::FromCsv("abc, def ,ghi");   // abc (Default), def (A), ghi (B)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Ads {

class AdUnitDefinition {
public:
    static constexpr const char* DefaultTag = "Default";

    AdUnitDefinition(std::string adUnitId, std::int32_t segment)
        : adUnitId_(std::move(adUnitId)), tag_(GetSegmentTag(segment)) {}

    const std::string& AdUnitId() const noexcept { return adUnitId_; }
    const std::optional<std::string>& Tag() const noexcept { return tag_; }

    // The id; "{id} ({tag})" when it has a tag.
    std::string ToString() const;

    friend bool operator==(const AdUnitDefinition&, const AdUnitDefinition&) = default;

    // One definition per comma-separated field, trimmed of white space; none for an empty text.
    // InvalidDataException "Invalid ad unit id: {field}" (the field as written) for a field that is blank.
    static std::vector<AdUnitDefinition> FromCsv(std::string_view text);
    // "Default" for 0, "A".."Z" for 1..26, none otherwise.
    static std::optional<std::string> GetSegmentTag(std::int32_t segment);

private:
    std::string adUnitId_;
    std::optional<std::string> tag_;
};

} // namespace Corvella::Ads
