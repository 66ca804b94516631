/*
 * Builds a fixed-size calculator dialog whose widgets only mirror a PopupCalcLogic. Each button or
 * typed key calls the logic, then refresh() copies the logic's display text, caret and memory line
 * back into the widgets. CALCSINGLELINEEDIT hands calculator keys to typeKey(), which first loads
 * the line edit's text, caret and selection into the logic. save() asks the logic to finish and
 * export the number. done(), which every way of closing passes through, restores the setting the
 * logic switched off.
 */
#include "controls/popupcalc.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "controls/buttonfaces.h"
#include "platform/ui/dialog_units.h"

namespace vitaplena {

CALCSINGLELINEEDIT::CALCSINGLELINEEDIT(POPUPCALC* dialog) : QLineEdit(dialog), dialog_(dialog) {
    setAlignment(Qt::AlignRight);
}

// Enter and Backspace arrive as the codes 13 and 8 that PopupCalcLogic::typeKey() reads. Escape
// and keys without text keep QLineEdit's own handling.
void CALCSINGLELINEEDIT::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        dialog_->typeKey(QChar(13));
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        dialog_->typeKey(QChar(8));
        return;
    }
    if (event->key() == Qt::Key_Escape || event->text().isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Every other key goes to the logic as its first character and never edits the text directly;
    // refresh() writes the outcome back.
    dialog_->typeKey(event->text()[0]);
}

POPUPCALC::POPUPCALC(NumberSettings& settings, const QString& initial, QWidget* parent)
    : QDialog(parent), logic_(settings, initial) {
    setWindowTitle(QStringLiteral("Calculator"));
    setWindowIcon(QIcon(buttonFace(ButtonFace::Calculator, QSize(16, 16), false)));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(190, 220, 190));
    setPalette(pal);
    build();
    refresh();
}

void POPUPCALC::build() {
    // Layout is given in dialog units and converted with the font's base units, so the dialog
    // scales with its font.
    const ui::DialogBaseUnits units = ui::dialogBaseUnits(font());
    setFixedSize(ui::toPixels(QRect(0, 0, 104, 163), units).size());
    display_ = new CALCSINGLELINEEDIT(this);
    display_->setGeometry(ui::toPixels(QRect(5, 5, 95, 14), units));
    // textEdited fires only for the user's edits, not for the setText() in refresh(), so writing
    // the logic's display back does not loop.
    connect(display_, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic_.displayEdited(text, display_->cursorPosition());
        refresh();
    });
    memory_ = new QLabel(this);
    memory_->setAlignment(Qt::AlignRight);
    memory_->setGeometry(ui::toPixels(QRect(30, 23, 70, 9), units));

    // digits and pos are parallel: the i-th character sits at the i-th position, and 0 gets width
    // 35 to span two key columns.
    const QString digits = QStringLiteral("7894561230");
    const int pos[10][2] = {{5, 65},  {25, 65}, {45, 65},  {5, 85},   {25, 85},
                            {44, 85}, {5, 105}, {25, 105}, {45, 105}, {5, 125}};
    for (int i = 0; i < 10; ++i) {
        const int d = digits[i].unicode() - u'0';
        auto* b = new QPushButton(QString(digits[i]), this);
        b->setFlat(true);
        b->setGeometry(ui::toPixels(QRect(pos[i][0], pos[i][1], d == 0 ? 35 : 15, 15), units));
        connect(b, &QPushButton::clicked, this, [this, d] {
            logic_.digit(d);
            refresh();
        });
    }
    addButton(QStringLiteral("."), {45, 125, 15, 15}, &POPUPCALC::dot);
    addButton(QStringLiteral("+/-"), {45, 50, 15, 10}, &POPUPCALC::plusMinus);
    // Each key is the code DOOPERATION() takes: 'S' takes the square root and 'I' the reciprocal
    // of the shown number.
    const struct {
        const char* caption;
        QChar key;
        QRect du;
    } ops[] = {{"^", u'^', {5, 50, 15, 10}},   {"%", u'%', {25, 50, 15, 10}},
               {"Sq", u'S', {65, 50, 15, 10}}, {"1/x", u'I', {85, 50, 15, 10}},
               {"x", u'*', {65, 65, 15, 15}},  {"/", u'/', {65, 85, 15, 15}},
               {"-", u'-', {65, 105, 15, 15}}, {"+", u'+', {65, 125, 15, 15}},
               {"=", u'=', {85, 105, 15, 35}}};
    for (const auto& op : ops) {
        auto* b = new QPushButton(QString::fromLatin1(op.caption), this);
        b->setGeometry(ui::toPixels(op.du, units));
        const QChar key = op.key;
        connect(b, &QPushButton::clicked, this, [this, key] {
            logic_.DOOPERATION(key);
            refresh();
        });
    }
    addButton(QStringLiteral("MR"), {5, 35, 15, 10}, &POPUPCALC::memRecall);
    addButton(QStringLiteral("M+"), {25, 35, 15, 10}, &POPUPCALC::memPlus);
    addButton(QStringLiteral("M-"), {45, 35, 15, 10}, &POPUPCALC::memMinus);
    addButton(QStringLiteral("Mx"), {65, 35, 15, 10}, &POPUPCALC::memTimes);
    addButton(QStringLiteral("MC"), {85, 35, 15, 10}, &POPUPCALC::memClear);
    addButton(QStringLiteral("CE"), {85, 65, 15, 15}, &POPUPCALC::clearEntry);
    addButton(QStringLiteral("C"), {85, 85, 15, 15}, &POPUPCALC::clearAll);
    auto* save = new QPushButton(QStringLiteral("Salvar"), this);
    save->setGeometry(ui::toPixels(QRect(60, 144, 40, 15), units));
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &POPUPCALC::save);
    auto* quit = new QPushButton(QStringLiteral("Cancelar"), this);
    quit->setGeometry(ui::toPixels(QRect(5, 144, 40, 15), units));
    quit->setAutoDefault(false);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    QFont keyFont(QStringLiteral("Times New Roman"), 10, QFont::Bold);
    // This runs after every button exists. None may become the default button, so Enter in the
    // display never clicks one, and none takes focus, so the display keeps it.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        if (b != save && b != quit) b->setFont(keyFont);
    }
    display_->setFocus();
}

void POPUPCALC::addButton(const QString& caption, QRect du, void (POPUPCALC::*slot)()) {
    auto* b = new QPushButton(caption, this);
    b->setGeometry(ui::toPixels(du, ui::dialogBaseUnits(font())));
    connect(b, &QPushButton::clicked, this, [this, slot] {
        (this->*slot)();
        refresh();
    });
}

// Returns the first button with exactly this caption, or nullptr when none has it.
QPushButton* POPUPCALC::button(const QString& caption) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// displayEdited() clears the logic's selection, so the selection must be handed over after it.
void POPUPCALC::typeKey(QChar key) {
    logic_.displayEdited(display_->text(), display_->cursorPosition());
    if (display_->hasSelectedText())
        logic_.select(display_->selectionStart(), display_->selectionEnd());
    logic_.typeKey(key);
    refresh();
}

void POPUPCALC::refresh() {
    // setText() moves the cursor and drops the selection, so it runs only when the text differs;
    // the caret is set from the logic either way.
    if (display_->text() != logic_.display()) display_->setText(logic_.display());
    display_->setCursorPosition(logic_.caret());
    memory_->setText(logic_.memoryLine());
    display_->setFocus();
}

// A result that failed is not handed back: the dialog closes as cancelled.
void POPUPCALC::save() {
    if (logic_.SAVEEXITBUTTON())
        accept();
    else
        reject();
}

// accept() and reject() both end here, so the fixed setting is restored whether the user saves,
// cancels or closes the window.
void POPUPCALC::done(int result) {
    logic_.close();
    QDialog::done(result);
}

}  // namespace vitaplena
