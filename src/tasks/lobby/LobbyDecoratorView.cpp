/*
 * Keeps an address and a shown flag for each decoration picture, with one shared assign step for
 * the top three and the bottom bar.
 */
#include "tasks/lobby/LobbyDecoratorView.h"

namespace Corvella::Tillora {

void LobbyDecoratorView::Assign(Picture& picture, const std::string& url) {
    if (url.empty()) {
        // The old address stays in url when the picture is switched off, so readers must check
        // shown first.
        picture.shown = false;
        return;
    }
    picture.url = url;
    picture.shown = true;
}

void LobbyDecoratorView::AssignTopDecor(const std::string& top, const std::string& left, const std::string& right) {
    Assign(topDecor_, top);
    Assign(topRightCornerDecor_, right);
    Assign(topLeftCornerDecor_, left);
}

void LobbyDecoratorView::AssignBottomTabDecor(const std::string& url) {
    if (!url.empty()) {
        Assign(bottomTabDecor_, url);
    }
}

void LobbyDecoratorView::OnAppLoaded(const std::function<std::string(const std::string& key)>& config) {
    if (config) {
        AssignBottomTabDecor(config(BottomBarKey));
    }
}

} // namespace Corvella::Tillora
