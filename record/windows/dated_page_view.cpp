#include "record/windows/dated_page_view.h"

#include <QLineEdit>
#include <QObject>

#include "controls/grid_styles.h"
#include "controls/rightsle.h"
#include "record/consultation_section.h"
#include "record/record_model.h"
#include "record/windows/history_grids.h"
#include "record/windows/pagina2.h"

namespace vitaplena {
namespace {

// A text edit takes no more characters than its field holds, so what is
// typed is what is stored; a number edit's calculators refuse a result its
// field cannot hold, rather than leave it for the save to refuse.
void limitToFields(PAGINA2& page, RecordModel& model) {
    const auto* section = dynamic_cast<const ConsultationSection*>(&page.section());
    if (section == nullptr) return;
    const xbase::Table& table = model.tables().table(section->tableName());
    for (const SectionRow& row : section->rows()) {
        if (!holdsRow(table, row)) continue;
        const xbase::FieldDescriptor& field = table.field(*table.fieldIndex(row.field));
        auto* edit = page.findChild<QLineEdit*>(row.property);
        if (field.type == 'C' && edit != nullptr) edit->setMaxLength(field.length);
        auto* number = qobject_cast<RIGHTSLE*>(edit);
        if (field.type == 'N' && number != nullptr)
            number->logic().setColumn(field.length, field.decimals);
    }
}

class DatedPageView : public RecordPageView {
  public:
    DatedPageView(PageHost& host, PAGINA2* page) : page_(page) {
        // Every grid comes from the kit alike, so the page's own grid gives
        // the styles the history grids share.
        const GridStyles styles(*page->BRTABLA());
        setUpHistoryGrid(*page->BRTABLA(), page->section().history(), page->pageName(), styles);
        QObject::connect(page, &PAGINA2::formShown, page, host.MUESTRABOTON);
        limitToFields(*page, host.model);
    }

    QWidget* widget() override { return page_; }
    void showModel() override { page_->showSectionValues(); }
    void takeIntoModel() override { page_->takeValues(); }
    void workOutBeforeSave() override { page_->workOutBeforeSave(); }
    void TABLA() override { page_->TABLA(); }

  private:
    PAGINA2* page_;
};

}  // namespace

std::unique_ptr<RecordPageView> datedPageView(PageHost& host, PAGINA2* page) {
    return std::make_unique<DatedPageView>(host, page);
}

}  // namespace vitaplena
