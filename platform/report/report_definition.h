#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace vitaplena::report {

// A report definition as read from its text file; FORMAT.md describes the file.
// Lengths are millimetres; expressions are xBase text (UTF-8) with the line they
// came from, so that faults found later still point into the file.

struct ExprText {
    std::string text;
    int line = 0;
    bool empty() const { return text.empty(); }
};

enum class Align { Left, Center, Right };

struct FontSpec {
    QString family;   // empty: the report's font
    double size = 0;  // points; 0: the report's size
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// How a value becomes text.
struct ValueFormat {
    std::optional<int> decimals;                  // numbers: none given keeps the value's own
    bool thousands = false;                       // numbers: "," between thousands
    bool blankZero = false;                       // numbers: 0 prints nothing
    QString date = QStringLiteral("dd/MM/yyyy");  // dates, as QDate::toString in Spanish
    bool trim = true;                             // texts: trailing blanks dropped
};

enum class ElementKind { Text, Field, Memo, Line, Box, Picture };

struct Element {
    ElementKind kind = ElementKind::Text;
    int line = 0;
    double x = 0, y = 0, w = 0, h = 0;  // Line: x,y to x+w,y+h
    QString text;                       // Text: the literal; Picture: the file
    ExprText value;                     // Field, Memo, Picture: the expression
    ExprText when;                      // printed only when true; empty: always
    Align align = Align::Left;
    FontSpec font;
    ValueFormat format;
    QColor color = Qt::black;
    QColor fill;             // Box: invalid means none
    double penWidth = 0.25;  // Line and Box, millimetres
    bool grow = false;       // wraps and lets its band grow
    bool fit = false;        // one line, drawn smaller when it is wider than its box
};

enum class BandKind { Title, PageHeader, PageFooter, GroupHeader, GroupFooter, Detail, Summary };

struct Band {
    BandKind kind = BandKind::Detail;
    int line = 0;
    std::string group;  // GroupHeader and GroupFooter
    double height = 0;
    ExprText when;
    bool newPage = false;  // starts on a fresh page
    bool repeat = false;   // GroupHeader: printed again on each page its group continues on
    std::vector<Element> elements;
};

// A table the report reads. The first is the driving table; the others are joined.
struct TableSpec {
    std::string alias;
    std::string file;
    int line = 0;
    std::string order;     // driving table: tag to run in; joins: tag the key is sought in
    ExprText key;          // joins: the key, over the tables declared before
    bool many = false;     // joins: every matching row, not only the first
    bool byRecno = false;  // joins: key is the record number, for tables without an index
};

struct VariableSpec {
    std::string name;
    int line = 0;
    ExprText initial;              // evaluated at each reset; empty: the empty value of nothing
    ExprText update;               // evaluated for each printed row
    std::string reset = "report";  // "report", "page" or a group name
};

struct GroupSpec {
    std::string name;
    int line = 0;
    ExprText key;
    bool newPage = false;
};

enum class Paper { Letter, Legal, A4, A5, Executive };

struct PageSpec {
    Paper paper = Paper::Letter;
    bool landscape = false;
    double marginLeft = 15, marginTop = 15, marginRight = 15, marginBottom = 15;
    FontSpec font{QStringLiteral("DejaVu Sans"), 9, false, false, false};
    double exportCell = 2.5;  // millimetres per character of the plain-text export
};

struct Definition {
    QString title;
    PageSpec page;
    std::vector<TableSpec> tables;
    std::vector<VariableSpec> variables;
    std::vector<GroupSpec> groups;
    std::vector<Band> bands;
    ExprText filter;
};

}  // namespace vitaplena::report
