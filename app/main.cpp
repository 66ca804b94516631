#include <QApplication>

#include "shell/standardshellwindow.h"

// The folder the program starts in is its data folder; it reads no command line.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    vitaplena::STANDARDSHELLWINDOW shell;
    shell.show();
    return app.exec();
}
