#pragma once

#include <QString>
#include <QVariant>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/barrayserver.h"
#include "record/dated_page.h"
#include "record/dated_section.h"
#include "record/section_context.h"

namespace xbase {
class Table;
}

namespace vitaplena {

// How a page value goes into its field and comes back.
enum class Conversion {
    AsIs,                // unchanged both ways
    Whole,               // saved as VALOR of the value, loaded as stored
    WholeBothWays,       // VALOR on saving and on loading (a radio group's number)
    Decimal,             // saved as VALORF of the value, loaded as stored
    DecimalLoadedWhole,  // saved as VALORF of the value, loaded as VALOR of the field
};

// One field of a section's table and the page value that holds it.
struct SectionRow {
    std::string field{};  // the field's name; a table without it neither reads nor writes it
    QString property{};   // the page value's name (the name of the control that shows it)
    Conversion conversion = Conversion::AsIs;
    // What a new consultation holds; nullopt keeps the value the page had.
    std::optional<QVariant> fresh{};
    // The least number of fields the table must have for the field to be
    // read and written (an older layout lacks the newer fields); 0: always.
    size_t leastFields = 0;
    // False for a value written but never read back into the page.
    bool loaded = true;
    // The initialiser sets it only after the modified flag is cleared.
    bool freshAfterClear = false;
    // What is written when it is not the property's own value; empty: the property.
    std::function<QVariant(const DatedPageValues&)> saved{};
    // How the page labels the value, for a message about it; empty: the
    // property's name.
    QString label{};
    // A measure that cannot be below 0 (a weight, a length, hours): a
    // negative one is refused on saving. Whole conversions refuse a negative
    // whatever this says, since VALOR would wrap it.
    bool refuseNegative = false;
};

// A step a section adds around the modified flag, on the page it fills.
using PageStep = std::function<void(SectionContext& context, DatedPageValues& page)>;

// The steps a section adds to the common rule; every one may be left empty.
struct SectionSteps {
    PageStep initialisedBeforeClear{};  // after the new values, before the flag is cleared
    PageStep initialisedAfterClear{};
    PageStep loadedBeforeClear{};  // under the record's lock, after every value is read
    PageStep loadedAfterClear{};
    // The condition of a save beyond modified and dated; empty: none.
    std::function<bool(const DatedPageValues& page)> furtherCondition{};
    // What is missing for the patient when that condition fails, as a
    // Spanish phrase; empty: the common phrase.
    std::function<QString(const DatedPageValues& page, const PatientRecord& patient)>
        missingForSave{};
    // The window facts the patient's newest record carries, taken while the
    // patient is opened with the table on that record.
    std::function<void(SectionContext& context, xbase::Table& table)> takeFacts{};
};

// Everything that makes one consultation section: where it is stored, how
// its page is named and asked about, its places in the record's orders, its
// history and its rows.
struct SectionDescription {
    std::string pageName;   // the page's class name
    std::string tableName;  // the file of its table
    // The caption of VERIFICA's question; nullopt for a section that never
    // asks and never appends a record.
    std::optional<QString> caption;
    SectionOrders orders;
    std::vector<ArrayField> historyFields;  // the date first
    // One history row from the record the table stands on, one value per
    // history field.
    std::function<BARRAYSERVER::Row(const xbase::Table& table)> historyRow;
    std::vector<SectionRow> rows;  // in the table's field order
    SectionSteps steps;
};

// What the page's widgets do once the section has filled the page: the
// initialiser calls initialised after the modified flag is cleared, the
// loader calls loaded before it clears the flag (a page shows or hides the
// fields that depend on what was loaded).
struct PageHooks {
    std::function<void()> initialised{};
    std::function<void()> loaded{};
};

// The storage rule of a consultation section, driven by its description:
// one initialiser, loader, writer and history builder serve every section.
//
// Page values by field type: a QString for character and memo fields (read
// without trailing blanks; a memo written with CR LF line ends), a double
// for numbers (an int for Conversion::WholeBothWays and DecimalLoadedWhole),
// a bool for logicals, a QDate for dates (null while empty).
class ConsultationSection : public DatedSection {
  public:
    explicit ConsultationSection(SectionDescription description);

    const std::vector<SectionRow>& rows() const { return description_.rows; }
    const SectionDescription& description() const { return description_; }
    void setPageHooks(PageHooks hooks) { pageHooks_ = std::move(hooks); }

    // DFECHAF empty, DFECHA today, every row's new value in row order (those
    // set after the flag last), LMODIFICADO FALSE.
    void initialise(SectionContext& context) override;
    // DFECHAF and DFECHA the record's date, then every loaded row read with
    // its conversion; a row the table cannot hold (too few fields, field
    // missing) takes its new value instead, or keeps the page's when it has
    // none. Read under the record's lock when it can be had; a lock another
    // station holds does not stop the reading. LMODIFICADO FALSE at the end.
    void load(SectionContext& context) override;
    // One row per record of the patient from the current one on, in the
    // table's order, installed in the history at once. Leaves the table on
    // the first record after the patient's, or at its end.
    void buildHistory(SectionContext& context) override;
    std::optional<QString> verifyCaption() const override { return description_.caption; }

  protected:
    // Every row the table can hold, with its conversion.
    void putValues(SectionContext& context, xbase::Table& table) override;
    // A number wider than its field, or a negative one that a whole
    // conversion would wrap, is refused with the row's label.
    void checkValues(SectionContext& context) override;
    void takeFacts(SectionContext& context) override;
    bool furtherCondition() const override;
    QString missingForSave(const PatientRecord& patient) const override;

  private:
    QVariant valueToSave(const SectionRow& row) const;
    static void run(const PageStep& step, SectionContext& context, DatedPageValues& page);
    void readRows(const xbase::Table& table);

    SectionDescription description_;
    PageHooks pageHooks_;
};

// Whether table holds row's field: enough fields, and one of that name.
bool holdsRow(const xbase::Table& table, const SectionRow& row);

}  // namespace vitaplena
