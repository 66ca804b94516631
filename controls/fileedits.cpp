#include "controls/fileedits.h"

#include <QFileDialog>
#include <QMetaMethod>

#include "controls/buttonfaces.h"
#include "controls/fileeditlogic.h"
#include "controls/slebutton.h"

namespace vitaplena {

namespace {

SLEBUTTON* faceButton(RIGHTSLE* edit, ButtonFace face, QSize size) {
    auto* button = new SLEBUTTON(edit, edit->parentWidget());
    button->setFaces(buttonFace(face, size, false), buttonFace(face, size, true));
    return button;
}

auto dialogLogic() {
    return [](NumberSettings& s, EditHost& h) { return std::make_unique<DialogSleLogic>(s, h); };
}

}  // namespace

FILESLE::FILESLE(NumberSettings& settings, QWidget* parent)
    : RIGHTSLE(settings, parent, dialogLogic()) {
    connect(this, &RIGHTSLE::popupRequested, this, &FILESLE::SHOWFILEDIALOG);
}

void FILESLE::SHOWFILEDIALOG() {
    const QString chosen = QFileDialog::getOpenFileName(
        window(), STITLE, fileDialogStart(text(), SINITDIR),
        fileDialogFilters(XFILTER, XFILTERDESC).join(QStringLiteral(";;")));
    if (!chosen.isEmpty()) setTextValue(chosen);
    setFocus();
}

FOLDERSLE::FOLDERSLE(NumberSettings& settings, QWidget* parent)
    : RIGHTSLE(settings, parent, dialogLogic()) {
    connect(this, &RIGHTSLE::popupRequested, this, &FOLDERSLE::SHOWFOLDERDIALOG);
}

void FOLDERSLE::SHOWFOLDERDIALOG() {
    XSTARTFOLDER = folderDialogStart(text());
    const QString chosen = QFileDialog::getExistingDirectory(window(), XTITLE, XSTARTFOLDER);
    if (!chosen.isEmpty()) {
        setTextValue(chosen);
        XSTARTFOLDER = chosen;
    }
    setFocus();
}

SEARCHSLE::SEARCHSLE(NumberSettings& settings, QWidget* parent)
    : RIGHTSLE(settings, parent, [this](NumberSettings& s, EditHost& h) {
          return std::make_unique<SearchSleLogic>(s, h, [this] { return ownerSearches(); });
      }) {
    connect(this, &RIGHTSLE::popupRequested, this, [this] { emit searchRequested(text()); });
    attachButton(faceButton(this, ButtonFace::Magnifier, QSize(22, 21)), 28, 30, 30);
}

bool SEARCHSLE::ownerSearches() const {
    return isSignalConnected(QMetaMethod::fromSignal(&SEARCHSLE::searchRequested));
}

PBFILESLE::PBFILESLE(NumberSettings& settings, QWidget* parent) : FILESLE(settings, parent) {
    attachButton(faceButton(this, ButtonFace::File, QSize(22, 21)), 22, 22, 21);
}

PBFOLDERSLE::PBFOLDERSLE(NumberSettings& settings, QWidget* parent) : FOLDERSLE(settings, parent) {
    attachButton(faceButton(this, ButtonFace::Folder, QSize(22, 21)), 22, 22, 21);
}

}  // namespace vitaplena
