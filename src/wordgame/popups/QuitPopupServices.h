#pragma once

// What the quit-level, leave-level and exit-game popups use besides the installed popup services
// (PopupEnvironment: the popup manager, the game manager's current and previous game mode, analytics):
// the level screen and its running level, the screen navigation, the lives logic (unlimited lives), the
// seasonal quest's lose-progress hint, the view of one lost SKU item, and the move to the background.

#include "wordgame/lives/LivesManagerLogic.h"
#include "wordgame/moves/MovesSeams.h"

#include "player/skus/SkuItem.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

// The seasonal quest's hint on the quit popup: shows the collectables the player would lose ("-N" with the
// collectable's icon), or hides itself when nothing would be lost.
class ILooseProgressHint {
public:
    virtual ~ILooseProgressHint() = default;
    virtual void Setup() = 0;
};

// A view of one SKU item (its icon and amount).
class ISkuItemView {
public:
    virtual ~ISkuItemView() = default;
    virtual void SetState(const SkuItem& item) = 0;
};

struct QuitPopupServices {
    std::shared_ptr<IWordGameScreenProvider> screens;
    std::shared_ptr<IScreenNavigation> navigation;
    // None counts as lives in use (not unlimited).
    Engine::ObjectPtr<::Assets::Heartwell::Scripts::LivesManagerLogic> lives;
    std::shared_ptr<ILooseProgressHint> looseProgressHint;
    std::shared_ptr<ISkuItemView> skuView;
    // The exit popup's yes; empty: AppUtility::MoveToBackgroundOrQuit.
    std::function<void()> moveToBackground;
};

} // namespace Corvella::Tillora
