#pragma once

// The lobby's remotely configured decoration pictures: three at the top (driven by nobody yet) and the
// bottom bar's, whose address is the configuration value "lobby_bottombar_background_url", loaded once the
// application has loaded. An empty top address switches that picture off; an empty bottom address changes
// nothing. The addresses are kept for the picture loaders of the front ends. Main thread only.

#include <functional>
#include <string>

namespace Corvella::Tillora {

class LobbyDecoratorView {
public:
    static constexpr const char* BottomBarKey = "lobby_bottombar_background_url";

    struct Picture {
        std::string url;
        bool shown = false;
    };

    void AssignTopDecor(const std::string& top, const std::string& left, const std::string& right);
    void AssignBottomTabDecor(const std::string& url);
    // The placement "AppLoaded": the bottom bar's picture from the configuration (`config` reads a value).
    void OnAppLoaded(const std::function<std::string(const std::string& key)>& config);

    const Picture& TopDecor() const noexcept { return topDecor_; }
    const Picture& TopLeftCornerDecor() const noexcept { return topLeftCornerDecor_; }
    const Picture& TopRightCornerDecor() const noexcept { return topRightCornerDecor_; }
    const Picture& BottomTabDecor() const noexcept { return bottomTabDecor_; }

private:
    static void Assign(Picture& picture, const std::string& url);

    Picture topDecor_;
    Picture topLeftCornerDecor_;
    Picture topRightCornerDecor_;
    Picture bottomTabDecor_;
};

} // namespace Corvella::Tillora
