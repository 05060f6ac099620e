#pragma once

// One letter of the weekly bonus: its id (also the amount of a WeeklyBonusLetter item that carries it), the
// letter as text (compared with the characters of the upper-cased sentence) and its icon (may be empty).

#include "features/config/schema/RewardsSchema.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

class WeeklyBonusLetterItem {
public:
    WeeklyBonusLetterItem() = default;
    WeeklyBonusLetterItem(std::int32_t id, std::string presentation, std::string iconUrl)
        : id_(id), presentation_(std::move(presentation)), iconUrl_(std::move(iconUrl)) {}
    explicit WeeklyBonusLetterItem(const WeeklyBonusLetterItemDto& record)
        : WeeklyBonusLetterItem(record.id, record.p.value_or(""), record.li.value_or("")) {}

    std::int32_t Id() const noexcept { return id_; }
    const std::string& Presentation() const noexcept { return presentation_; }
    const std::string& IconUrl() const noexcept { return iconUrl_; }

private:
    std::int32_t id_ = 0;
    std::string presentation_;
    std::string iconUrl_;
};

} // namespace Corvella::Tillora
