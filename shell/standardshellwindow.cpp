#include "shell/standardshellwindow.h"

#include <algorithm>

#include <QCloseEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QShortcut>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>

#include "controls/alt_chords.h"
#include "controls/button_mnemonics.h"
#include "platform/help/help_viewer.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/field_focus.h"
#include "platform/ui/long_work.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_fitting.h"
#include "platform/ui/window_helpers.h"
#include "shell/background_mdi_area.h"
#include "shell/child_button_mnemonics.h"
#include "shell/dropped_table_browser.h"
#include "shell/helpabout.h"
#include "shell/pictures.h"
#include "store/shared_servers.h"

namespace vitaplena {
namespace {

constexpr const char* kStandardMenuProperty = "vitaplenaStandardShellMenu";

constexpr QSize kShellSize(990, 720);

bool carriesStandardMenu(const QMdiSubWindow* frame) {
    return frame != nullptr && frame->widget() != nullptr &&
           frame->widget()->property(kStandardMenuProperty).toBool();
}

bool namesTable(const QString& fileName) {
    return fileName.size() >= 4 && fileName.right(4).toUpper() == u".DBF";
}

// The bar's first menu opened, as F10 opens it on the desktop: from there
// the arrows reach every menu, the menus' own letters included, which the
// captions of a child window may take for their fields ("&Apellidos" against
// "&Archivo").
void openMenuBar(QMenuBar& bar) {
    for (QAction* menu : bar.actions()) {
        if (menu->isVisible() && menu->isEnabled()) return bar.setActiveAction(menu);
    }
}

void fileOpenError(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("File Open Error"), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

}  // namespace

void useStandardShellMenu(QWidget* window) {
    window->setProperty(kStandardMenuProperty, true);
}

STANDARDSHELLWINDOW::STANDARDSHELLWINDOW(QWidget* parent)
    : STANDARDSHELLWINDOW(std::make_unique<AppContext>(), nullptr, parent) {}

STANDARDSHELLWINDOW::STANDARDSHELLWINDOW(AppContext& context, QWidget* parent)
    : STANDARDSHELLWINDOW(nullptr, &context, parent) {}

STANDARDSHELLWINDOW::STANDARDSHELLWINDOW(std::unique_ptr<AppContext> own, AppContext* context,
                                         QWidget* parent)
    : QMainWindow(parent),
      ownContext_(std::move(own)),
      context_(context != nullptr ? *context : *ownContext_),
      mdi_(new BackgroundMdiArea(this)),
      emptyMenu_(EMPTYSHELLMENU(), this, [this](const QString& command) { runCommand(command); }),
      standardMenu_(STANDARDSHELLMENU(), this,
                    [this](const QString& command) { runCommand(command); }),
      help_(new help::HelpViewer(this)) {
    setCentralWidget(mdi_);
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    new AltChordsTypeNothing(this);
    new ButtonMnemonicsActAtOnce(this, childButtonMnemonics(*mdi_));
    connect(new QShortcut(Qt::Key_F10, this), &QShortcut::activated, this,
            [this] { openMenuBar(*menuBar()); });
    buildStatusBar();
    buildToolBar();
    showMenuFor(nullptr);
    setWindowIcon(AA_ICONO());
    setWindowTitle(QStringLiteral("Vitaplena XR"));
    resize(kShellSize);
    SHELLWITHCENTREDBITMAP();
    ui::CHANGEMYDIALOG(this, true, false, false);
    setAcceptDrops(true);

    QMenu* windows = standardMenu_.popups().at(STANDARDSHELLMENU().windowListPopup);
    connect(windows, &QMenu::aboutToShow, this, [this, windows] { listChildWindows(windows); });
    connect(mdi_, &QMdiArea::subWindowActivated, this, &STANDARDSHELLWINDOW::showMenuFor);

    registry_.onChange([this] { refreshCommandStates(); });
    registry_.registerWindow(
        QStringLiteral("HELPABOUT"), [](QWidget& owner) { return new HELPABOUT(&owner); },
        ui::Instances::NewEachTime);
}

// The child windows go with the base class, after this class is gone: stop
// following their activation first.
STANDARDSHELLWINDOW::~STANDARDSHELLWINDOW() {
    disconnect(mdi_, nullptr, this, nullptr);
}

void STANDARDSHELLWINDOW::ABREBD() {
    vitaplena::ABREBD(context_);
}

void STANDARDSHELLWINDOW::SETGLOBALES() {
    vitaplena::SETGLOBALES(context_);
}

void STANDARDSHELLWINDOW::CIERRABD() {
    vitaplena::CIERRABD(context_);
}

void STANDARDSHELLWINDOW::buildStatusBar() {
    clock_ = new QLabel(this);
    statusBar()->addPermanentWidget(clock_);
    auto* tick = new QTimer(this);
    const auto showTime = [this] {
        clock_->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    };
    connect(tick, &QTimer::timeout, this, showTime);
    showTime();
    tick->start(1000);
}

void STANDARDSHELLWINDOW::buildToolBar() {
    toolBar_ = addToolBar(QStringLiteral("Barra de herramientas"));
    toolBar_->setObjectName(QStringLiteral("MILISTON1"));
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(24, 24));
    for (const ToolButtonSpec& button : emptyShellToolbar()) {
        if (button.isSeparator()) {
            toolBar_->addSeparator();
            continue;
        }
        const MenuItemSpec* item = findItem(EMPTYSHELLMENU(), button.itemId);
        QAction* action = toolBar_->addAction(toolbarPicture(button.picture), button.title);
        action->setToolTip(button.tip);
        action->setStatusTip(item->statusText);
        action->setProperty(kCommandProperty, item->command);
        connect(action, &QAction::triggered, this,
                [this, command = item->command] { runCommand(command); });
    }
}

// Drawn once, on first use, and kept for the whole run.
const QPixmap& STANDARDSHELLWINDOW::backgroundBitmap() {
    if (background_.isNull()) background_ = backgroundPicture();
    return background_;
}

STANDARDSHELLWINDOW& STANDARDSHELLWINDOW::SHELLWITHCENTREDBITMAP(
    [[maybe_unused]] const QString& cText) {
    mdi_->setCentredPicture(backgroundBitmap());
    return *this;
}

STANDARDSHELLWINDOW& STANDARDSHELLWINDOW::SHELLWITHGRADIENT(const QString& cText) {
    mdi_->setGradient(cText);
    return *this;
}

// The caption is set even when empty, so a caption of an earlier background
// never shows over the tiles.
STANDARDSHELLWINDOW& STANDARDSHELLWINDOW::SHELLWITHTEXTUREDBITMAP(const QString& cText) {
    mdi_->setTiledPicture(backgroundBitmap());
    mdi_->setTiledCaption(cText);
    return *this;
}

bool STANDARDSHELLWINDOW::isAvailable(const QString& command) const {
    return ui::methodOwner(const_cast<STANDARDSHELLWINDOW*>(this), command) != nullptr ||
           registry_.contains(command);
}

QList<QAction*> STANDARDSHELLWINDOW::commandActions() const {
    QList<QAction*> actions = emptyMenu_.actions() + standardMenu_.actions();
    for (QAction* action : toolBar_->actions()) {
        if (!action->property(kCommandProperty).isNull()) actions.append(action);
    }
    return actions;
}

void STANDARDSHELLWINDOW::refreshCommandStates() {
    for (QAction* action : commandActions()) {
        action->setEnabled(isAvailable(action->property(kCommandProperty).toString()));
    }
}

bool STANDARDSHELLWINDOW::runCommand(const QString& command) {
    // A pack, reindex, backup or restore holds the tables until it ends.
    if (ui::LongWork::running()) {
        ui::messageBox(this, QStringLiteral("Espere a que termine la tarea en curso."));
        return true;
    }
    QMdiSubWindow* active = mdi_->activeSubWindow();
    QObject* receiver = active != nullptr && active->widget() != nullptr
                            ? static_cast<QObject*>(active->widget())
                            : this;
    if (ui::dispatchByName(receiver, command)) return true;
    if (const ui::CommandHandler* handler = registry_.handler(command)) {
        (*handler)(*this);
        return true;
    }
    if (const ui::WindowClass* windowClass = registry_.windowClass(command)) {
        openWindow(command, *windowClass);
        return true;
    }
    return false;
}

QWidget* STANDARDSHELLWINDOW::openWindow(const QString& command,
                                         const ui::WindowClass& windowClass) {
    if (windowClass.instances == ui::Instances::One) {
        QPointer<QWidget>& kept = instances_[command];
        if (!kept) kept = adopt(windowClass.create(*this));
        if (kept) showChild(kept);
        return kept;
    }
    QWidget* window = windowClass.create(*this);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->exec();
        return nullptr;
    }
    QWidget* adopted = adopt(window);
    if (adopted != nullptr) showChild(adopted);
    return adopted;
}

QWidget* STANDARDSHELLWINDOW::adopt(QWidget* window) {
    if (window == nullptr) return nullptr;
    const bool sized = window->testAttribute(Qt::WA_Resized);
    const QSize size = window->size();
    QMdiSubWindow* frame = mdi_->addSubWindow(window);
    // A window built from a layout has its size; the frame adds its title and
    // border, which it keeps as its contents margins. Where the workspace in
    // view holds it, it opens at that size and never gets smaller: a cascade
    // gives it that size, a tile no less. Where it does not (a small screen),
    // it opens as large as the view holds, its contents scrolling inside it
    // and its command buttons in view.
    if (sized) {
        ui::scrollWhenSmaller(window);
        const QSize fitted = size.boundedTo(roomForChildren().shrunkBy(frame->contentsMargins()));
        window->setMinimumSize(fitted);
        frame->resize(fitted.grownBy(frame->contentsMargins()));
    }
    ui::applyFrameWishes(window, frame);
    ui::closeFrameWithWindow(window, frame);
    children_.ADDCHILDWINDOW(window);
    return window;
}

// The workspace in view once the main window is laid out; before that,
// whatever a child window asks.
QSize STANDARDSHELLWINDOW::roomForChildren() const {
    constexpr int kUnbounded = QWIDGETSIZE_MAX;
    return mdi_->isVisible() ? mdi_->viewport()->size() : QSize(kUnbounded, kUnbounded);
}

void STANDARDSHELLWINDOW::showChild(QWidget* window) {
    auto* frame = qobject_cast<QMdiSubWindow*>(ui::frameOf(window));
    window->show();
    if (frame == nullptr) return;
    if (frame->isMinimized()) {
        frame->showNormal();
    } else {
        frame->show();
    }
    // After the area's own placement, which would put it wherever is free.
    ui::placeAsWished(window);
    keepInside(*frame);
    mdi_->setActiveSubWindow(frame);
}

// The area puts a new frame where room is free, past its right or bottom edge
// once other windows stand there: the frame comes back inside as far as it
// fits, its title bar always in reach.
void STANDARDSHELLWINDOW::keepInside(QMdiSubWindow& frame) {
    const QSize area = mdi_->viewport()->size();
    const int x = std::max(0, std::min(frame.x(), area.width() - frame.width()));
    const int y = std::max(0, std::min(frame.y(), area.height() - frame.height()));
    frame.move(x, y);
}

void STANDARDSHELLWINDOW::showChildWindow(QWidget* window) {
    if (window == nullptr) return;
    const auto* frame = qobject_cast<QMdiSubWindow*>(ui::frameOf(window));
    if (frame == nullptr || frame->mdiArea() != mdi_) adopt(window);
    showChild(window);
}

QWidget* STANDARDSHELLWINDOW::instance(const QString& command) const {
    const auto found = instances_.find(command);
    return found == instances_.end() ? nullptr : found->second.data();
}

const MenuSpec& STANDARDSHELLWINDOW::currentMenu() const {
    return current_->spec();
}

QAction* STANDARDSHELLWINDOW::menuAction(int itemId) const {
    QAction* action = emptyMenu_.action(itemId);
    return action != nullptr ? action : standardMenu_.action(itemId);
}

void STANDARDSHELLWINDOW::showOnScreen() {
    ui::fitOnScreen(this, kShellSize);
    show();
    // With no window manager to hand it the keyboard, the menus' letters and
    // Ctrl keys would act only after a first click.
    activateWindow();
}

QMdiArea* STANDARDSHELLWINDOW::mdiArea() const {
    return mdi_;
}

void STANDARDSHELLWINDOW::showMenuFor(QMdiSubWindow* active) {
    const ShellMenu* wanted = carriesStandardMenu(active) ? &standardMenu_ : &emptyMenu_;
    if (wanted == current_) return;
    current_ = wanted;
    current_->install(menuBar());
}

void STANDARDSHELLWINDOW::listChildWindows(QMenu* menu) {
    qDeleteAll(windowListActions_);
    windowListActions_.clear();
    const QList<QMdiSubWindow*> frames = mdi_->subWindowList();
    if (frames.isEmpty()) return;
    windowListActions_.append(menu->addSeparator());
    int number = 0;
    for (QMdiSubWindow* frame : frames) {
        const QString text = QStringLiteral("&%1 %2").arg(++number).arg(frame->windowTitle());
        QAction* action = menu->addAction(text, this, [this, frame = QPointer(frame)] {
            if (frame) showChild(frame->widget());
        });
        action->setCheckable(true);
        action->setChecked(frame == mdi_->activeSubWindow());
        windowListActions_.append(action);
    }
}

QPrinter* STANDARDSHELLWINDOW::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    return printer_.get();
}

void STANDARDSHELLWINDOW::FILEPRINTERSETUP() {
    QPageSetupDialog dialog(printer(), this);
    dialog.setWindowTitle(QStringLiteral("Configurar Impresora"));
    dialog.exec();
}

void STANDARDSHELLWINDOW::WINDOWCASCADE() {
    mdi_->cascadeSubWindows();
}

void STANDARDSHELLWINDOW::WINDOWTILE() {
    mdi_->tileSubWindows();
}

void STANDARDSHELLWINDOW::AYUDA() {
    help_->showTopic(QStringLiteral("Contenido"));
}

bool STANDARDSHELLWINDOW::CLOSEALLCHILDREN() {
    return children_.CLOSEALLCHILDREN();
}

void STANDARDSHELLWINDOW::BROADCASTMESSAGE(QWidget* sender, uint message, quint64 param) {
    children_.BROADCASTMESSAGE(sender, message, param);
}

int STANDARDSHELLWINDOW::EXPNALLCHILDREN() {
    return children_.EXPNALLCHILDREN();
}

int STANDARDSHELLWINDOW::MAXIALLCHILDREN() {
    return children_.MAXIALLCHILDREN();
}

int STANDARDSHELLWINDOW::MINIALLCHILDREN() {
    return children_.MINIALLCHILDREN();
}

// Closing the shell is the exit: the menu's "Sa&lida" asks for it, and so
// does the window manager, which takes Alt+F4 for itself and, where it does
// not honour the greyed Close, still offers it in the title bar.
void STANDARDSHELLWINDOW::FILEEXIT() {
    close();
}

// Child windows close first, so their own closing runs; one that refuses keeps
// the program open.
bool STANDARDSHELLWINDOW::closeChildrenForExit() {
    if (ui::LongWork::running()) {
        ui::messageBox(this, QStringLiteral("No puede salir del programa mientras se realiza una "
                                            "tarea; espere a que termine."));
        return false;
    }
    // Each frame is asked in turn, hidden ones too: a hidden editor holding
    // unsaved work may refuse, and the program must not end under it.
    QList<QPointer<QMdiSubWindow>> frames;
    for (QMdiSubWindow* frame : mdi_->subWindowList())
        frames.append(frame);
    // The first refusal ends the sweep: the user has answered, and a window
    // closed with another one is not asked a second time.
    for (const QPointer<QMdiSubWindow>& frame : frames) {
        if (frame && !frame->close()) return false;
    }
    return true;
}

bool STANDARDSHELLWINDOW::focusNextPrevChild(bool next) {
    QMdiSubWindow* active = mdi_->activeSubWindow();
    if (active == nullptr || active->widget() == nullptr)
        return QMainWindow::focusNextPrevChild(next);
    if (!ui::focusFirstField(active->widget())) active->widget()->setFocus(Qt::TabFocusReason);
    return true;
}

void STANDARDSHELLWINDOW::closeEvent(QCloseEvent* event) {
    if (!closeChildrenForExit()) {
        event->ignore();
        return;
    }
    help_->close();
    QMainWindow::closeEvent(event);
    emit exited();
}

void STANDARDSHELLWINDOW::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void STANDARDSHELLWINDOW::dropEvent(QDropEvent* event) {
    QStringList fileNames;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) fileNames.append(url.toLocalFile());
    }
    event->acceptProposedAction();
    DROP(fileNames);
}

void STANDARDSHELLWINDOW::DROP(const QStringList& fileNames) {
    for (const QString& fileName : fileNames) {
        if (QFileInfo(fileName).isFile()) DOOPENFILE(fileName);
    }
}

QWidget* STANDARDSHELLWINDOW::DOOPENFILE(const QString& fileName, bool readOnly) {
    if (!namesTable(fileName)) {
        fileOpenError(
            this, QStringLiteral("Cannot open ") + fileName + QStringLiteral(" - Not a DBF file"));
        return nullptr;
    }
    STDDATAWINDOW* browser = nullptr;
    try {
        browser = new STDDATAWINDOW(nullptr, fileName, readOnly);
    } catch (const std::exception& error) {
        fileOpenError(this, openFailureText(fileName, error));
        return nullptr;
    }
    adopt(browser);
    browser->VIEWFORM();
    showChild(browser);
    return browser;
}

}  // namespace vitaplena
