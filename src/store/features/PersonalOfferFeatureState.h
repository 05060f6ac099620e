#pragma once

// The personal offers' saved state, one JSON object under "PersonalOffer" among the player's feature states:
//   {v: format version, pos: [{po, ppo, st, nt, b, s}], po, ppo, st, nt, b}
// `pos` holds the current offer of each group (offer id, payment option id, start and next offer time as Unix
// seconds, bought, showed). The single fields after it are the form written before groups existed (`v` 0); they
// are converted on reading and written back as they were read.

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

struct PersonalOfferStateDto {
    std::int32_t po = 0;
    std::int32_t ppo = 0;
    std::int64_t st = 0;
    std::int64_t nt = 0;
    bool b = false;
    bool s = false;
};
CORVELLA_JSON_FIELDS(PersonalOfferStateDto, po, ppo, st, nt, b, s)

struct PersonalOfferFeatureState {
    static constexpr std::int32_t FormatVersion = 1;

    std::int32_t v = 0;
    std::optional<std::vector<PersonalOfferStateDto>> pos;
    std::int32_t po = 0;
    std::int32_t ppo = 0;
    std::int64_t st = 0;
    std::int64_t nt = 0;
    bool b = false;

    // A state of the single-offer form (`v` below 1) becomes one group entry; `v` is raised only when written.
    bool TryConvertFromLegacy() {
        if (v >= FormatVersion) {
            return false;
        }
        pos =
            std::vector<PersonalOfferStateDto>{PersonalOfferStateDto{.po = po, .ppo = ppo, .st = st, .nt = nt, .b = b}};
        return true;
    }
};
CORVELLA_JSON_FIELDS(PersonalOfferFeatureState, v, pos, po, ppo, st, nt, b)

} // namespace Corvella::Tillora
