#include "controls/rightsle.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <utility>

#include "controls/alt_chords.h"
#include "controls/dlgqdcalendar.h"
#include "controls/popupcalc.h"
#include "controls/setorigin.h"
#include "controls/slebutton.h"
#include "platform/ui/date_text.h"
#include "platform/ui/message_box.h"

namespace vitaplena {

namespace {

// The key codes the edit logic is written in, for the keys it looks at.
int virtualKey(const QKeyEvent* e) {
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
        case Qt::Key_Backspace:
            return vk::Back;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vk::Return;
        case Qt::Key_PageUp:
            return vk::PageUp;
        case Qt::Key_PageDown:
            return vk::PageDown;
        case Qt::Key_End:
            return vk::End;
        case Qt::Key_Home:
            return vk::Home;
        case Qt::Key_Left:
            return vk::Left;
        case Qt::Key_Up:
            return vk::Up;
        case Qt::Key_Right:
            return vk::Right;
        case Qt::Key_Down:
            return vk::Down;
        case Qt::Key_Delete:
            return vk::Delete;
        case Qt::Key_Plus:
            return keypad ? vk::Add : 0;
        case Qt::Key_Minus:
            return keypad ? vk::Subtract : 0;
        default:
            break;
    }
    if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return e->key();
    return 0;
}

bool isCaretMove(int key) {
    return key == vk::Left || key == vk::Right || key == vk::Home || key == vk::End;
}

}  // namespace

RIGHTSLE::RIGHTSLE(NumberSettings& settings, QWidget* parent)
    : RIGHTSLE(settings, parent, [](NumberSettings& s, EditHost& h) {
          return std::make_unique<RightSleLogic>(s, h);
      }) {}

RIGHTSLE::RIGHTSLE(NumberSettings& settings, QWidget* parent, const LogicFactory& makeLogic)
    : QLineEdit(parent), settings_(settings), logic_(makeLogic(settings, *this)) {
    // Every change of the text, typed, pasted or written by the logic. The
    // line edit tells of a key typed before the logic has read it: the
    // value follows the text first, so whoever hears of the change reads
    // the value shown.
    connect(this, &QLineEdit::textChanged, this, [this] {
        takeTextFromWidget();
        emit editChange();
    });
}

RIGHTSLE::~RIGHTSLE() {
    delete button_.data();
}

void RIGHTSLE::setFieldSpec(std::unique_ptr<FIELDSPEC> spec) {
    logic_->setFieldSpec(std::move(spec));
    setInputMask(logic_->isDate() ? QStringLiteral("99/99/9999") : QString());
    setAlignment(logic_->isNumeric() ? Qt::AlignRight : Qt::AlignLeft);
    showLogic();
}

void RIGHTSLE::setPicture(const QString& picture) {
    logic_->setPicture(picture);
    showLogic();
}

void RIGHTSLE::setNumber(double value) {
    logic_->setNumber(value);
    showLogic();
}

void RIGHTSLE::setDate(xbase::Date value) {
    logic_->setDate(value);
    showLogic();
}

void RIGHTSLE::setTextValue(const QString& text) {
    logic_->setTextValue(text);
    logic_->VALUECHANGED = true;
    logic_->MODIFIED = true;
    showLogic();
}

QVariant RIGHTSLE::fieldValue() const {
    if (logic_->isDate()) return ui::toQDate(date());
    const FIELDSPEC* spec = logic_->fieldSpec();
    if (spec != nullptr && spec->type() == u'C') return logic_->text();
    return number();
}

void RIGHTSLE::setFieldValue(const QVariant& value) {
    const FIELDSPEC* spec = logic_->fieldSpec();
    if (logic_->isDate())
        setDate(ui::fromQDate(value.toDate()));
    else if (spec != nullptr && spec->type() == u'C')
        setTextValue(value.toString());
    else
        setNumber(value.toDouble());
}

void RIGHTSLE::takeTextFromWidget() {
    if (displayText() == logic_->text()) return;
    logic_->setTextValue(displayText());
    logic_->VALUECHANGED = true;
    logic_->MODIFIED = true;
}

void RIGHTSLE::takeFromWidget() {
    takeTextFromWidget();
    if (hasSelectedText())
        logic_->setSelection(selectionStart(), selectionStart() + int(selectedText().size()));
    else
        logic_->setSelection(cursorPosition(), cursorPosition());
}

void RIGHTSLE::showLogic() {
    if (displayText() != logic_->text()) setText(logic_->text());
    const int s = logic_->selectionStart(), f = logic_->selectionEnd();
    if (s == f)
        setCursorPosition(s);
    else
        setSelection(s, f - s);
}

void RIGHTSLE::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Insert) {
        logic_->insertToggle = !logic_->insertToggle;
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();  // Enter acts when it is released
        enterPressed_ = true;
        return;
    }
    takeFromWidget();
    runKey(event);
    showLogic();
}

void RIGHTSLE::runKey(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const QString text = event->text();
    // Whether a key types is the application's one rule, which an Alt chord
    // does not; Ctrl's keys are the edit's own commands.
    const bool printable = typesText(*event) && !ctrl;
    bool frameworkDone = false;
    const auto framework = [&] {
        if (frameworkDone) return;
        frameworkDone = true;
        showLogic();  // the caret the logic left, e.g. past a leading literal
        QLineEdit::keyPressEvent(event);
        takeFromWidget();
    };
    if (const int key = virtualKey(event)) {
        EditEvent down = EditEvent::keyDown(key, shift, ctrl);
        down.alt = event->modifiers() & Qt::AltModifier;
        const bool consumed = logic_->DISPATCH(down);
        if (!consumed && !printable) {
            if (logic_->isNumeric() && isCaretMove(key) && !shift)
                logic_->frameworkDefault(down);
            else
                framework();
        }
        if (key == vk::Back && consumed) logic_->DISPATCH(EditEvent::character(QChar(8)));
    } else if (!printable) {
        framework();
    }
    if (printable && !logic_->DISPATCH(EditEvent::character(text[0]))) framework();
}

void RIGHTSLE::keyReleaseEvent(QKeyEvent* event) {
    const int key = virtualKey(event);
    // The Enter that answered a box, or closed the calculator or the
    // calendar, was pressed there: its release here is not the user's Enter.
    const bool ownEnter = key == vk::Return && std::exchange(enterPressed_, false);
    if (!ownEnter && key != vk::Delete) {
        QLineEdit::keyReleaseEvent(event);
        return;
    }
    takeFromWidget();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (!logic_->DISPATCH(EditEvent::keyUp(key, false, ctrl))) QLineEdit::keyReleaseEvent(event);
    showLogic();
}

void RIGHTSLE::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) logic_->DISPATCH(EditEvent::rightButtonDown());
    QLineEdit::mousePressEvent(event);
    takeFromWidget();
    if (!placeOnPress_) return;
    placeOnPress_ = false;
    logicFocusChange(true);
}

void RIGHTSLE::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    takeFromWidget();
    if (event->button() == Qt::LeftButton) logic_->DISPATCH(EditEvent::leftButtonUp());
}

void RIGHTSLE::mouseDoubleClickEvent(QMouseEvent* event) {
    takeFromWidget();
    if (logic_->DISPATCH(EditEvent::doubleClick())) {
        showLogic();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
    takeFromWidget();
}

void RIGHTSLE::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A click that brings the focus then places the caret itself; the
    // focus placement comes after it (mousePressEvent), as after any other
    // focus handling.
    placeOnPress_ = event->reason() == Qt::MouseFocusReason;
    if (!placeOnPress_) logicFocusChange(true);
    emit focusChange(true);
}

void RIGHTSLE::logicFocusChange(bool gained) {
    takeFromWidget();
    logic_->FOCUSCHANGE(gained);
    showLogic();
}

void RIGHTSLE::enterValue() {
    logicFocusChange(false);
    emit valueEntered();
}

void RIGHTSLE::focusOutEvent(QFocusEvent* event) {
    placeOnPress_ = false;
    enterPressed_ = false;
    logicFocusChange(false);
    QLineEdit::focusOutEvent(event);
    // The line edit drops its selection on leaving; the engine must too, or the
    // next value shown (another patient's, a new consultation's) would come up
    // highlighted in a field that does not have the focus. The caret goes where
    // the focus placement starts from.
    if (!hasSelectedText()) {
        setCursorPosition(0);
        logic_->setSelection(0, 0);
    }
    emit focusChange(false);
}

void RIGHTSLE::contextMenuEvent(QContextMenuEvent* event) {
    const auto commands = contextCommands();
    if (commands.isEmpty()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    for (const ContextCommand& entry : commands) {
        QAction* action = menu.addAction(entry.caption);
        action->setStatusTip(entry.description);
        const int command = entry.command;
        connect(action, &QAction::triggered, this,
                [this, command] { dispatchPosted(EditEvent::command(command)); });
    }
    menu.exec(event->globalPos());
}

void RIGHTSLE::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && button_)
        button_->setEnabled(isEnabled() && !isReadOnly());
}

void RIGHTSLE::dispatchPosted(const EditEvent& event) {
    takeFromWidget();
    if (!logic_->DISPATCH(event)) logic_->frameworkDefault(event);
    showLogic();
}

void RIGHTSLE::READONLY(bool flag) {
    setReadOnly(flag);
    logic_->readOnly = flag;
    if (button_) button_->setEnabled(!flag && isEnabled());
}

SLEBUTTON* RIGHTSLE::PB() const {
    return button_.data();
}

void RIGHTSLE::ENABLE() {
    READONLY(false);
    setEnabled(true);
}

void RIGHTSLE::DISABLE() {
    READONLY(true);
    setEnabled(false);
}

void RIGHTSLE::setVisible(bool visible) {
    if (!visible && button_) button_->hide();
    QLineEdit::setVisible(visible);
    if (visible) SHOWPB();
}

void RIGHTSLE::SHOWPB() {
    if (!button_) return;
    if (isVisible()) button_->show();
    // A read-only edit with a button is shown disabled, button and all.
    // Only the edit's own state counts, not a disabled window around it.
    if (isReadOnly() || !isEnabledTo(parentWidget())) DISABLE();
}

void RIGHTSLE::attachButton(SLEBUTTON* button, int left, int width, int shrink) {
    button_ = button;
    logic_->hasButton = true;
    buttonLeft_ = left;
    buttonWidth_ = width;
    buttonShrink_ = shrink;
    setLayoutGeometry(geometry());
    SHOWPB();
}

void RIGHTSLE::setLayoutGeometry(const QRect& rect) {
    if (!button_) {
        setGeometry(rect);
        return;
    }
    const int right = rect.x() + rect.width();
    button_->setGeometry(right - buttonLeft_, rect.y(), buttonWidth_, rect.height() + 1);
    setGeometry(rect.x(), rect.y(), rect.width() - buttonShrink_, rect.height());
}

void RIGHTSLE::SETORIGIN(QWidget* popup) {
    popup->adjustSize();
    const QRect edit(mapToGlobal(QPoint(0, 0)), size());
    const QRect desktop = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    popup->move(vitaplena::SETORIGIN(edit, desktop, popup->frameGeometry().size()).topLeft());
}

void RIGHTSLE::beep() {
    QApplication::beep();
    emit beeped();
}

// The box takes the focus, and the edit leaving it reads the widget's text:
// the widget shows the logic's first. A window going away is past telling:
// the field has kept its value.
void RIGHTSLE::warn(const QString& message) {
    showLogic();
    if (!window()->isVisible()) return;
    ui::messageBox(this, message, ui::kProgramCaption, QMessageBox::Warning);
}

std::optional<QString> RIGHTSLE::clipboardText() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText()) return std::nullopt;
    return mime->text();
}

void RIGHTSLE::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void RIGHTSLE::frameworkClipboard(QChar command) {
    switch (command.unicode()) {
        case u'X':
            cut();
            break;
        case u'C':
            copy();
            break;
        case u'V':
            paste();
            break;
        case u'Z':
            undo();
            break;
        default:
            break;
    }
    takeFromWidget();
}

bool RIGHTSLE::moveFocus(bool next) {
    return focusNextPrevChild(next);
}

// A dialog of the field (calculator, calendar, a refusal) that closes gives
// the keyboard back to no window where no window manager returns it to the
// dialog's owner; the keys that follow, Alt+G among them, would go nowhere.
void RIGHTSLE::takeFocus() {
    window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void RIGHTSLE::post(const EditEvent& event) {
    QMetaObject::invokeMethod(
        this, [this, event] { dispatchPosted(event); }, Qt::QueuedConnection);
}

std::optional<xbase::Date> RIGHTSLE::pickDate(xbase::Date start, int firstDayOfWeek) {
    DLGQDCALENDAR dialog(window(), start, firstDayOfWeek);
    SETORIGIN(&dialog);
    popupOpen_ = true;
    dialog.exec();
    popupOpen_ = false;
    if (dialog.DSELECTED.empty()) return std::nullopt;
    return dialog.DSELECTED;
}

QString RIGHTSLE::runCalculator(const QString& initial) {
    POPUPCALC dialog(settings_, initial, window());
    SETORIGIN(&dialog);
    popupOpen_ = true;
    dialog.exec();
    popupOpen_ = false;
    return dialog.SEXPORT();
}

// The page reads the field's value through the widget: it shows the
// logic's first.
void RIGHTSLE::valueHandedBack() {
    showLogic();
    emit valueEntered();
}

void RIGHTSLE::runCustomPopup() {
    emit popupRequested();
}

int RIGHTSLE::localeFirstDayOfWeek() {
    switch (QLocale().firstDayOfWeek()) {
        case Qt::Monday:
            return 2;
        case Qt::Sunday:
            return 1;
        default:
            return 99;
    }
}

}  // namespace vitaplena
