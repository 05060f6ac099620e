// The lobby's piggy button in the shipped lobby layout (resources/layouts/lobby.json): it is drawn over the lobby's
// other controls (the last of them), so a rectangle it shares with another button takes that button's presses.

#include "platform/ui/UILayoutLoader.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

// A rectangle of the lobby in the game's portrait canvas (1080 by 1920), from the left bottom corner.
struct PiggyLayoutRect {
    double left = 0, bottom = 0, right = 0, top = 0;
    bool Overlaps(const PiggyLayoutRect& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

double PiggyLayoutNumber(const nlohmann::json& rect, const char* key, int axis, double fallback) {
    const auto found = rect.find(key);
    return found != rect.end() && found->is_array() && found->size() > static_cast<std::size_t>(axis)
               ? (*found)[axis].get<double>()
               : fallback;
}

// A child of the lobby's root, placed by its anchors, size and pivot.
PiggyLayoutRect PiggyLayoutRectOf(const nlohmann::json& node) {
    constexpr double Size[2] = {1080, 1920};
    const nlohmann::json& rect = node.at("rect");
    double low[2] = {};
    double high[2] = {};
    for (int axis = 0; axis < 2; ++axis) {
        const double size = PiggyLayoutNumber(rect, "sizeDelta", axis, 0);
        const double pivot = PiggyLayoutNumber(rect, "pivot", axis, 0.5);
        const double shift = PiggyLayoutNumber(rect, "anchoredPosition", axis, 0);
        low[axis] = PiggyLayoutNumber(rect, "anchorMin", axis, 0.5) * Size[axis] - size * pivot + shift;
        high[axis] = PiggyLayoutNumber(rect, "anchorMax", axis, 0.5) * Size[axis] + size * (1 - pivot) + shift;
    }
    return {low[0], low[1], high[0], high[1]};
}

bool PiggyLayoutIsButton(const nlohmann::json& node) {
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        if (component.value("type", std::string()) == "Button") {
            return true;
        }
    }
    return false;
}

// The hourly bonus's centre lay on the piggy button's edge, and its presses went to the piggy.
TEST(PiggyBankLobbyLayout, TheLobbysPiggyButtonSharesItsPlaceWithNoOtherButton) {
    const nlohmann::json lobby =
        Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / "lobby.json");
    const nlohmann::json* piggy = nullptr;
    for (const auto& child : lobby.at("children")) {
        if (child.value("name", std::string()) == "PiggyBankButton") {
            piggy = &child;
        }
    }
    ASSERT_NE(piggy, nullptr) << "the lobby's piggy button";
    const PiggyLayoutRect place = PiggyLayoutRectOf(*piggy);
    std::vector<std::string> covered;
    for (const auto& child : lobby.at("children")) {
        if (&child != piggy && child.contains("rect") && PiggyLayoutIsButton(child) &&
            place.Overlaps(PiggyLayoutRectOf(child))) {
            covered.push_back(child.value("name", std::string()));
        }
    }
    EXPECT_EQ(covered, std::vector<std::string>{});
}

} // namespace
} // namespace Corvella::Tillora::Testing
