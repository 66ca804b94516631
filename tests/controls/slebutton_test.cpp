/*
 * Widget tests for edits that carry a button at their right end (SLEBUTTON). They cover how a
 * click on the button reaches the edit, how a double-click is split between the edit and the
 * framework, and how a read-only file edit takes its file from a dialog. They also check the
 * layout of the edit and its button, the button's lifetime, and how the button mirrors the edit's
 * enabled, read-only and visible states. The last tests cover the latching two-state bitmap button
 * and the drawn button faces.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "controls/buttonfaces.h"
#include "controls/calcsle.h"
#include "controls/datesle.h"
#include "controls/fileedits.h"
#include "controls/slebutton.h"

namespace vitaplena {
namespace {

// The click only sets LSENDFROMBUTTON. The search request, carrying the edit's text, arrives once
// the event loop runs, so no search fires during the mouse handling itself.
TEST(SleButton, AClickStartsTheEditsPopUpOnceAfterTheClick) {
    NumberSettings settings;
    QWidget window;
    auto* edit = new SEARCHSLE(settings, &window);
    edit->setLayoutGeometry(QRect(10, 10, 100, 20));
    edit->setText(QStringLiteral("manzana"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy searches(edit, &SEARCHSLE::searchRequested);
    QTest::mouseClick(edit->PB(), Qt::LeftButton);
    EXPECT_EQ(searches.count(), 0);
    EXPECT_TRUE(edit->logic().LSENDFROMBUTTON);
    QCoreApplication::processEvents();
    ASSERT_EQ(searches.count(), 1);
    EXPECT_EQ(searches.front().front().toString(), QStringLiteral("manzana"));
    // Of the 100-pixel layout width, 70 stays with the edit and the rest goes to the button.
    EXPECT_EQ(edit->geometry().width(), 70);
}

// With no search handler, the double-click is not taken by the edit, so the framework line edit
// keeps its text and selects a word as usual.
TEST(SleButton, ASearchEditWhoseOwnerHasNoSearchLeavesTheDoubleClickToTheEdit) {
    NumberSettings settings;
    QWidget window;
    auto* edit = new SEARCHSLE(settings, &window);
    edit->setText(QStringLiteral("manzana verde"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_EQ(edit->text(), QStringLiteral("manzana verde"));
    EXPECT_TRUE(edit->hasSelectedText());  // the framework edit selected a word
}

// Answers the next file dialog with a file, once it is open.
void chooseInFileDialog(const QString& path) {
    // A parentless timer polls every 10 ms until a QFileDialog is the active modal widget. It then
    // picks the file, accepts through the meta-object system and schedules its own deletion. If no
    // dialog is found it keeps polling.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
        poll->deleteLater();
    });
    poll->start(10);
}

TEST(FileSle, ADoubleClickOnAReadOnlyEditOpensTheDialogAndTakesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dieta.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    NumberSettings settings;
    QWidget window;
    auto* edit = new FILESLE(settings, &window);
    edit->READONLY(true);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The answer is armed before the double-click. The text is checked right after mouseDClick, so
    // the dialog must already be accepted by the time that call returns.
    chooseInFileDialog(path);
    QTest::mouseDClick(edit, Qt::LeftButton);
    EXPECT_EQ(edit->text(), path);
    // After the dialog closes, focus is expected back on the edit.
    EXPECT_EQ(window.focusWidget(), edit);
}

TEST(SleButton, AReleaseWithoutAPressPostsNothing) {
    NumberSettings settings;
    QWidget window;
    auto* edit = new SEARCHSLE(settings, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy searches(edit, &SEARCHSLE::searchRequested);
    // A release with no matching press on the button must not count as a click.
    QTest::mouseRelease(edit->PB(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(searches.count(), 0);
}

TEST(ButtonEdits, TheButtonSitsAtTheRightEndAndTheEditNarrows) {
    const struct {
        const char* name;
        // The factory returns the common RIGHTSLE base, so one loop can check every kind of button
        // edit.
        std::function<RIGHTSLE*(NumberSettings&, QWidget*)> make;
        // Each case gives the expected edit and button rectangles for a 100×20 layout slot at (10,
        // 10). The button is 21 high, one pixel taller than the edit, and each kind has its own
        // button width.
        QRect edit, button;
    } cases[] = {
        {"PBCALCSLE", [](NumberSettings& s, QWidget* w) { return new PBCALCSLE(s, w); },
         QRect(10, 10, 70, 20), QRect(82, 10, 30, 21)},
        {"PBINLINECALCSLE", [](NumberSettings& s, QWidget* w) { return new PBINLINECALCSLE(s, w); },
         QRect(10, 10, 70, 20), QRect(82, 10, 30, 21)},
        {"SEARCHSLE", [](NumberSettings& s, QWidget* w) { return new SEARCHSLE(s, w); },
         QRect(10, 10, 70, 20), QRect(82, 10, 30, 21)},
        {"PBFILESLE", [](NumberSettings& s, QWidget* w) { return new PBFILESLE(s, w); },
         QRect(10, 10, 79, 20), QRect(88, 10, 22, 21)},
        {"PBFOLDERSLE", [](NumberSettings& s, QWidget* w) { return new PBFOLDERSLE(s, w); },
         QRect(10, 10, 79, 20), QRect(88, 10, 22, 21)},
        {"DATESLE", [](NumberSettings& s, QWidget* w) { return new DATESLE(s, w); },
         QRect(10, 10, 75, 20), QRect(84, 10, 26, 21)},
    };
    for (const auto& c : cases) {
        NumberSettings settings;
        QWidget window;
        RIGHTSLE* edit = c.make(settings, &window);
        edit->setLayoutGeometry(QRect(10, 10, 100, 20));
        EXPECT_EQ(edit->geometry(), c.edit) << c.name;
        ASSERT_NE(edit->PB(), nullptr) << c.name;
        EXPECT_EQ(edit->PB()->geometry(), c.button) << c.name;
    }
}

TEST(ButtonEdits, TheButtonDiesWithItsEdit) {
    NumberSettings settings;
    QWidget window;
    auto* edit = new DATESLE(settings, &window);
    // QPointer turns null when the button object is destroyed, which shows that deleting the edit
    // also deletes its button.
    const QPointer<SLEBUTTON> button = edit->PB();
    ASSERT_FALSE(button.isNull());
    delete edit;
    EXPECT_TRUE(button.isNull());
    new DATESLE(settings, &window);  // and the window may take both down
}

TEST(ButtonEdits, TheButtonFollowsTheEditsStates) {
    // Each Op is a short sequence of calls on the edit or its window. The case table lists the
    // edit and button states expected once that sequence has run.
    enum Op { ReadOnly, Editable, Disable, Enable, Hide, Show, ReadOnlyHiddenShown, WindowOffOn };
    const struct {
        Op op;
        bool editEnabled, editReadOnly, buttonEnabled, buttonVisible;
    } cases[] = {
        {ReadOnly, true, true, false, true},
        {Editable, true, false, true, true},
        {Disable, false, true, false, true},
        {Enable, true, false, true, true},
        {Hide, true, false, true, false},
        {Show, true, false, true, true},
        {ReadOnlyHiddenShown, false, true, false, true},
        {WindowOffOn, true, false, true, true},
    };
    for (const auto& c : cases) {
        NumberSettings settings;
        QWidget window;
        auto* edit = new DATESLE(settings, &window);
        window.show();
        switch (c.op) {
            case ReadOnly:
                edit->READONLY(true);
                break;
            case Editable:
                edit->READONLY(true);
                edit->READONLY(false);
                break;
            // DISABLE is expected to leave the edit read-only as well as disabled, per its row in
            // the table.
            case Disable:
                edit->DISABLE();
                break;
            case Enable:
                edit->DISABLE();
                edit->ENABLE();
                break;
            case Hide:
                edit->hide();
                break;
            case Show:
                edit->hide();
                edit->show();
                break;
            // Hiding and showing a read-only edit is expected to leave it disabled too, with its
            // button disabled but visible.
            case ReadOnlyHiddenShown:
                edit->READONLY(true);
                edit->hide();
                edit->show();
                break;
            // Disabling the window and hiding and showing the edit while it is disabled must still
            // leave everything enabled once the window is enabled again.
            case WindowOffOn:
                window.setEnabled(false);
                edit->hide();
                edit->show();
                window.setEnabled(true);
                break;
        }
        EXPECT_EQ(edit->isEnabled(), c.editEnabled) << c.op;
        EXPECT_EQ(edit->isReadOnly(), c.editReadOnly) << c.op;
        // The logic object's readOnly flag must agree with the widget's own read-only state.
        EXPECT_EQ(edit->logic().readOnly, c.editReadOnly) << c.op;
        EXPECT_EQ(edit->PB()->isEnabled(), c.buttonEnabled) << c.op;
        EXPECT_EQ(edit->PB()->isVisible(), c.buttonVisible) << c.op;
    }
}

TEST(WmBitmapButton, TwoStateButtonLatchesDownAndReleasesOnTheSecondClick) {
    WMBITMAPBUTTON button;
    button.setFaces(buttonFace(ButtonFace::Folder, QSize(22, 21), false),
                    buttonFace(ButtonFace::Folder, QSize(22, 21), true));
    button.resize(22, 21);
    // In two-state mode the first full click latches LDOWN. The next press keeps it down, and only
    // the release after that press clears it.
    button.LTWOSTATE = true;
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.LDOWN);
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_TRUE(button.LDOWN);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_FALSE(button.LDOWN);
}

TEST(ButtonFaces, PressedFaceDiffersFromReleasedFace) {
    for (ButtonFace face : {ButtonFace::Calculator, ButtonFace::Calendar, ButtonFace::Folder,
                            ButtonFace::File, ButtonFace::Magnifier}) {
        // Every face is drawn at the requested size, and its pressed image must differ from its
        // released one so the press can be seen.
        const QImage up = buttonFace(face, QSize(26, 21), false).toImage();
        const QImage down = buttonFace(face, QSize(26, 21), true).toImage();
        EXPECT_EQ(up.size(), QSize(26, 21));
        EXPECT_NE(up, down);
    }
}

}  // namespace
}  // namespace vitaplena
