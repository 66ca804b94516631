#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "platform/ui/binder.h"
#include "store/analyser_models.h"
#include "store/settings_record.h"

class QComboBox;

namespace xbase {
class Table;
}

namespace vitaplena {

struct AppContext;
namespace ui {
class CommandRegistry;
}

// "Información General": edits the practice data, the report header lines, the
// analyser link and the recall weighting of the settings record. "&Guardar"
// saves, puts the new values into the program's settings and closes;
// "&Cancelar" and the title bar close without saving. Escape closes it as a
// dialog's does, asking first whether to leave without saving when anything
// shown was changed. Shown, its first field takes the keys.
class DATOSGRALES : public QWidget {
    Q_OBJECT
  public:
    DATOSGRALES(QWidget* parent, AppContext& context);
    ~DATOSGRALES() override;

    // What the controls hold. A list with no entry selected (a stored value
    // none of its entries has) gives the value the record held.
    SettingsRecord values() const;

    // The analysers offered, in table order.
    const std::vector<AnalyserModel>& aTanita() const { return aTanita_; }

  public slots:
    void GUARDAR();
    void PBCANCELAR();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void POSTINIT();
    void fillLists();
    // Shows values in the bound controls, field by field.
    void showValues(const SettingsRecord& values);
    // A model chosen in the list brings its serial settings.
    void LISTBOXSELECT(int index);
    QComboBox* list(const char* name) const;

    AppContext& context_;
    ui::Binder binder_;
    std::vector<AnalyserModel> aTanita_;
    std::unique_ptr<xbase::Table> server_;
    SettingsRecord loaded_;
    // What the controls held once filled: what Escape compares them with.
    SettingsRecord shown_;
    bool shownOnce_ = false;
};

// Makes the menu command "DATOSGRALES" open a new general-data window each time.
void registerSettingsWindow(ui::CommandRegistry& commands, AppContext& context);

// The general-data window of a first run: a window of its own over the main
// window, on its screen, centred there and no larger than the screen's
// available area holds (ui::fitOnScreen).
void showFirstRunSettings(QWidget* mainWindow, AppContext& context);

}  // namespace vitaplena
