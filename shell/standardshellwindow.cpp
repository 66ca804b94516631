#include "shell/standardshellwindow.h"

#include <QMdiArea>

namespace vitaplena {

STANDARDSHELLWINDOW::STANDARDSHELLWINDOW(QWidget* parent)
    : QMainWindow(parent), mdi_(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("Vitaplena XR"));
    resize(990, 720);
    setCentralWidget(mdi_);
}

}  // namespace vitaplena
