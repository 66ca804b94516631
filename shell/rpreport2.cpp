#include "shell/rpreport2.h"

#include <QDir>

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

}  // namespace vitaplena
