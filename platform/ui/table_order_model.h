#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xbase/value.h"

namespace xbase {
class Table;
}

namespace vitaplena::ui {

// One column of a grid over a table: its caption, what it shows of the
// current record and how the text lines up.
struct TableColumn {
    QString caption;
    // A field shown as fieldText() shows it; unused when text is set.
    std::string field;
    // The text of the record the table stands on.
    std::function<QString(const xbase::Table&)> text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // A logical field drawn as a check box, without text.
    bool checkBox = false;
    // The caption lines up as the cells do; false leaves it to the view's
    // caption style (a grid whose captions are all centred).
    bool captionAsCells = true;

    static TableColumn ofField(QString caption, std::string field,
                               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    static TableColumn computed(QString caption, std::function<QString(const xbase::Table&)> text,
                                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    static TableColumn checkBoxOf(QString caption, std::string field);
};

// A field an accepted edit writes besides the edited one.
struct FieldWrite {
    std::string field;
    xbase::Value value;
    // How a refusal names a field no column shows; empty: the column's
    // caption, or else the field's name.
    QString caption;
    // The largest value the edited field takes with the record's other
    // values, as the field writes it: when set, a value too wide for this
    // field is told as the edited value too large, with this bound.
    QString editedLargest;
};

// The fields an edit of field (an index into the table's fields) derives,
// read from the record as it stands with the edited value put.
using DeriveFields =
    std::function<std::vector<FieldWrite>(const xbase::Table& table, size_t field)>;

// A grid's rows over a table in the order of one of its tags (descending ones
// too): one row per record the table lets a move land on, so deleted records
// are left out while the process hides them and the table's filter applies.
//
// Row numbers. A CDX tag keeps no counts, so the row of a record is known only
// by walking the order up to it: about 1.2 ms for 10,000 patients, but
// growing with the table, and a first screen must not. So the model counts in
// slices: it walks the first rows when it is made, enough for a screen, and
// counts the rest a slice at a time between events (and at once when a view
// scrolls to the last row counted, through fetchMore), so the scroll bar
// reaches its true size within moments of the first paint. It keeps the
// record number of every row counted (4 bytes a row), which makes recnoAt()
// and rowOf() immediate and lets a jump to any row read just the records in
// view. Display texts are read only for the rows a view asks for, a block of
// rows at a time, and kept for the last rows shown.
//
// The model reads through the window's own handle of the table, and every
// read (the count, a refresh, the texts a view paints, a seek, an edit) gives
// the handle back its order and the record it stood on, or its end: a window
// that stands on a record and asks the user something before it acts finds
// its record where it left it, however often the rows were read meanwhile.
// A window acts on a row's record by going to it (table.goTo(recnoAt(row))).
// REQUIRES: the table outlives the model.
class TableOrderModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Rows in the order of tag tagName (any case) of table, with these
    // columns. Counts the first rows. Throws xbase::Error: NotFound for an
    // unknown tag or field, or when the table cannot be read.
    TableOrderModel(xbase::Table& table, std::string_view tagName, std::vector<TableColumn> columns,
                    QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Display text and alignment. A record that cannot be read shows why.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // True while rows remain to be counted.
    bool canFetchMore(const QModelIndex& parent) const override;
    // Counts a slice of the rows left.
    void fetchMore(const QModelIndex& parent) override;

    // The record number of a row; 0 for a row the model does not have.
    uint32_t recnoAt(int row) const;
    // The row of a record, counting on as far as needed; -1 when the record
    // is not in the order (deleted, filtered out, or not in the table).
    // Throws xbase::Error when the table cannot be read.
    int rowOf(uint32_t recno);
    // Soft seek in the model's order: the row of the first key that begins
    // with keyText or, when none does, of the next key in the order's
    // direction; past every key, the last row. -1 when there are no rows.
    // keyText is the key as the tag holds it: the model only converts it to
    // Windows-1252, so for a tag on Upper(...) the caller upper-cases it.
    // REQUIRES: the tag's key is character. Throws xbase::Error when the
    // table cannot be read.
    int seekRow(const QString& keyText);

    // Lets the user change the field columns: a cell takes a text, a check
    // box a click; a number field takes the text as typedNumber reads it
    // (typed_number.h). An edit locks the row's record, puts the value and
    // the fields derive gives, commits once and reads the row again. A text
    // that is no value of its field (a word or "1,5" in a number field), a
    // value too wide for any of its fields (told with the largest number that
    // field keeps, or the largest the edited field takes that a derived
    // field gives; a run of digits no double holds is such a value) or a
    // record another holder keeps leaves the row as it was and tells why
    // through writeRefused.
    void setEditable(DeriveFields derive = {});
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Refreshes each time view gets the focus and every intervalMs while the
    // model lives, so rows other windows and stations added or changed join.
    // A model over a table that maintenance may replace (a shared server)
    // is given tableStands, asked first: false skips the refresh, for the
    // table the model reads is gone and its window makes the model again.
    void refreshOnFocusAndEvery(QWidget& view, int intervalMs,
                                std::function<bool()> tableStands = {});

  public slots:
    // Walks the order again and brings the rows up to what the table holds
    // now, appends, deletions, filter and key changes of other handles and
    // workstations included: rows that went, moved and came are removed,
    // moved and inserted (a reset when the change is not local: more than a
    // few hundred runs of them), so a view keeps its selection on a record
    // that stays; rows whose texts changed are reported changed. The walk is
    // the check: the index's update counter tells nothing of a deletion or of
    // a change outside the keys. It costs the whole order, about 1 ms for
    // 10,000 rows: the owner calls it when the window gets the focus, from a
    // timer of a few seconds (connect the QTimer's timeout here), and after
    // it changes the table's filter or the hiding of deleted records. False
    // when nothing changed or the table could not be read (readFailed tells).
    bool refresh();

  signals:
    // Counting in the background or a refresh could not read the table.
    void readFailed(const QString& message);
    // An edit was refused; the message names the column and says why.
    void writeRefused(const QString& message);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct CachedRow {
        std::vector<QString> texts;
        uint64_t used = 0;
    };

    void countSlice();
    // Counts up to limit more rows, stopping after the row of target (0: none).
    void countMore(size_t limit, uint32_t target = 0);
    // Record numbers in order from where the table stands, each once, up to
    // limit of them or after target; skip those already counted.
    std::vector<uint32_t> walk(size_t limit, uint32_t target, bool skipCounted);
    void addRows(const std::vector<uint32_t>& recnos);
    void finishCounting();
    void applyRows(const std::vector<uint32_t>& fresh);
    bool rereadCachedRows();
    // Records the row of every record from row `from` on; 0 starts afresh.
    void indexRows(size_t from = 0);
    int countedRow(uint32_t recno) const;
    std::vector<QString> readTexts(uint32_t recno) const;
    // readTexts, or in every column why the record cannot be read.
    std::vector<QString> rowTexts(uint32_t recno) const;
    const CachedRow& cachedRow(int row) const;
    void cacheBlock(int row) const;
    void trimCache() const;
    bool writeRow(int row, size_t field, const xbase::Value& value);
    std::vector<FieldWrite> derivedWrites(size_t field) const;
    // Throws xbase::Error(NotFound) for a field the table lacks.
    size_t fieldNamed(const std::string& name) const;
    void putRemembering(size_t field, const xbase::Value& value,
                        std::vector<std::pair<size_t, xbase::Value>>& former);
    QString columnName(size_t field) const;
    void refreshWhileTheTableStands();

    xbase::Table& table_;
    size_t tag_ = 0;
    std::vector<TableColumn> columns_;
    std::vector<size_t> fields_;  // field index of each field column
    std::vector<uint32_t> rows_;
    std::vector<int> rowOfRecno_;  // -1 for a record not counted
    bool complete_ = false;
    QTimer counter_;
    mutable std::unordered_map<uint32_t, CachedRow> cache_;
    mutable uint64_t uses_ = 0;
    bool editable_ = false;
    DeriveFields derive_;
    QTimer refresher_;
    QPointer<QWidget> focusWatched_;
    std::function<bool()> tableStands_;
};

}  // namespace vitaplena::ui
