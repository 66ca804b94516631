#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "platform/ui/window_layout.h"

class QWidget;

namespace xbase {
class Table;
}

namespace vitaplena::ui {

// Loads the controls of a window that name a field (ControlSpec::field) from
// the current record of a table and writes them back, so a window is its
// layout and nothing more: no window copies a field by hand.
//
// A value crosses as a QVariant of the field's kind: QString for character
// and memo fields (shown without their trailing blanks), double for numbers,
// QDate for dates (null while empty), bool for logicals. A drop-down list
// selects the entry whose data equals the value (none when no entry has it);
// any other control takes the value through its user property (Qt's USER
// Q_PROPERTY: a line edit's text, a check box's state, a formatted edit's
// value).
class Binder {
  public:
    // A control bound to a value under a key: the table field it shows, or
    // any name its window gives the value (a page property).
    struct Bound {
        QString field;
        QWidget* control = nullptr;
    };

    // A value's key and the name of the control that shows it.
    struct Binding {
        QString key;
        QString control;
    };

    // The bound controls of `layout` as buildLayout made them on `window`.
    // Throws LayoutError when one is missing.
    Binder(const QWidget* window, const WindowLayout& layout);

    // The controls named by `bindings` on `window`, each under its key, in
    // the order given; windowName names the window in errors. The keys serve
    // load and save as field names. Throws LayoutError when a control is
    // missing or a binding names none.
    Binder(const QWidget* window, const QString& windowName, const std::vector<Binding>& bindings);

    // Shows the current record of table. A field the table lacks (an older
    // layout of the table) shows the control's empty value. Limits the text
    // edits as limitTexts does.
    void load(const xbase::Table& table) const;

    // Makes each line edit bound to a character field of table take no more
    // characters than the field holds.
    void limitTexts(const xbase::Table& table) const;

    // Writes the controls into the current record of table; in a shared open
    // the caller holds the record's lock. A field the table lacks is not
    // written; a list with no entry chosen leaves its field as it stands. A
    // memo's lines end in CR LF, as the other programs of the data folder
    // write them.
    void save(xbase::Table& table) const;

    // What the control bound to field (or key) holds, or an invalid QVariant
    // for a list with no entry chosen. Throws LayoutError for a field no
    // control has.
    QVariant value(const QString& field) const;
    // Shows value in the control bound to field.
    void setValue(const QString& field, const QVariant& value) const;

    const std::vector<Bound>& bound() const { return bound_; }

  private:
    const Bound& find(const QString& field) const;

    QString window_;
    std::vector<Bound> bound_;
};

}  // namespace vitaplena::ui
