#include "shell/rpreport2.h"

#include <QDir>

#include "shell/shell_folder.h"

namespace vitaplena {

RPREPORT2::RPREPORT2(QWidget* owner, const QString& file, const QString& folder,
                     const QString& defaultFolder)
    : RPREPORT(owner, file, folder), defaultFolder_(defaultFolder) {}

void RPREPORT2::PRINTPREVIEW(const QString& name, const QString& jobFile, const QString& caption,
                             const QString& status) {
    // The directory comes back also when the preview fails.
    struct Restore {
        const QString& folder;
        ~Restore() { QDir::setCurrent(folder); }
    } restore{defaultFolder_};
    RPREPORT::PRINTPREVIEW(name, jobFile, caption, status);
}

QString RPREPORT2::pdfFolder() const {
    // A preview is no reason to make a folder: the user may never save it.
    const QString documents = GETSHELLFOLDER(CSIDL_PERSONAL, false);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

}  // namespace vitaplena
