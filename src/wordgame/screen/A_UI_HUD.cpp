/*
 * Lets Subscribe run once per initialisation; Reinit drops the flag so it runs again.
 */
#include "wordgame/screen/A_UI_HUD.h"

namespace Corvella::Tillora::Presentation {

void A_UI_HUD::Init() {
    if (isInited_) {
        return;
    }
    Subscribe();
    isInited_ = true;
}

void A_UI_HUD::Reinit() {
    isInited_ = false;
    Init();
}

} // namespace Corvella::Tillora::Presentation
