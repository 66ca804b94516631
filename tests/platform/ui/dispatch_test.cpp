#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "platform/ui/dispatch.h"
#include "platform/ui/layout_builder.h"

namespace vitaplena::ui {
namespace {

class OwnerWindow : public QWidget {
    Q_OBJECT
  public:
    int closes = 0;
  public slots:
    void PBCERRAR() { ++closes; }
};

class PageWindow : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    int saves = 0;
    int nexts = 0;
  public slots:
    void GUARDAR() { ++saves; }
    void PBSIGUIENTE() { ++nexts; }
};

WindowLayout pageLayout() {
    const auto button = [](int id, const char* name) {
        return ControlSpec{id, QString::fromLatin1(name), ControlKind::PushButton,
                           QString::fromLatin1(name), QRect(4, 4 + 20 * (id - 100), 50, 14)};
    };
    return {QStringLiteral("Pagina"),
            QStringLiteral("Página"),
            QSize(120, 100),
            {},
            {},
            {button(100, "Guardar"), button(101, "PBSIGUIENTE"), button(102, "PBCERRAR")}};
}

struct ButtonDispatch : ::testing::Test {
    OwnerWindow owner;
    PageWindow* page = new PageWindow(&owner);
    void SetUp() override { buildLayout(page, pageLayout()); }
    void click(const char* name) {
        QTest::mouseClick(require<QPushButton>(page, QString::fromLatin1(name)), Qt::LeftButton);
    }
};

TEST_F(ButtonDispatch, ButtonRunsTheWindowMethodOfItsNameInUpperCaseOnce) {
    click("Guardar");
    click("PBSIGUIENTE");
    EXPECT_EQ(page->saves, 1);
    EXPECT_EQ(page->nexts, 1);
}

TEST_F(ButtonDispatch, ButtonWhoseWindowLacksTheMethodRunsTheOwners) {
    click("PBCERRAR");
    EXPECT_EQ(owner.closes, 1);
}

TEST_F(ButtonDispatch, ButtonThatNobodyAnswersDoesNothing) {
    auto* stray = new QPushButton(page);
    stray->setObjectName(QStringLiteral("PBNADA"));
    connectButton(stray);
    QTest::mouseClick(stray, Qt::LeftButton);
    EXPECT_EQ(page->saves + page->nexts + owner.closes, 0);
}

TEST_F(ButtonDispatch, ConnectingAButtonAgainDoesNotRunItsMethodTwice) {
    connectButton(require<QPushButton>(page, QStringLiteral("Guardar")));
    click("Guardar");
    EXPECT_EQ(page->saves, 1);
}

TEST_F(ButtonDispatch, LookupByNameFindsTheNearestOwnerAndIgnoresSignals) {
    EXPECT_EQ(methodOwner(page, QStringLiteral("GUARDAR")), page);
    EXPECT_EQ(methodOwner(page, QStringLiteral("PBCERRAR")), &owner);
    EXPECT_EQ(methodOwner(page, QStringLiteral("destroyed")), nullptr);
    EXPECT_EQ(methodOwner(page, QString()), nullptr);
    EXPECT_TRUE(dispatchByName(page, QStringLiteral("PBCERRAR")));
    EXPECT_FALSE(dispatchByName(page, QStringLiteral("PBNADA")));
    EXPECT_EQ(owner.closes, 1);
}

}  // namespace
}  // namespace vitaplena::ui

#include "dispatch_test.moc"
