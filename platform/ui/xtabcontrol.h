#pragma once

#include <QMetaType>
#include <QTabBar>
#include <QTabWidget>
#include <vector>

namespace vitaplena::ui {

// The two flags of a tab. They travel with their tab when tabs are inserted or
// removed, so a flag never lands on a neighbour.
struct TabFlags {
    bool enabled = true;  // drawn normally and selectable by mouse
    bool error = false;   // an enabled tab in error is drawn in bold red
};

// How a tab's caption is drawn.
enum class TabLook { Normal, Grey, BoldRed };

// Disabled wins over error: a disabled tab in error is grey in the normal weight.
TabLook tabLook(TabFlags flags);

// The tab bar of XTABCONTROL: draws each caption by its flags, ignores clicks
// on disabled tabs and lets neither the keyboard nor the wheel change the tab.
class XTabBar : public QTabBar {
    Q_OBJECT
  public:
    explicit XTabBar(QWidget* parent = nullptr);

    TabFlags flags(int position) const;
    void setFlags(int position, TabFlags flags);

  signals:
    // The user is about to select the tab at position `to`, leaving the one
    // at `from`: the tab shown still is `from`.
    void selectionChanging(int from, int to);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    QSize tabSizeHint(int position) const override;

  private:
    QFont captionFont(int position) const;
};

// A tab control whose tabs can be disabled (grey, not selectable by mouse) or
// flagged in error (bold red).
class XTABCONTROL : public QTabWidget {
    Q_OBJECT
  public:
    // One tab: its flags and its page.
    struct TabEntry {
        bool enabled;
        bool error;
        QWidget* page;
    };

    explicit XTABCONTROL(QWidget* parent = nullptr);

    // Appends a tab named `name` (the page's object name) showing `page`;
    // the new tab is enabled and not in error. Returns its position.
    int APPENDTAB(const QString& name, const QString& caption, QWidget* page);

    // Inserts a tab named `name` showing `page` at the zero-based position,
    // from 0 to the number of tabs (the end); the tabs from there on move one
    // place along with their flags. The new tab is enabled and not in error,
    // and the tab selected before stays selected. Returns false, with nothing
    // changed, for a position out of that range. REQUIRES: page is not null.
    bool INSERTNEWTAB(int position, const QString& name, const QString& caption, QWidget* page);

    // Enable or disable the tab at a zero-based position.
    void ENABTAB(int position);
    void DISABTAB(int position);

    // Sets the error flag of tab `number`, counted from 1.
    void TABERROR(int number, bool error);

    // Every tab's flags and page, in tab order.
    std::vector<TabEntry> TABS() const;

    // The position of the tab whose page is named `name`, or -1.
    int tabPosition(const QString& name) const;

    // Selects the tab at a zero-based position as the user's click does:
    // TABSELECTIONCHANGING first, while the tab shown is still the old one,
    // then the change. A position out of range or already selected changes
    // nothing and tells nothing.
    void SELECTTAB(int position);

  signals:
    // The selected tab is about to change from the tab at `from` to the one at
    // `to` (both zero-based), by a click on the tab bar or SELECTTAB; the old
    // tab and its page are still current, so an edit open on it can be ended.
    // currentChanged follows once the change is made.
    void TABSELECTIONCHANGING(int from, int to);

  public:
    XTabBar* xTabBar() const { return bar_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setEnabledFlag(int position, bool enabled);

    XTabBar* bar_;
};

}  // namespace vitaplena::ui

Q_DECLARE_METATYPE(vitaplena::ui::TabFlags)
