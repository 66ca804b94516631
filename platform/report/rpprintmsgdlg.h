#pragma once

#include <QDialog>
#include <functional>

class QLabel;

namespace vitaplena::report {

// The small dialog shown while a report prints: the status text, the page
// being printed and a cancel button. Where it sits is decided by the placement
// that the program installs (CENTER), so that this layer needs nothing above it.
class RPPRINTMSGDLG : public QDialog {
    Q_OBJECT
  public:
    using Placement = std::function<void(QWidget*)>;

    RPPRINTMSGDLG(QWidget* owner, const QString& caption, const QString& status);

    // Installs the placement every printing dialog uses from then on; an empty
    // one leaves the window system's placement.
    static void setPlacement(Placement placement);

    // Places the dialog by the installed placement.
    void CENTER();
    void SETPAGENO(int page, int pages);
    bool cancelled() const { return cancelled_; }

  private:
    static Placement& placement();
    QLabel* page_ = nullptr;
    bool cancelled_ = false;
};

}  // namespace vitaplena::report
