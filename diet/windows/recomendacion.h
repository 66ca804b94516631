#pragma once

#include <QString>
#include <vector>

#include "diet/recommendation_choice.h"
#include "platform/ui/own_part_context.h"
#include "record/windows/pagina2.h"

class QPushButton;
class QTextEdit;

namespace vitaplena {

struct AppContext;
struct CellEditEvent;
struct NumberSettings;
class BARRAYSERVER;
class BBROWSERPME;
class RecommendationSection;

// The recommendations page: an opening and a closing text, and up to 20
// recommendations chosen from the catalogue's titles in the list BRECOMS,
// whose editor offers them in title order. Any change of either text, of the
// list or of the date marks the page modified, emptying included. The page
// prints its date's recommendations, stored first when modified.
class RECOMENDACION : public PAGINA2 {
    Q_OBJECT
  public:
    // REQUIRES: model has the section RECOMENDACION, a RecommendationSection.
    RECOMENDACION(QWidget* parent, RecordModel& model, NumberSettings& settings,
                  AppContext& context);
    ~RECOMENDACION() override;

    RecommendationSection& recommendations() const;
    QTextEdit* RECINICIAL() const { return opening_; }
    QTextEdit* RECFINAL() const { return closing_; }
    BBROWSERPME* BBRRECOMS() const { return list_; }
    // The chosen list the grid shows (OBRECOMEND).
    BARRAYSERVER& OBRECOMEND() const { return *chosen_; }

    // Shows the section's texts and list without marking the page; the
    // modified flag is showValues' to set.
    void INICIAREC();
    // The list's edit ended keeping its value; the texts (as loaded while
    // untouched, so stored rich text stays as it is) and the list handed to
    // the section.
    void takeRecommendations();

  public slots:
    // Ends the list's edit in progress, keeping its value, and redraws it.
    void REPASA();
    // Prints, or previews, the recommendations of the page's date.
    void IMPRIMIR(bool lPreview = false);
    void VPREVIA();

  protected:
    void formView() override;
    void historyView() override;
    void EDITCHANGE(QWidget* control) override;

  private:
    void onCellEdit(CellEditEvent& event);
    void makeEditor(CellEditEvent& event);
    void accept(CellEditEvent& event);
    void showPrintButtons(bool shown);
    bool saveForPrint();
    void print(bool preview);
    void focusMoved(QWidget* from, QWidget* to);
    bool holds(const QWidget* widget) const;

    RecordModel& model_;
    AppContext& context_;
    QTextEdit* opening_ = nullptr;
    QTextEdit* closing_ = nullptr;
    BBROWSERPME* list_ = nullptr;
    BARRAYSERVER* chosen_ = nullptr;
    QPushButton* preview_ = nullptr;
    QPushButton* print_ = nullptr;
    QString loadedOpening_;
    QString loadedClosing_;
    std::vector<OfferedTitle> offered_;  // what the open editor lists
    bool filling_ = false;
    ui::OwnPartContext ownPart_;  // last: focus signals stop before the children go
};

}  // namespace vitaplena
