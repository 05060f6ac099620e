#pragma once

#include <cstdint>

namespace Corvella::Tillora {

// A seasonal-quest item whose word was found (together with a HasItemComponent): collected when the cell
// shows its letter.
class SeasonalQuestRunAnimationComponent {
public:
    explicit SeasonalQuestRunAnimationComponent(std::int32_t id) : id_(id) {}

    // The collectable item's id.
    std::int32_t Id() const { return id_; }

private:
    std::int32_t id_;
};

} // namespace Corvella::Tillora
