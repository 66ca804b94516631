/*
 * Provides a tab widget whose tabs each carry an enabled flag and an error flag, stored as the tab
 * data of a custom tab bar so the flags move with their tab. XTABCONTROL's calls read, change and
 * write back those flags through XTabBar. XTabBar reads them again whenever it paints captions,
 * sizes tabs or filters clicks. A tab change by click or by SELECTTAB first raises a signal while
 * the old tab is still current.
 */
#include "platform/ui/xtabcontrol.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace vitaplena::ui {

TabLook tabLook(TabFlags flags) {
    if (!flags.enabled) return TabLook::Grey;
    return flags.error ? TabLook::BoldRed : TabLook::Normal;
}

XTabBar::XTabBar(QWidget* parent) : QTabBar(parent) {}

TabFlags XTabBar::flags(int position) const {
    const QVariant stored = tabData(position);
    // A tab whose data holds no TabFlags, such as one added through QTabWidget directly, reads as
    // enabled and not in error.
    return stored.canConvert<TabFlags>() ? stored.value<TabFlags>() : TabFlags{};
}

void XTabBar::setFlags(int position, TabFlags flags) {
    setTabData(position, QVariant::fromValue(flags));
    updateGeometry();
    update();
}

QFont XTabBar::captionFont(int position) const {
    QFont captionFont = font();
    if (tabLook(flags(position)) == TabLook::BoldRed) captionFont.setBold(true);
    return captionFont;
}

void XTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (int position = 0; position < count(); ++position) {
        QStyleOptionTab option;
        initStyleOption(&option, position);
        const QString caption = option.text;
        // The style draws the tab shape with an empty caption, so the caption is drawn only once,
        // below, in the colour and weight the flags call for.
        option.text.clear();
        painter.drawControl(QStyle::CE_TabBarTab, option);

        const TabLook look = tabLook(flags(position));
        QColor colour = palette().color(QPalette::ButtonText);
        if (look == TabLook::Grey)
            colour = palette().color(QPalette::Disabled, QPalette::ButtonText);
        if (look == TabLook::BoldRed) colour = QColor(255, 0, 0);
        painter.setFont(captionFont(position));
        painter.setPen(colour);
        painter.drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                         caption);
        if (position == currentIndex()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            // The focus frame on the current tab is inset 6 pixels left and right and 2 pixels top
            // and bottom.
            focus.rect = option.rect.adjusted(6, 2, -6, -2);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
}

void XTabBar::mousePressEvent(QMouseEvent* event) {
    const int position = tabAt(event->position().toPoint());
    // A press on a disabled tab is accepted and not passed on, so QTabBar never selects it; a
    // press outside any tab gives -1 and goes through.
    if (position >= 0 && !flags(position).enabled) {
        event->accept();
        return;
    }
    // Emitted before QTabBar handles the press, so receivers still see the old current tab.
    if (event->button() == Qt::LeftButton && position >= 0 && position != currentIndex())
        emit selectionChanging(currentIndex(), position);
    QTabBar::mousePressEvent(event);
}

void XTabBar::keyPressEvent(QKeyEvent* event) {
    // Accepted without calling QTabBar, so arrow keys never move the selection, even onto a
    // disabled tab.
    event->accept();
}

void XTabBar::wheelEvent(QWheelEvent* event) {
    event->accept();
}

QSize XTabBar::tabSizeHint(int position) const {
    QSize size = QTabBar::tabSizeHint(position);
    // Only bold captions need more room: extra is the bold width minus the normal width, so 44
    // minus 40 pixels widens the tab by 4, and it never narrows it.
    if (tabLook(flags(position)) != TabLook::BoldRed) return size;
    const QString caption = tabText(position);
    const int extra = QFontMetrics(captionFont(position)).horizontalAdvance(caption) -
                      fontMetrics().horizontalAdvance(caption);
    size.rwidth() += qMax(0, extra);
    return size;
}

XTABCONTROL::XTABCONTROL(QWidget* parent) : QTabWidget(parent), bar_(new XTabBar(this)) {
    // The bar is installed before any tab exists, and the forwarded signal makes bar clicks report
    // like SELECTTAB.
    setTabBar(bar_);
    connect(bar_, &XTabBar::selectionChanging, this, &XTABCONTROL::TABSELECTIONCHANGING);
}

void XTABCONTROL::SELECTTAB(int position) {
    if (position < 0 || position >= count() || position == currentIndex()) return;
    emit TABSELECTIONCHANGING(currentIndex(), position);
    setCurrentIndex(position);
}

int XTABCONTROL::APPENDTAB(const QString& name, const QString& caption, QWidget* page) {
    page->setObjectName(name);
    const int position = addTab(page, caption);
    bar_->setFlags(position, TabFlags{});
    return position;
}

bool XTABCONTROL::INSERTNEWTAB(int position, const QString& name, const QString& caption,
                               QWidget* page) {
    if (position < 0 || position > count()) return false;
    // The selection is remembered by page, not position, because inserting at or before it shifts
    // its position by one.
    QWidget* const selected = currentWidget();
    page->setObjectName(name);
    insertTab(position, page, caption);
    bar_->setFlags(position, TabFlags{});
    if (selected != nullptr) setCurrentWidget(selected);
    return true;
}

void XTABCONTROL::ENABTAB(int position) {
    setEnabledFlag(position, true);
}

void XTABCONTROL::DISABTAB(int position) {
    setEnabledFlag(position, false);
}

void XTABCONTROL::setEnabledFlag(int position, bool enabled) {
    TabFlags flags = bar_->flags(position);
    flags.enabled = enabled;
    bar_->setFlags(position, flags);
}

void XTABCONTROL::TABERROR(int number, bool error) {
    // number is counted from 1, so TABERROR(3, true) flags the tab at position 2.
    TabFlags flags = bar_->flags(number - 1);
    flags.error = error;
    bar_->setFlags(number - 1, flags);
}

std::vector<XTABCONTROL::TabEntry> XTABCONTROL::TABS() const {
    std::vector<TabEntry> entries;
    for (int position = 0; position < count(); ++position) {
        const TabFlags flags = bar_->flags(position);
        entries.push_back({flags.enabled, flags.error, widget(position)});
    }
    return entries;
}

int XTABCONTROL::tabPosition(const QString& name) const {
    for (int position = 0; position < count(); ++position) {
        if (widget(position)->objectName() == name) return position;
    }
    return -1;
}

// Ctrl+Tab and Ctrl+PageDown would walk onto a disabled tab; the owner moves
// between pages itself.
void XTABCONTROL::keyPressEvent(QKeyEvent* event) {
    // ignore() leaves the key to the parent widgets instead of QTabWidget's own handling.
    event->ignore();
}

}  // namespace vitaplena::ui
