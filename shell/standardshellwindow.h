#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <map>
#include <memory>

#include "platform/ui/child_window_list.h"
#include "platform/ui/command_registry.h"
#include "shell/shell_menu.h"
#include "store/app_context.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QPrinter;
class QToolBar;

namespace vitaplena {

class BackgroundMdiArea;
namespace help {
class HelpViewer;
}

// The program's main window: a multiple-document frame from which every
// function of the program opens as a child window. Its menu commands run the
// method of their name of the active child window or of the shell; else the
// handler or window class registered for them. Items of commands nobody
// answers are greyed.
class STANDARDSHELLWINDOW : public QMainWindow, public ui::CommandHost {
    Q_OBJECT
  public:
    // A shell over a context of its own, with no data folder.
    explicit STANDARDSHELLWINDOW(QWidget* parent = nullptr);
    // A shell over the program's context, which must outlive it.
    explicit STANDARDSHELLWINDOW(AppContext& context, QWidget* parent = nullptr);
    ~STANDARDSHELLWINDOW() override;

    AppContext& context() { return context_; }

    // The shared tables and settings globals of the context (see shared_servers.h).
    void ABREBD();
    void SETGLOBALES();
    void CIERRABD();

    // The commands and window classes of the menus: the subsystems register
    // theirs here. With Instances::One the shell keeps the window: the first
    // command creates it, later ones show it again (also after it was hidden)
    // until it is destroyed.
    ui::CommandRegistry& commands() { return registry_; }

    // Carries out a menu command. False when nothing answers it. While a long
    // maintenance work runs, every command is refused with a message.
    bool runCommand(const QString& command);

    // Whether a command has a method or a registered handler or window class.
    bool isAvailable(const QString& command) const;

    // The window a one-instance command keeps, or nullptr.
    QWidget* instance(const QString& command) const;

    // The menu shown now: EMPTYSHELLMENU, or STANDARDSHELLMENU while a child
    // window that carries it is active.
    const MenuSpec& currentMenu() const;

    // The action of an item of either menu, by item id; nullptr for none.
    QAction* menuAction(int itemId) const;

    // Shows the shell at its size where the available area of the screen
    // holds it, else shrunk to what the area holds, and always inside it
    // (ui::fitOnScreen): on a small screen its status bar and the workspace's
    // scroll bars stay in reach, with or without a window manager.
    void showOnScreen();

    QMdiArea* mdiArea() const;
    QToolBar* toolBar() const { return toolBar_; }
    QWidget* hostWindow() override { return this; }
    ui::ChildWindowList& childWindows() override { return children_; }
    void showChildWindow(QWidget* window) override;
    help::HelpViewer* helpViewer() const { return help_; }

    // The printing device that the printer setup adjusts.
    QPrinter* printer();

    // The backgrounds of the workspace, all over the program's background
    // picture. The centred picture is what the shell starts with; cText is
    // not shown there.
    STANDARDSHELLWINDOW& SHELLWITHCENTREDBITMAP(
        const QString& cText = QStringLiteral("I'm Centred"));
    // The cyan-to-black gradient with cText over it.
    STANDARDSHELLWINDOW& SHELLWITHGRADIENT(const QString& cText = QStringLiteral("Gradient Fill"));
    // The picture tiled, with cText over it; an empty text draws none.
    STANDARDSHELLWINDOW& SHELLWITHTEXTUREDBITMAP(const QString& cText = QString());

    // The child-window list's operations on every listed window.
    void BROADCASTMESSAGE(QWidget* sender, uint message, quint64 param);
    int EXPNALLCHILDREN();
    int MAXIALLCHILDREN();
    int MINIALLCHILDREN();

    // Opens each dropped file that exists as a file (folders are skipped) with
    // DOOPENFILE, first to last.
    void DROP(const QStringList& fileNames);
    // Opens a table file in a browser of its own, in its form view; a name not
    // ending in ".DBF" (any case) or a file that is no readable table gets a
    // "File Open Error" box instead. Returns the browser, or nullptr.
    QWidget* DOOPENFILE(const QString& fileName, bool readOnly = false);

  signals:
    // The shell closed, through the exit command or a close request of the
    // window manager; the program ends.
    void exited();

  public slots:
    void FILEPRINTERSETUP();
    void WINDOWCASCADE();
    void WINDOWTILE();
    void AYUDA();
    void FILEEXIT();
    bool CLOSEALLCHILDREN() override;

  protected:
    // A Tab the main window takes itself, no control of the active child
    // window having the focus (the one that had it was closed), goes into
    // that child window: Tab never leads from one child window to another.
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    STANDARDSHELLWINDOW(std::unique_ptr<AppContext> own, AppContext* context, QWidget* parent);
    const QPixmap& backgroundBitmap();
    void buildStatusBar();
    void buildToolBar();
    void refreshCommandStates();
    void showMenuFor(QMdiSubWindow* active);
    void listChildWindows(QMenu* menu);
    QWidget* openWindow(const QString& command, const ui::WindowClass& windowClass);
    QWidget* adopt(QWidget* window);
    QSize roomForChildren() const;
    void showChild(QWidget* window);
    void keepInside(QMdiSubWindow& frame);
    QList<QAction*> commandActions() const;
    bool closeChildrenForExit();

    std::unique_ptr<AppContext> ownContext_;
    AppContext& context_;
    BackgroundMdiArea* mdi_;
    QPixmap background_;
    ui::CommandRegistry registry_;
    ShellMenu emptyMenu_;
    ShellMenu standardMenu_;
    const ShellMenu* current_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* clock_ = nullptr;
    help::HelpViewer* help_;
    std::unique_ptr<QPrinter> printer_;
    ui::ChildWindowList children_;
    std::map<QString, QPointer<QWidget>> instances_;
    QList<QAction*> windowListActions_;
};

// Marks a child window as carrying STANDARDSHELLMENU: while it is the active
// child window, the shell shows that menu instead of its own.
void useStandardShellMenu(QWidget* window);

}  // namespace vitaplena
