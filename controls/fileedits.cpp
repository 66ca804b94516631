#include "controls/fileedits.h"

#include <QDir>
#include <QFileDialog>

#include "controls/buttonfaces.h"
#include "controls/slebutton.h"

namespace vitaplena {

namespace {

SLEBUTTON* faceButton(RIGHTSLE* edit, ButtonFace face, QSize size) {
    auto* button = new SLEBUTTON(edit, edit->parentWidget());
    button->setFaces(buttonFace(face, size, false), buttonFace(face, size, true));
    return button;
}

}  // namespace

FILESLE::FILESLE(NumberSettings& settings, QWidget* parent) : RIGHTSLE(settings, parent) {
    logic().SYMMETHOD = SymMethod::Custom;
    connect(this, &RIGHTSLE::popupRequested, this, &FILESLE::SHOWFILEDIALOG);
}

void FILESLE::SHOWFILEDIALOG() {
    QStringList filters;
    for (qsizetype i = 0; i < XFILTER.size(); ++i)
        filters << QStringLiteral("%1 (%2)").arg(XFILTERDESC.value(i), XFILTER[i]);
    if (filters.isEmpty()) filters << QStringLiteral("All Files (*)");
    const QString start = text().isEmpty() && !SINITDIR.isEmpty() ? SINITDIR : text();
    const QString chosen =
        QFileDialog::getOpenFileName(window(), STITLE, start, filters.join(QStringLiteral(";;")));
    if (!chosen.isEmpty()) setText(chosen);
    setFocus();
}

FOLDERSLE::FOLDERSLE(NumberSettings& settings, QWidget* parent) : RIGHTSLE(settings, parent) {
    logic().SYMMETHOD = SymMethod::Custom;
    connect(this, &RIGHTSLE::popupRequested, this, &FOLDERSLE::SHOWFOLDERDIALOG);
}

void FOLDERSLE::SHOWFOLDERDIALOG() {
    XSTARTFOLDER = text().isEmpty() ? QDir::rootPath() : text();
    const QString chosen =
        QFileDialog::getExistingDirectory(window(), XTITLE, XSTARTFOLDER.trimmed());
    if (!chosen.isEmpty()) {
        setText(chosen);
        XSTARTFOLDER = chosen;
    }
    setFocus();
}

SEARCHSLE::SEARCHSLE(NumberSettings& settings, QWidget* parent) : RIGHTSLE(settings, parent) {
    logic().SYMMETHOD = SymMethod::Custom;
    connect(this, &RIGHTSLE::popupRequested, this, [this] { emit searchRequested(text()); });
    attachButton(faceButton(this, ButtonFace::Magnifier, QSize(30, 21)), 28, 30, 30);
}

PBFILESLE::PBFILESLE(NumberSettings& settings, QWidget* parent) : FILESLE(settings, parent) {
    attachButton(faceButton(this, ButtonFace::File, QSize(22, 21)), 22, 22, 21);
}

PBFOLDERSLE::PBFOLDERSLE(NumberSettings& settings, QWidget* parent) : FOLDERSLE(settings, parent) {
    attachButton(faceButton(this, ButtonFace::Folder, QSize(22, 21)), 22, 22, 21);
}

}  // namespace vitaplena
