#pragma once

#include <QString>
#include <QWidget>
#include <exception>
#include <memory>

class QDataWidgetMapper;
class QLabel;
class QStackedWidget;
class QTableView;

namespace xbase {
class Table;
}

namespace vitaplena {

class DbfTableModel;

// A browser over any table: a form view with one field per row, one record
// at a time, and a table view with one record per row. Edits go to the table.
class STDDATAWINDOW : public QWidget {
    Q_OBJECT
  public:
    // Opens the table file in the engine's default share mode. Throws
    // xbase::Error when it is no readable table.
    STDDATAWINDOW(QWidget* owner, const QString& fileName, bool readOnly = false);
    ~STDDATAWINDOW() override;

    DbfTableModel* model() const { return model_.get(); }
    QTableView* tableView() const { return grid_; }
    // The record shown by the form view (a row of the model), -1 when the table is empty.
    int currentRow() const;
    bool formViewShown() const;

  public slots:
    void VIEWFORM();
    void VIEWTABLE();
    void GOTOP();
    void SKIPPREVIOUS();
    void SKIPNEXT();
    void GOBOTTOM();

  private:
    QWidget* buildForm();
    QWidget* buildButtons();
    void goToRow(int row);
    void showPosition();

    std::unique_ptr<xbase::Table> table_;
    std::unique_ptr<DbfTableModel> model_;
    QStackedWidget* views_ = nullptr;
    QTableView* grid_ = nullptr;
    QWidget* form_ = nullptr;
    QDataWidgetMapper* mapper_ = nullptr;
    QLabel* position_ = nullptr;
};

// The text of the box that refuses a file the browser cannot open.
QString openFailureText(const QString& fileName, const std::exception& error);

}  // namespace vitaplena
