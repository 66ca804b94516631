#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace vitaplena {

// The backup's dialog: it asks the user to wait, and "Continuar" runs the
// backup it was given and closes the dialog. Closed any other way, no backup
// is made.
class MENSAJE : public QDialog {
    Q_OBJECT
  public:
    MENSAJE(QWidget* owner, std::function<void()> backup);

    QLabel* mensaje() const;
    QPushButton* continuar() const;

  public slots:
    void CONTINUAR();

  private:
    std::function<void()> backup_;
};

}  // namespace vitaplena
