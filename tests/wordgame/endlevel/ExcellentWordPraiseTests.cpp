// The word praise as the level screen builds it, read as a player reads the screen: the campaign's congratulation
// shows its ribbon ("Great!") above the board, alone, until its effect ends and the praise switches itself off;
// the next congratulation shows its own; a type without a ribbon shows nothing.

#include "wordgame/endlevel/ExcellentWordPraise.h"
#include "wordgame/endlevel/ExcellentWordView.h"

#include "ui/effects/EffectTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/frontend/ScreenReader.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

class ExcellentWordPraiseTest : public Effects::Testing::EffectTest {
protected:
    ExcellentWordPraiseTest() {
        screenRoot = Engine::GameObject::Create("LevelScreen", canvasObject);
        screenRoot->AddComponent<Engine::UI::RectTransform>()->Stretch();
        view = ExcellentWordPraise::Build(screenRoot);
    }

    // The praises a player reads on the screen now.
    std::vector<std::string> PraisesRead() {
        ui->UpdateLayout();
        std::vector<std::string> read;
        for (const std::string& line : Engine::Frontend::ScreenReader::Read(*ui).lines) {
            for (const char* praise : {"Brilliant!", "Smart!", "Skillful!", "Excellent!", "Outstanding!", "Great!"}) {
                if (line.find(praise) != std::string::npos) {
                    read.push_back(praise);
                }
            }
        }
        return read;
    }

    // As the level screen shows a congratulation.
    void Show(const std::string& congratulation) {
        view->SetEnabled(true);
        view->OnShowing(ExcellentWordView::TypeFromName(congratulation));
    }

    Engine::GameObject* screenRoot = nullptr;
    ExcellentWordView* view = nullptr;
};

TEST_F(ExcellentWordPraiseTest, EachCongratulationShowsItsOwnRibbonAloneUntilItsEffectEnds) {
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(PraisesRead().empty()) << "nothing before a word is praised";
    struct Row {
        const char* congratulation;
        const char* read;
    };
    for (const Row& row :
         {Row{"Great", "Great!"}, Row{"Smart", "Smart!"}, Row{"Brilliant", "Brilliant!"}, Row{"Skillful", "Skillful!"},
          Row{"Excellent", "Excellent!"}, Row{"Outstanding", "Outstanding!"}}) {
        SCOPED_TRACE(row.congratulation);
        Show(row.congratulation);
        RunFor(ExcellentWordPraise::PopSeconds + 0.1);
        EXPECT_EQ(PraisesRead(), std::vector<std::string>{row.read});
        RunFor(ExcellentWordPraise::HoldSeconds);
        EXPECT_EQ(PraisesRead(), std::vector<std::string>{row.read}) << "still held";
        RunFor(ExcellentWordPraise::FadeSeconds + 0.1);
        EXPECT_TRUE(PraisesRead().empty());
        EXPECT_FALSE(view->GetGameObject()->ActiveSelf()) << "the praise switched itself off";
    }
}

TEST_F(ExcellentWordPraiseTest, ATypeWithoutARibbonShowsNothing) {
    for (const char* congratulation : {"None", "great", ""}) {
        SCOPED_TRACE(congratulation);
        Show(congratulation);
        RunFor(ExcellentWordPraise::PopSeconds);
        EXPECT_TRUE(PraisesRead().empty());
    }
    EXPECT_EQ(ExcellentWordPraise::Text(ExcellentWordType::None), "");
    EXPECT_EQ(ExcellentWordPraise::Text(static_cast<ExcellentWordType>(42)), "");
}

} // namespace
} // namespace Corvella::Tillora::Presentation
