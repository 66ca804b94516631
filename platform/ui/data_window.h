#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <stdexcept>

#include "platform/ui/binder.h"
#include "platform/ui/window_layout.h"

namespace xbase {
class Table;
}

namespace vitaplena::ui {

// The window's help label, the name of its class, that the help looks its
// topic up by.
inline constexpr const char* kHelpLabelProperty = "helpLabel";

// A property of a data window refused: a name the window's class does not
// list, or a value the bound field cannot hold. The text is for the user;
// the caller shows it.
class PropertyError : public std::runtime_error {
  public:
    PropertyError(const QString& property, const QString& text)
        : std::runtime_error(text.toStdString()), property_(property) {}
    const QString& property() const { return property_; }

  private:
    QString property_;
};

// A window that is its layout and a fixed list of named values, each shown
// by the control of the same name and, when a table is bound, kept in the
// field of the same name of the table's current record.
//
// A subclass builds itself from its own constructor (build), once its own
// methods are there for its push buttons to find.
class DataWindow : public QWidget {
    Q_OBJECT

  public:
    // table may be null; when given it outlives the window.
    DataWindow(QWidget* owner, int controlId, xbase::Table* table);
    ~DataWindow() override;

    // The value of name: the field name of the bound table's current record
    // when the table has one, else what the control shows. Throws
    // PropertyError for a name the class does not list.
    QVariant get(const QString& name) const;
    // Shows value in the control of name; with a bound table that has the
    // field, first writes it there under the record's lock and commits.
    // Throws PropertyError for a name the class does not list or a value the
    // field cannot hold, leaving the control and the record as they were;
    // the table's own errors (a lock another holds) pass through likewise.
    void set(const QString& name, const QVariant& value);

    const QStringList& names() const { return names_; }
    xbase::Table* table() const { return table_; }
    int controlId() const { return controlId_; }
    const Binder& binder() const { return *binder_; }

  protected:
    // Lays out the window, gives it its help label (the layout's name) and binds each of names to its control of that
    // name. Throws LayoutError as buildLayout and Binder do.
    void build(const WindowLayout& layout, const QStringList& names);

  private:
    QString listed(const QString& name) const;

    xbase::Table* table_;
    int controlId_;
    QStringList names_;
    std::unique_ptr<Binder> binder_;
};

}  // namespace vitaplena::ui
