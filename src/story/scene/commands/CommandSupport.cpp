/*
 * Helpers through which story commands end a wait, grant items and test segments. Grants pass the
 * argument checks first, then a claim that stops a replayed step from paying twice, and only then
 * reach the inventory.
 */
#include "story/scene/commands/CommandSupport.h"

#include "story/NLangContext.h"
#include "story/NLangProgram.h"
#include "story/scene/commands/StoryCommandServices.h"

#include "framework/common/Funnel.h"
#include "player/profile/OwedTaskCompletion.h"
#include "player/record/IPlayerInventory.h"
#include "player/skus/SkuItem.h"

#include <charconv>
#include <cstdint>

namespace Corvella::Story {

void CompleteWithoutWaiting(BaseCommand& command, const NLangEnv& env, std::string_view reason) {
    env.Context().Logger().LogWarning("{Command} (line {Line}) does not wait: {Reason}", command.Name(),
                                      command.LineNo(), std::string(reason));
    command.SetCompleted();
}

std::optional<std::string> RunningProgramName(const NLangEnv& env) {
    if (std::shared_ptr<NLangProgram> program = env.Application()) {
        return program->Name();
    }
    return std::nullopt;
}

void AddToInventory(const NLangEnv& env, Tillora::SkuId sku, std::int64_t amount, const std::string& source,
                    const std::string& sender) {
    Tillora::IPlayerInventory* inventory = env.Inventory();
    // These checks come before the claim, so a call that would grant nothing does not use up the
    // step's claim.
    if (inventory == nullptr || sku == Tillora::SkuId::None || amount < 1) {
        return;
    }
    // In the story of a bought task played again after the game stopped, what this step granted before is not
    // granted twice (the step is its program and line; the player records each grant with the rest).
    const std::shared_ptr<NLangProgram> program = env.Application();
    // A claim needs a player, a program and a current command; if one is missing, the grant goes
    // ahead without a claim.
    if (Tillora::Player* player = env.Player(); player != nullptr && program && program->CurrentCommand()) {
        const std::string key = "story:" + program->Name() + ":" + std::to_string(program->CurrentCommand()->LineNo());
        if (!Tillora::OwedTaskCompletion::ClaimGrant(*player, key)) {
            env.Context().Logger().LogInformation("{Key} granted {Amount} before the game stopped: not again", key,
                                                  amount);
            return;
        }
    }
    inventory->Add(Tillora::SkuItem(static_cast<std::uint16_t>(sku), amount),
                   Tillora::SkuTransactionContext(source, sender, Funnel::CreateDefault()));
}

bool IsInAnyListedSegment(const StoryCommandServices& services, std::string_view segments) {
    if (segments.empty() || !services.IsInSegment) {
        return false;
    }
    while (!segments.empty()) {
        const std::size_t comma = segments.find(',');
        // With "3, 7" the first pass takes "3" and leaves " 7". The second finds no comma, so
        // substr takes all that remains and the list becomes empty, which ends the loop.
        std::string_view entry = segments.substr(0, comma);
        segments = comma == std::string_view::npos ? std::string_view() : segments.substr(comma + 1);
        // from_chars does not skip leading spaces, so " 7" would fail without this trim.
        while (!entry.empty() && entry.front() == ' ') {
            entry.remove_prefix(1);
        }
        while (!entry.empty() && entry.back() == ' ') {
            entry.remove_suffix(1);
        }
        std::int32_t segment = 0;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), segment);
        // Parsing must reach the end of the entry: "12a" yields 12 but stops at the "a" and is
        // skipped. Empty entries and numbers too large for 32 bits are skipped too.
        if (error == std::errc() && end == entry.data() + entry.size() && !entry.empty() &&
            services.IsInSegment(segment)) {
            return true;
        }
    }
    return false;
}

} // namespace Corvella::Story
