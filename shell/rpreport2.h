#pragma once

#include <QString>

#include "platform/report/rpreport.h"

namespace vitaplena {

// The report object of every print but the weekly-programme export: after a
// preview the default directory (the data folder) is current again, whatever
// the preview window did with it, so that tables and report files opened by
// relative names are still found.
class RPREPORT2 : public report::RPREPORT {
  public:
    // defaultFolder: the data folder, made default at start-up.
    RPREPORT2(QWidget* owner, const QString& file, const QString& folder,
              const QString& defaultFolder);

    void PRINTPREVIEW(const QString& name, const QString& jobFile, const QString& caption,
                      const QString& status) override;

  protected:
    // The user's documents folder; the home folder while there is none.
    QString pdfFolder() const override;

  private:
    QString defaultFolder_;
};

}  // namespace vitaplena
