#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controls/buttonfaces.h"
#include "controls/fileedits.h"
#include "controls/slebutton.h"

namespace vitaplena {
namespace {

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
    EXPECT_EQ(edit->geometry().width(), 70);
}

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

TEST(SleButton, AReleaseWithoutAPressPostsNothing) {
    NumberSettings settings;
    QWidget window;
    auto* edit = new SEARCHSLE(settings, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy searches(edit, &SEARCHSLE::searchRequested);
    QTest::mouseRelease(edit->PB(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(searches.count(), 0);
}

TEST(WmBitmapButton, TwoStateButtonLatchesDownAndReleasesOnTheSecondClick) {
    WMBITMAPBUTTON button;
    button.setFaces(buttonFace(ButtonFace::Folder, QSize(22, 21), false),
                    buttonFace(ButtonFace::Folder, QSize(22, 21), true));
    button.resize(22, 21);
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
        const QImage up = buttonFace(face, QSize(26, 21), false).toImage();
        const QImage down = buttonFace(face, QSize(26, 21), true).toImage();
        EXPECT_EQ(up.size(), QSize(26, 21));
        EXPECT_NE(up, down);
    }
}

}  // namespace
}  // namespace vitaplena
