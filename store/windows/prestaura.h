#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "store/respaldo.h"

class QPushButton;
class QTableWidget;

namespace vitaplena {

// The restore's dialog: the archives of the backup folder by date, newest
// first. "Seleccionar" hands the chosen archive's name to the restore it was
// given and closes the dialog; with no archive listed it stays greyed.
class PRESTAURA : public QDialog {
    Q_OBJECT
  public:
    using Restore = std::function<void(const std::string& archivo)>;
    PRESTAURA(QWidget* owner, std::vector<RestoreEntry> archives, Restore restore);

    QTableWidget* brFechas() const;
    QPushButton* seleccionar() const;
    const std::vector<RestoreEntry>& archives() const { return archives_; }

  public slots:
    void SELECCIONAR();
    void CANCELAR();

  private:
    void POSTINIT();

    std::vector<RestoreEntry> archives_;
    Restore restore_;
};

}  // namespace vitaplena
