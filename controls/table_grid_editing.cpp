/*
 * Sets a grid to edit a table model in place through one cell-edit handler. The Accept stage goes
 * only to the caller's accept callback. Every other stage gives a column listed in combos its
 * combo editor. The model's refused writes are shown in a warning box, or handed to the grid while
 * a cell editor is still open.
 */
#include "controls/table_grid_editing.h"

#include <algorithm>
#include <utility>

#include "controls/combo_cell_editor.h"
#include "platform/ui/message_box.h"
#include "platform/ui/table_order_model.h"

namespace vitaplena {

void editTableInGrid(BBROWSER& grid, ui::TableOrderModel& model, std::vector<ComboColumn> combos,
                     BBROWSER::CellEditHandler accept) {
    grid.setModel(&model);
    // The handler takes ownership of combos and accept, so they live as long as the grid keeps it.
    grid.setCellEditHandler([combos = std::move(combos),
                             accept = std::move(accept)](CellEditEvent& event) {
        if (event.stage == CellEditStage::Accept) {
            if (accept) accept(event);
            return;
        }
        const auto combo = std::find_if(combos.begin(), combos.end(), [&](const ComboColumn& c) {
            return c.column == event.column;
        });
        // A column not in combos leaves event.editor as it was, so the grid's default editor is
        // used.
        if (combo != combos.end())
            event.editor = new ComboCellEditor(event.editorParent, combo->items, combo->sorted);
    });
    BBROWSER* view = &grid;
    QObject::connect(
        &model, &ui::TableOrderModel::writeRefused, view, [view](const QString& message) {
            // An editor still open: the box would come up under
            // it; the grid tells once the editor is gone.
            if (view->editedCell().isValid())
                view->noteRefusal(message);
            else
                ui::messageBox(view, message, ui::kProgramCaption, QMessageBox::Warning);
        });
}

}  // namespace vitaplena
