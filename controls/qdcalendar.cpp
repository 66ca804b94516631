/*
 * Draws a month calendar and feeds keys and mouse clicks to a CalendarLogic, repainting whenever
 * the logic reports a change. Enter and a double-click on a day emit chosen; releasing Escape
 * emits cancelled. paintTitle() stores the month and year rectangles in the logic, and
 * MOUSEBUTTONUP() hit-tests against them, so clicks rely on the last paint. Clicking the month
 * opens a menu of months. Clicking the year opens a QDCALENDARSLE with a YearSpinner, which
 * HANDLEYEARSLE() applies and removes on the next click or when focus returns to the calendar.
 */
#include "controls/qdcalendar.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/editevent.h"

namespace vitaplena {

namespace {

// Maps navigation keys to vk codes; 0 means the calendar does not handle the key.
int toVk(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Left:
            return vk::Left;
        case Qt::Key_Right:
            return vk::Right;
        case Qt::Key_Up:
            return vk::Up;
        case Qt::Key_Down:
            return vk::Down;
        case Qt::Key_PageUp:
            return vk::PageUp;
        case Qt::Key_PageDown:
            return vk::PageDown;
        case Qt::Key_Home:
            return vk::Home;
        case Qt::Key_End:
            return vk::End;
        default:
            return 0;
    }
}

QString monthName(int month) {
    return QLocale().standaloneMonthName(month, QLocale::LongFormat);
}

// Our weekday 1 = Sunday .. 7 = Saturday as Qt's 1 = Monday .. 7 = Sunday.
int qtDayOfWeek(int dow) {
    // For example, 1 (Sunday) becomes 7, and 2 (Monday) becomes 1.
    return dow == 1 ? 7 : dow - 1;
}

}  // namespace

QDCALENDARSLE::QDCALENDARSLE(NumberSettings& settings, QWidget* calendar)
    : RIGHTSLE(settings, calendar) {
    logic().FOCUSSELECT = 0;
    logic().LOBEYFOCUS = true;
    logic().LNOENTERKEY = false;
    // Accepts at most four digits, from 0 to 9999; the calendar checks the year range when it
    // applies the value.
    setMaxLength(4);
    setValidator(new QIntValidator(0, 9999, this));
}

void QDCALENDARSLE::keyPressEvent(QKeyEvent* event) {
    // Only EDITYEAR() creates this edit, with the calendar as parent and a YearSpinner beside it;
    // the cast and findChild() depend on both.
    auto* calendar = static_cast<QDCALENDAR*>(parentWidget());
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Giving focus back to the calendar runs its focusInEvent(), which applies the typed year
        // and removes the edit.
        calendar->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        calendar->findChild<YearSpinner*>()->step(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    RIGHTSLE::keyPressEvent(event);
}

YearSpinner::YearSpinner(QLineEdit* buddy, QWidget* parent) : QWidget(parent), buddy_(buddy) {
    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* b : {up, down}) {
        // The arrows take no focus, so the year edit keeps it, and they repeat while held.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        layout->addWidget(b);
    }
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
}

void YearSpinner::step(int delta) {
    // Text that is not a number counts as 0. The result is clamped to the calendar's year range,
    // so stepping past kLastYear stays at kLastYear.
    const int year = buddy_->text().trimmed().toInt() + delta;
    buddy_->setText(
        QString::number(std::clamp(year, CalendarLogic::kFirstYear, CalendarLogic::kLastYear)));
}

QDCALENDAR::QDCALENDAR(NumberSettings& settings, QWidget* parent, QSize size)
    : QWidget(parent), settings_(settings), logic_(size.width(), size.height(), {}) {
    resize(size);
    // Strong focus lets arrow keys, Enter and Escape reach keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

void QDCALENDAR::setCurrentDate(xbase::Date date) {
    apply(logic_.setCurrentDate(date));
}

void QDCALENDAR::apply(CalendarLogic::Change change) {
    if (change != CalendarLogic::Change::None) update();
}

void QDCALENDAR::chooseMonth(int month) {
    apply(logic_.chooseMonth(month));
}

void QDCALENDAR::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit chosen(logic_.CURRENTDATE());
        return;
    }
    if (const int key = toVk(event->key())) {
        apply(logic_.KEYDOWN(key));
        return;
    }
    if (event->key() == Qt::Key_Escape) return;  // acts on release
    QWidget::keyPressEvent(event);
}

void QDCALENDAR::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are skipped, so holding Escape emits cancelled once, on the real
    // release.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        emit cancelled();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

bool QDCALENDAR::focusNextPrevChild(bool) {
    return false;  // Tab stays with the calendar, as with every other key
}

void QDCALENDAR::mouseReleaseEvent(QMouseEvent* event) {
    // Any open year edit is applied and closed before the click is hit-tested, so clicking
    // elsewhere commits the year.
    setFocus(Qt::MouseFocusReason);
    HANDLEYEARSLE();
    switch (logic_.MOUSEBUTTONUP(event->position().toPoint())) {
        case CalendarLogic::Click::Moved:
            update();
            break;
        case CalendarLogic::Click::EditMonth:
            EDITMONTH();
            break;
        case CalendarLogic::Click::EditYear:
            EDITYEAR();
            break;
        case CalendarLogic::Click::Nothing:
            break;
    }
}

void QDCALENDAR::mouseDoubleClickEvent(QMouseEvent* event) {
    // Emits only when the logic maps the point to a day.
    if (const auto day = logic_.MOUSEBUTTONDOUBLECLICK(event->position().toPoint()))
        emit chosen(*day);
}

void QDCALENDAR::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Covers Enter in the year edit, which hands focus back here.
    HANDLEYEARSLE();
}

void QDCALENDAR::EDITMONTH() {
    QMenu menu(this);
    for (int m = 1; m <= 12; ++m)
        connect(menu.addAction(monthName(m)), &QAction::triggered, this,
                [this, m] { chooseMonth(m); });
    // The menu runs modally below the month name from the last paint; choosing an entry sets that
    // month.
    menu.exec(mapToGlobal(logic_.MONTHRECT.bottomLeft()));
}

void QDCALENDAR::EDITYEAR() {
    // Any open year edit is applied and closed first, so only one exists at a time.
    HANDLEYEARSLE();
    const QRect r = logic_.YEARRECT;
    yearEdit_ = new QDCALENDARSLE(settings_, this);
    yearEdit_->setGeometry(r.x(), r.y(), r.width() + 1, r.height());
    // The year is shown zero-padded to four digits and fully selected, so typing replaces it; the
    // 20-pixel spinner sits just right of it, bottom-aligned.
    yearEdit_->setText(QString::number(logic_.CURRENTDATE().year()).rightJustified(4, u'0'));
    spinner_ = new YearSpinner(yearEdit_, this);
    spinner_->setGeometry(r.x() + r.width() + 1, r.y() + r.height() - 20, 20, 20);
    yearEdit_->show();
    spinner_->show();
    yearEdit_->setFocus(Qt::OtherFocusReason);
    yearEdit_->selectAll();
}

// Applies the year typed, when it is one the calendar shows (1752-2999),
// and closes the year edit either way.
void QDCALENDAR::HANDLEYEARSLE() {
    if (!yearEdit_) return;
    apply(logic_.applyYear(yearEdit_->text()));
    yearEdit_->hide();
    spinner_->hide();
    // deleteLater() is used instead of delete because this can run inside the year edit's own key
    // handling, when Enter moves focus to the calendar.
    yearEdit_->deleteLater();
    spinner_->deleteLater();
    yearEdit_ = nullptr;
    spinner_ = nullptr;
}

void QDCALENDAR::paintEvent(QPaintEvent*) {
    // Paints back to front: background, title, grid lines, then headings and day numbers.
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    paintTitle(p);
    paintGrid(p);
    paintDays(p);
}

QString QDCALENDAR::titleText() const {
    const xbase::Date first = logic_.firstOfMonth();
    return monthName(first.month()) + u' ' + QString::number(first.year()).rightJustified(4, u' ');
}

// Column order comes from the logic; each heading is the first three letters of the locale's day
// name.
QStringList QDCALENDAR::dayHeadings() const {
    QStringList headings;
    for (int i = 0; i < 7; ++i) {
        const int dow = logic_.weekdayOfColumn(i).dayOfWeek();
        headings << QLocale().dayName(qtDayOfWeek(dow), QLocale::LongFormat).left(3);
    }
    return headings;
}

void QDCALENDAR::paintTitle(QPainter& p) {
    const xbase::Date first = logic_.firstOfMonth();
    const QString month = monthName(first.month()) + u' ';
    const QString year = QString::number(first.year()).rightJustified(4, u' ');
    const QFontMetrics fm(font());
    const int width = fm.horizontalAdvance(month + year);
    // Centres the title across NWIDTH and vertically in the 23-pixel band above the line at
    // NTITLEHEIGHT - 1.
    const int x = logic_.NWIDTH / 2 - width / 2;
    const int y = 23 / 2 - fm.height() / 2;
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(x, y, width + 1, fm.height()), Qt::AlignLeft, month + year);
    // These hit areas run from the text's top to the band's bottom, for MOUSEBUTTONUP().
    logic_.MONTHRECT = QRect(x, y, fm.horizontalAdvance(month), 23 - y);
    logic_.YEARRECT = QRect(x + fm.horizontalAdvance(month), y, fm.horizontalAdvance(year), 23 - y);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(0, CalendarLogic::NTITLEHEIGHT - 1, logic_.NGRIDRIGHT,
               CalendarLogic::NTITLEHEIGHT - 1);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    const int r = logic_.NGRIDRIGHT;
    // Filled triangles sit near both ends, pointing outward.
    p.drawPolygon(QPolygon({QPoint(10, 13), QPoint(14, 9), QPoint(14, 17)}));
    p.drawPolygon(QPolygon({QPoint(r - 10, 13), QPoint(r - 14, 9), QPoint(r - 14, 17)}));
}

void QDCALENDAR::paintGrid(QPainter& p) {
    const int cw = logic_.cellWidth(), ch = logic_.rowHeight();
    // Six lines each way separate seven rows and seven columns. Each is white with a grey line one
    // pixel below or to the right of it.
    for (int i = 1; i <= 6; ++i) {
        const int y = logic_.NGRIDTOP + i * ch;
        p.setPen(Qt::white);
        p.drawLine(logic_.NGRIDLEFT, y, logic_.NGRIDRIGHT - 1, y);
        p.setPen(QColor(128, 128, 128));
        p.drawLine(logic_.NGRIDLEFT, y + 1, logic_.NGRIDRIGHT - 1, y + 1);
        const int x = logic_.NGRIDLEFT + i * cw;
        p.setPen(Qt::white);
        p.drawLine(x, logic_.NGRIDTOP, x, logic_.NGRIDBOTTOM - 1);
        p.setPen(QColor(128, 128, 128));
        p.drawLine(x + 1, logic_.NGRIDTOP, x + 1, logic_.NGRIDBOTTOM - 1);
    }
}

void QDCALENDAR::paintDays(QPainter& p) {
    const QStringList headings = dayHeadings();
    for (int i = 0; i < 7; ++i) {
        // Weekend columns get red headings.
        p.setPen(logic_.isWeekendColumn(i) ? QColor(255, 0, 0) : QColor(0, 0, 0));
        p.drawText(logic_.cellRect(0, i + 1).translated(0, 1), Qt::AlignHCenter | Qt::TextWordWrap,
                   headings.at(i));
    }
    const xbase::Date first = logic_.firstOfMonth();
    // The day count comes from the Julian difference, e.g. 31 for a 31-day month. Day 1 starts in
    // its weekday's column in row 1, and the row advances after column 7.
    const int days = logic_.lastOfMonth().julian() - first.julian() + 1;
    int row = 1, column = logic_.CASTDATE2COLUMN(first);
    for (int k = 1; k <= days; ++k) {
        const QRect cell = logic_.cellRect(row, column);
        // The current date's day gets a highlighted cell and the highlight text colour.
        const bool current = k == logic_.CURRENTDATE().day();
        if (current) p.fillRect(cell.adjusted(1, 1, -1, -1), palette().highlight());
        p.setPen(current ? palette().color(QPalette::HighlightedText) : QColor(0, 0, 0));
        p.drawText(cell.translated(0, 2), Qt::AlignHCenter, QString::number(k).rightJustified(2));
        if (column == 7) ++row;
        column = column == 7 ? 1 : column + 1;
    }
}

}  // namespace vitaplena
