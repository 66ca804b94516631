#pragma once

#include <QString>
#include <QVariant>

class QWidget;

namespace vitaplena {

class BBROWSER;

// The moments of a cell edit a grid tells its owner about, numbered as the
// grid kit numbers its edit modes.
enum class CellEditStage {
    // An editor is about to be made for the cell: the handler may make its
    // own (a drop-down combo box, say) as a child of editorParent and put it
    // in editor; otherwise the grid makes its default one.
    CreateEditor = 1,
    // The edit ends with its value accepted and the row does not hold it yet:
    // the handler may write the row's other fields, change value (what the
    // grid then stores in the cell) or refuse it.
    Accept = 3,
};

// One cell edit as the grid's handler sees it. row and column are the
// table's (column is the field's position, whatever the order the grid shows
// its columns in).
struct CellEditEvent {
    CellEditEvent(CellEditStage stage_, int row_, int column_, BBROWSER& grid_)
        : stage(stage_), row(row_), column(column_), grid(grid_) {}

    CellEditStage stage;
    int row = 0;
    int column = 0;
    BBROWSER& grid;
    // CreateEditor: the parent an editor must be made with.
    QWidget* editorParent = nullptr;
    // CreateEditor: the handler's editor, if it makes one. Accept: the
    // editor the value comes from.
    QWidget* editor = nullptr;
    // Accept: the editor's value (a text for the default editors and for
    // combo boxes).
    QVariant value;

    // Accept: the cell keeps what it holds, the edit ends, and once the
    // editor is gone the grid tells the user message in one box.
    void refuse(const QString& message) {
        refused = true;
        refusal = message;
    }
    bool refused = false;
    QString refusal;
};

}  // namespace vitaplena
