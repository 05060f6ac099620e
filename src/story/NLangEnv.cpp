/*
 * Builds the environments that story commands run against and fills variable values into story
 * text. Create ends in CreateInternal, which settles the base, makes the object and takes the
 * scene links from the context at that moment. AddVarsToString reads the player link and the
 * environment's own variables when it is called, so the same text can expand differently later in
 * a run.
 */
#include "story/NLangEnv.h"

#include "story/NLUtil.h"
#include "story/NLangContext.h"

#include "player/profile/Player.h"

#include <unordered_map>
#include <vector>

namespace Corvella::Story {

NLangEnv::NLangEnv(NLangContext& context, std::shared_ptr<NLangEnv> baseEnv, bool isGlobal)
    : context_(&context), baseEnv_(std::move(baseEnv)), isGlobal_(isGlobal) {
    vars_.reserve(10);
}

std::shared_ptr<NLangEnv> NLangEnv::Create(NLangContext& context, std::shared_ptr<NLangEnv> baseEnv,
                                           Engine::GameObject* sceneObject) {
    return CreateInternal(context, std::move(baseEnv), sceneObject, false);
}

std::shared_ptr<NLangEnv> NLangEnv::CreateInternal(NLangContext& context, std::shared_ptr<NLangEnv> baseEnv,
                                                   Engine::GameObject* sceneObject, bool isGlobal) {
    // A null base is replaced unless the global environment itself is being made; that one keeps
    // its null base, which ends the chain.
    if (!baseEnv && !isGlobal) {
        baseEnv = context.GlobalEnv();
    }
    auto env = std::make_shared<NLangEnv>(context, std::move(baseEnv), isGlobal);
    // With no link source the links keep their default, empty state, and the environment is still
    // usable for variables.
    if (auto* links = context.SceneLinks()) {
        env->popups_ = links->Popups();
        env->novel_ = links->Novel();
        env->characters_ = links->Characters();
        if (!isGlobal) {
            env->vistara_ = links->ActiveFarm();
        }
        env->locationManager_ = links->LocationManager();
        env->pinchzoom_ = links->PinchZoom();
        env->player_ = links->Player();
        env->inventory_ = links->Inventory();
    }
    env->SetSceneObject(sceneObject);
    return env;
}

void NLangEnv::AddVarSafe(const std::string& name, std::optional<std::string> value) {
    vars_.InsertOrAssign(name, std::move(value));
}

std::string NLangEnv::AddVarsToString(std::string_view text) const {
    if (text.find('{') == std::string_view::npos) {
        return std::string(NLUtil::TrimQuotes(text));
    }
    // The values in order (the player's, then this environment's), each without quotes at its ends, and the
    // first position of each name, compared with regard to case.
    std::vector<std::string> values;
    std::unordered_map<std::string, std::size_t> positions;
    const auto add = [&](const std::string& name, std::string_view value) {
        // emplace keeps the first position of a repeated name, while the value list still grows.
        // With a=1 from the player and a=2, b=3 here, the values are 1, 2, 3: "{a}" gives 1, "{1}"
        // gives 2 and "{b}" gives 3.
        positions.emplace(name, values.size());
        values.emplace_back(NLUtil::TrimQuotes(value));
    };
    if (const auto* player = Player()) {
        for (const auto& [name, value] : player->Vars()) {
            add(name, value);
        }
    }
    for (const auto& [name, value] : vars_) {
        add(name, value ? std::string_view(*value) : std::string_view());
    }

    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '{') {
            result.push_back(c);
            ++i;
            continue;
        }
        const auto close = text.find('}', i + 1);
        if (close != std::string_view::npos) {
            const std::string name(text.substr(i + 1, close - i - 1));
            // Names are tried before positions, so a variable actually named "0" wins over the
            // value at position 0.
            if (const auto found = positions.find(name); found != positions.end()) {
                result += values[found->second];
                i = close + 1;
                continue;
            }
            // "{0}": the value at that position.
            const bool numeric =
                !name.empty() && name.size() <= 9 && name.find_first_not_of("0123456789") == std::string::npos;
            // Nine digits at most keep the number within 32 bits, so stoul cannot throw; "{007}"
            // reads as position 7.
            if (numeric) {
                const auto index = static_cast<std::size_t>(std::stoul(name));
                if (index < values.size()) {
                    result += values[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // A brace that starts no known placeholder stays as written.
        result.push_back('{');
        // Stepping over the brace alone lets a later placeholder still match: in "{x{a}" the name
        // "x{a" is unknown, so "{x" is copied and "{a}" is then filled.
        ++i;
    }
    return std::string(NLUtil::TrimQuotes(result));
}

} // namespace Corvella::Story
