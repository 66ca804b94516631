#pragma once

#include <QMainWindow>

class QMdiArea;

namespace vitaplena {

// The program's main window: a multiple-document frame from which every
// function of the program opens as a child window.
class STANDARDSHELLWINDOW : public QMainWindow {
    Q_OBJECT
  public:
    explicit STANDARDSHELLWINDOW(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdi_; }

  private:
    QMdiArea* mdi_;
};

}  // namespace vitaplena
