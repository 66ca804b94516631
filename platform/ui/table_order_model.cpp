/*
 * Keeps the record numbers of a table's rows in the order of one tag, so a Qt view can show them
 * as a grid. The constructor walks the first rows at once, and a zero-interval timer and fetchMore
 * count the rest a slice at a time into rows_, with rowOfRecno_ as the reverse map. Display texts
 * are read in aligned blocks into cache_, keyed by record number and stamped on each use, and the
 * older half is dropped when the cache grows full. refresh() walks the whole order again and turns
 * the difference into removals, moves and insertions, then rereads the cached texts. Each step
 * that moves the table holds an xbase::PlaceKept over it.
 */
#include "platform/ui/table_order_model.h"

#include <algorithm>
#include <limits>

#include "platform/ui/engine_error_text.h"
#include "platform/ui/field_text.h"
#include "platform/ui/row_edits.h"
#include "xbase/codepage.h"
#include "xbase/error.h"
#include "xbase/place_kept.h"
#include "xbase/table.h"

namespace vitaplena::ui {
namespace {

// Enough rows for the tallest screen, so the first paint needs no more walking.
constexpr size_t kFirstRows = 128;
// Rows counted between two events: about a millisecond of walking.
constexpr size_t kSliceRows = 8192;
// Display texts are read for a block of rows around the one asked for.
constexpr int kBlockRows = 64;
// Texts kept, for several screens of rows; beyond it the least recently
// shown half goes.
constexpr size_t kMaxCachedRows = 1024;
// Beyond this many runs of rows removed and inserted and rows moved, a
// refresh resets the model rather than telling every one.
constexpr size_t kMaxEdits = 256;
// The no-limit value for walk() and countMore(): count until the end of the order.
constexpr size_t kAll = std::numeric_limits<size_t>::max();

QString describe(const xbase::Error& error) {
    return failureText(error);
}

}  // namespace

TableColumn TableColumn::ofField(QString caption, std::string field, Qt::Alignment alignment) {
    return {std::move(caption), std::move(field), {}, alignment};
}

TableColumn TableColumn::checkBoxOf(QString caption, std::string field) {
    TableColumn column{std::move(caption), std::move(field), {}, Qt::AlignCenter};
    column.checkBox = true;
    return column;
}

// A computed column leaves field empty; the constructor gives it a placeholder 0 in fields_ and
// readTexts never uses it.
TableColumn TableColumn::computed(QString caption, std::function<QString(const xbase::Table&)> text,
                                  Qt::Alignment alignment) {
    return {std::move(caption), {}, std::move(text), alignment};
}

TableOrderModel::TableOrderModel(xbase::Table& table, std::string_view tagName,
                                 std::vector<TableColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table), columns_(std::move(columns)) {
    // The tag is set by name once and kept as the number order() gives, so every later read sets
    // the order by that number.
    const xbase::PlaceKept kept(table_);
    table_.setOrder(tagName);
    tag_ = table_.order();
    for (const TableColumn& column : columns_) {
        if (column.text) {
            fields_.push_back(0);
            continue;
        }
        const auto field = table_.fieldIndex(column.field);
        if (!field)
            throw xbase::Error(xbase::ErrorCode::NotFound, "grid",
                               table_.alias() + ": no field " + column.field);
        fields_.push_back(*field);
    }
    table_.goTop();
    // Nothing is counted yet, so there is no need to skip counted records.
    rows_ = walk(kFirstRows, 0, false);
    indexRows();
    // The walk stopped at the end of the order, so there is nothing left for the timer to count.
    complete_ = table_.eof();
    // A zero interval fires whenever the event loop is idle, so one slice runs between events.
    counter_.setInterval(0);
    connect(&counter_, &QTimer::timeout, this, &TableOrderModel::countSlice);
    if (!complete_) counter_.start();
}

int TableOrderModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TableOrderModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TableOrderModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TableColumn& column = columns_[static_cast<size_t>(index.column())];
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column.alignment);
    if (column.checkBox) {
        if (role != Qt::CheckStateRole) return {};
        // A check-box column only answers CheckStateRole; the stored text "T" is checked and any
        // other text is unchecked.
        const QString& shown = cachedRow(index.row()).texts[static_cast<size_t>(index.column())];
        return shown == QStringLiteral("T") ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return cachedRow(index.row()).texts[static_cast<size_t>(index.column())];
}

QVariant TableOrderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 &&
        section < static_cast<int>(columns_.size())) {
        const TableColumn& column = columns_[static_cast<size_t>(section)];
        if (role == Qt::DisplayRole) return column.caption;
        // With captionAsCells false no alignment is given, and the view's own caption alignment
        // applies.
        if (role == Qt::TextAlignmentRole && column.captionAsCells)
            return QVariant::fromValue(column.alignment);
        return {};
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool TableOrderModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !complete_;
}

void TableOrderModel::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid()) countSlice();
}

uint32_t TableOrderModel::recnoAt(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return 0;
    return rows_[static_cast<size_t>(row)];
}

int TableOrderModel::rowOf(uint32_t recno) {
    const int row = countedRow(recno);
    // A counted row, a finished count or record 0 (which no row holds) needs no more walking.
    // Otherwise counting goes on only as far as the record itself.
    if (row >= 0 || complete_ || recno == 0) return row;
    countMore(kAll, recno);
    return countedRow(recno);
}

int TableOrderModel::seekRow(const QString& keyText) {
    const xbase::PlaceKept kept(table_);
    table_.setOrder(tag_);
    // The last argument asks for a soft seek, as described in the header, on the key converted to
    // Windows-1252.
    table_.seek(xbase::Value::character(xbase::utf8ToCp1252(keyText.toStdString())), true);
    // A soft seek past every key leaves the table at its end. The rest is counted so the last row
    // is known, which gives -1 on an empty order.
    if (table_.eof()) {
        countMore(kAll);
        return static_cast<int>(rows_.size()) - 1;
    }
    const uint32_t landed = table_.recno();
    const int row = rowOf(landed);
    if (row >= 0) return row;
    // The table changed since the rows were counted: another handle added
    // the record or moved its key.
    refresh();
    return countedRow(landed);
}

bool TableOrderModel::refresh() {
    const xbase::PlaceKept kept(table_);
    std::vector<uint32_t> fresh;
    try {
        table_.setOrder(tag_);
        table_.goTop();
        fresh = walk(kAll, 0, false);
    } catch (const xbase::Error& error) {
        emit readFailed(describe(error));
        return false;
    }
    // Only a change in the order or the set of records is sent to views as row edits.
    const bool moved = fresh != rows_;
    if (moved) applyRows(fresh);
    // The walk covered the whole order, so background counting has nothing left to do.
    finishCounting();
    const bool changed = rereadCachedRows();
    return moved || changed;
}

// ---------------------------------------------------------------- counting

void TableOrderModel::countSlice() {
    try {
        // On a read failure counting stops, so the timer does not retry the failing read on every
        // event. The rows counted so far stay.
        countMore(kSliceRows);
    } catch (const xbase::Error& error) {
        finishCounting();
        emit readFailed(describe(error));
    }
}

void TableOrderModel::countMore(size_t limit, uint32_t target) {
    if (complete_) return;
    const xbase::PlaceKept kept(table_);
    table_.setOrder(tag_);
    if (rows_.empty()) {
        table_.goTop();
    } else {
        // Counting resumes after the last counted row. For example, with rows_ ending in record
        // 57, the walk starts at the record after 57 in the tag's order.
        table_.goTo(rows_.back());
        table_.skip();
    }
    // Skipping counted records keeps a record whose key moved ahead of the resume point from
    // getting a second row.
    const std::vector<uint32_t> more = walk(limit, target, true);
    // Read as the walk left the table, before addRows tells views, which may read rows.
    const bool atEnd = table_.eof();
    addRows(more);
    if (atEnd) finishCounting();
}

// A record whose key another handle changes while we count may come round
// twice; it keeps its first row until the next refresh puts it right.
std::vector<uint32_t> TableOrderModel::walk(size_t limit, uint32_t target, bool skipCounted) {
    std::vector<uint32_t> out;
    std::vector<bool> seen;
    for (; !table_.eof() && out.size() < limit; table_.skip()) {
        const uint32_t recno = table_.recno();
        if (skipCounted && countedRow(recno) >= 0) continue;
        // Grows to cover recno plus half the current size, so a walk over rising record numbers
        // resizes rarely. For example, size 11 and recno 20 give 21 + 5 = 26.
        if (recno >= seen.size()) seen.resize(recno + 1 + seen.size() / 2);
        if (seen[recno]) continue;
        seen[recno] = true;
        out.push_back(recno);
        // Stepping past the target lets countMore see the end of the order when the target was its
        // last record.
        if (recno == target) {
            table_.skip();
            break;
        }
    }
    return out;
}

void TableOrderModel::addRows(const std::vector<uint32_t>& recnos) {
    if (recnos.empty()) return;
    const int first = static_cast<int>(rows_.size());
    beginInsertRows({}, first, first + static_cast<int>(recnos.size()) - 1);
    rows_.insert(rows_.end(), recnos.begin(), recnos.end());
    // Only the appended rows are indexed; earlier entries stay valid.
    indexRows(static_cast<size_t>(first));
    endInsertRows();
}

void TableOrderModel::finishCounting() {
    complete_ = true;
    counter_.stop();
}

void TableOrderModel::indexRows(size_t from) {
    // A fresh index clears every entry, since records may have left the order.
    if (from == 0) std::fill(rowOfRecno_.begin(), rowOfRecno_.end(), -1);
    for (size_t row = from; row < rows_.size(); ++row) {
        const uint32_t recno = rows_[row];
        // Unused slots are filled with -1. For example, recno 100 grows the map to 151 entries.
        if (recno >= rowOfRecno_.size()) rowOfRecno_.resize(recno + 1 + recno / 2, -1);
        rowOfRecno_[recno] = static_cast<int>(row);
    }
}

int TableOrderModel::countedRow(uint32_t recno) const {
    return recno < rowOfRecno_.size() ? rowOfRecno_[recno] : -1;
}

// ---------------------------------------------------------------- refresh

void TableOrderModel::applyRows(const std::vector<uint32_t>& fresh) {
    // When rowEdits gives no edits, the rows are replaced by a reset, and the cached texts are
    // dropped with them.
    const std::optional<RowEdits> edits = rowEdits(rows_, fresh, kMaxEdits);
    if (!edits) {
        beginResetModel();
        rows_ = fresh;
        cache_.clear();
        indexRows();
        endResetModel();
        return;
    }
    // Removals, then moves, then insertions are applied in that order, each on rows_ as the steps
    // before left it.
    for (const RowRange& run : edits->removals) {
        beginRemoveRows({}, run.first, run.first + run.count - 1);
        rows_.erase(rows_.begin() + run.first, rows_.begin() + run.first + run.count);
        endRemoveRows();
    }
    for (const RowMove& move : edits->moves) {
        beginMoveRows({}, move.from, move.from, {}, move.before);
        const uint32_t recno = rows_[static_cast<size_t>(move.from)];
        rows_.erase(rows_.begin() + move.from);
        // Qt's destination counts positions before the row is taken out, so a later position drops
        // by one. For example, moving from 2 to before 5 erases at 2 and inserts at 4.
        rows_.insert(rows_.begin() + (move.before > move.from ? move.before - 1 : move.before),
                     recno);
        endMoveRows();
    }
    for (const RowRange& run : edits->insertions) {
        beginInsertRows({}, run.first, run.first + run.count - 1);
        // Inserted runs are copied from fresh at the same positions, so rows_ ends equal to fresh.
        rows_.insert(rows_.begin() + run.first, fresh.begin() + run.first,
                     fresh.begin() + run.first + run.count);
        endInsertRows();
    }
    // Moves and removals shift row numbers, so the whole map is rebuilt.
    indexRows();
}

// Another workstation may have changed what a row shows without touching its
// key; the rows a view has shown are read again and compared.
bool TableOrderModel::rereadCachedRows() {
    std::vector<int> changed;
    for (auto it = cache_.begin(); it != cache_.end();) {
        const int row = countedRow(it->first);
        // A record no longer in the order loses its cached texts.
        if (row < 0) {
            it = cache_.erase(it);
            continue;
        }
        std::vector<QString> texts = rowTexts(it->first);
        if (texts != it->second.texts) {
            it->second.texts = std::move(texts);
            changed.push_back(row);
        }
        ++it;
    }
    // Told once the cache is no longer walked: a view may read at once.
    for (int row : changed)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole});
    return !changed.empty();
}

// ---------------------------------------------------------------- texts

std::vector<QString> TableOrderModel::readTexts(uint32_t recno) const {
    // This moves the table; callers hold a PlaceKept, either in cacheBlock or in refresh.
    table_.goTo(recno);
    std::vector<QString> texts;
    texts.reserve(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i) {
        const TableColumn& column = columns_[i];
        // A computed column reads the table while it stands on the record.
        texts.push_back(column.text ? column.text(table_)
                                    : fieldText(table_.field(fields_[i]), table_.get(fields_[i])));
    }
    return texts;
}

std::vector<QString> TableOrderModel::rowTexts(uint32_t recno) const {
    try {
        return readTexts(recno);
    } catch (const xbase::Error& error) {
        // Every column shows the same message, so the row stays drawable.
        return std::vector<QString>(columns_.size(),
                                    QStringLiteral("<ilegible: %1>").arg(describe(error)));
    }
}

const TableOrderModel::CachedRow& TableOrderModel::cachedRow(int row) const {
    const uint32_t recno = rows_[static_cast<size_t>(row)];
    auto it = cache_.find(recno);
    if (it == cache_.end()) {
        cacheBlock(row);
        it = cache_.find(recno);
    }
    // Each read stamps the row with a rising count, which trimCache uses to judge recency.
    it->second.used = ++uses_;
    return it->second;
}

void TableOrderModel::cacheBlock(int row) const {
    trimCache();
    const xbase::PlaceKept kept(table_);
    // Blocks are aligned to multiples of kBlockRows. For example, row 130 reads rows 128 to 191,
    // or up to the last row if that comes first.
    const int first = row - row % kBlockRows;
    const int end = std::min(first + kBlockRows, static_cast<int>(rows_.size()));
    for (int r = first; r < end; ++r) {
        const uint32_t recno = rows_[static_cast<size_t>(r)];
        // Records already cached keep their texts and their stamps.
        if (cache_.count(recno) == 0) cache_[recno] = {rowTexts(recno), ++uses_};
    }
}

void TableOrderModel::trimCache() const {
    // The cache is trimmed only when one more full block could pass the limit. For example, 961
    // cached plus 64 exceeds 1024.
    if (cache_.size() + kBlockRows <= kMaxCachedRows) return;
    std::vector<uint64_t> stamps;
    stamps.reserve(cache_.size());
    for (const auto& [recno, cached] : cache_)
        stamps.push_back(cached.used);
    auto middle = stamps.begin() + static_cast<std::ptrdiff_t>(stamps.size() / 2);
    std::nth_element(stamps.begin(), middle, stamps.end());
    const uint64_t oldestKept = *middle;
    // Entries stamped before the median are dropped, which is about half. The median entry and
    // newer ones stay.
    std::erase_if(cache_, [&](const auto& entry) { return entry.second.used < oldestKept; });
}

}  // namespace vitaplena::ui
