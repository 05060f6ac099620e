/*
 * Replaces the tab's rows with `count` new, still unloaded ones that share the view's services; 0
 * leaves none.
 */
#include "tasks/lobby/LobbyTaskTabPanelsView.h"

namespace Corvella::Tillora {

const std::vector<std::shared_ptr<TodoItemController>>& LobbyTaskTabPanelsView::SetupPagesData(std::size_t count) {
    taskTables_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        taskTables_.push_back(std::make_shared<TodoItemController>(services_));
    }
    return taskTables_;
}

} // namespace Corvella::Tillora
