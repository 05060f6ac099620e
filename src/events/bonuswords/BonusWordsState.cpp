#include "events/bonuswords/BonusWordsState.h"

#include "events/bonuswords/BonusWordsProgress.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <nlohmann/json.hpp>

namespace Corvella::Tillora {

namespace {

// The earlier form names its members "campaign", "bar" and "progress" and none of the new ones.
bool IsOlderForm(const nlohmann::json& json) {
    return json.is_object() && json.contains("campaign") && !json.contains("fwf") && !json.contains("bwc") &&
           !json.contains("c");
}

} // namespace

BonusWordsStateText ReadBonusWordsState(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!json.is_discarded() && IsOlderForm(json)) {
        std::string error;
        const std::optional<BonusWordsProgress> progress = BonusWordsProgress::Read(text, error);
        if (!progress) {
            throw FormatException("The earlier bonus-words progress could not be read: " + error);
        }
        BonusWordsStateText read;
        read.Older = true;
        // The earlier form was written only when a word was counted or a bar collected.
        read.State.fwf = true;
        read.State.bwc = progress->progress;
        BonusWordsCampaignState campaign;
        campaign.cid = progress->campaign;
        campaign.i = progress->bar;
        read.State.c = campaign;
        return read;
    }
    return BonusWordsStateText{.State = Json::FieldBased::FromJson<BonusWordsState>(std::string(text)), .Older = false};
}

std::string WriteBonusWordsState(const BonusWordsState& state) {
    return Json::FieldBased::ToJson(state);
}

} // namespace Corvella::Tillora
