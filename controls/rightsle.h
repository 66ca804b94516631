#pragma once

#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <memory>

#include "controls/edithost.h"
#include "controls/rightslelogic.h"

namespace vitaplena {

class SLEBUTTON;

// An entry of an edit's context menu: its caption, the command it sends the
// edit, and the description the status bar shows for it.
struct ContextCommand {
    QString caption;
    int command = 0;
    QString description;
};

// The formatted edit of every numeric, time and date field. The widget only
// translates Qt's key, mouse, focus and clipboard events into the edit
// logic's messages and shows the text and caret the logic leaves.
class RIGHTSLE : public QLineEdit, public EditHost {
    Q_OBJECT
    // What a window's binder reads and writes: a QDate (null while blank) for
    // a date format, the text for a time or text format, else the number.
    Q_PROPERTY(QVariant fieldValue READ fieldValue WRITE setFieldValue USER true)
  public:
    RIGHTSLE(NumberSettings& settings, QWidget* parent = nullptr);
    ~RIGHTSLE() override;

    RightSleLogic& logic() { return *logic_; }
    void setFieldSpec(std::unique_ptr<FIELDSPEC> spec);
    void setPicture(const QString& picture);
    double number() const { return logic_->number(); }
    void setNumber(double value);
    xbase::Date date() const { return logic_->date(); }
    void setDate(xbase::Date value);
    // TEXTVALUE written by the program: the value follows from the text.
    void setTextValue(const QString& text);
    QVariant fieldValue() const;
    void setFieldValue(const QVariant& value);

    // The pop-up button, when the edit has one.
    SLEBUTTON* PB() const;
    // Places the edit and its button by a layout rectangle (see attachButton).
    void setLayoutGeometry(const QRect& rect);
    // READONLY: the edit, and its button with it.
    void READONLY(bool flag);
    // The edit and its button editable and enabled.
    void ENABLE();
    // The edit and its button read-only and disabled.
    void DISABLE();
    void setVisible(bool visible) override;
    // Runs a message as the button or a paste posts it.
    void dispatchPosted(const EditEvent& event);
    // What the field holds counts as entered, as when the focus leaves it,
    // while the focus stays: decimals typed into a whole field show rounded,
    // and valueEntered tells the page. For a save that the keyboard starts
    // from the field.
    void enterValue();
    // True while the edit's calendar or calculator is open: the focus is
    // away in it, and the field is still being edited.
    bool popupOpen() const { return popupOpen_; }

  signals:
    // The text changed through the user or the logic.
    void editChange();
    // The edit gained (true) or lost the focus.
    void focusChange(bool gained);
    // A value came into the field without the focus leaving it: handed back
    // by the calendar or the calculator, or taken by enterValue. What
    // follows from it is worked out as when the user leaves the field.
    void valueEntered();
    // A key was refused.
    void beeped();
    // The pop-up operation of an edit other than a date or calculator edit.
    void popupRequested();

  protected:
    using LogicFactory = std::function<std::unique_ptr<RightSleLogic>(NumberSettings&, EditHost&)>;
    RIGHTSLE(NumberSettings& settings, QWidget* parent, const LogicFactory& makeLogic);
    // A button whose left edge lies left pixels left of the edit's right
    // edge, width wide and one pixel taller than the edit; the edit narrows by shrink.
    void attachButton(SLEBUTTON* button, int left, int width, int shrink);
    // Context-menu entries; none gives the standard menu.
    virtual QList<ContextCommand> contextCommands() const { return {}; }

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

    // EditHost
    void beep() override;
    void warn(const QString& message) override;
    std::optional<QString> clipboardText() override;
    void setClipboardText(const QString& text) override;
    void frameworkClipboard(QChar command) override;
    bool moveFocus(bool next) override;
    void takeFocus() override;
    void post(const EditEvent& event) override;
    std::optional<xbase::Date> pickDate(xbase::Date start, int firstDayOfWeek) override;
    QString runCalculator(const QString& initial) override;
    void valueHandedBack() override;
    void runCustomPopup() override;
    int localeFirstDayOfWeek() override;

    // Copies the widget's text and selection into the logic, and back.
    void takeFromWidget();
    // The logic's text and value follow the widget's text.
    void takeTextFromWidget();
    void showLogic();
    // Moves a pop-up window beside the edit.
    void SETORIGIN(QWidget* popup);

  private:
    void runKey(QKeyEvent* event);
    // The logic's handling of a focus gain (placing the caret) or loss, on
    // what the widget shows, shown back.
    void logicFocusChange(bool gained);
    void SHOWPB();

    NumberSettings& settings_;
    std::unique_ptr<RightSleLogic> logic_;
    // The button is the edit's sibling; it dies with the edit.
    QPointer<SLEBUTTON> button_;
    int buttonLeft_ = 0, buttonWidth_ = 0, buttonShrink_ = 0;
    bool placeOnPress_ = false;  // the focus came with a click not yet handled
    bool enterPressed_ = false;  // Enter went down here and is not yet released
    bool popupOpen_ = false;
};

}  // namespace vitaplena
