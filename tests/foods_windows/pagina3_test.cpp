/*
 * Tests PAGINA3's switch between a list view and a form view through PRUEBA3, whose controls are
 * plain labels. FORMA hides the controls whose names are list names (compared in any letter case)
 * and shows the rest; TABLA does the reverse; LFORMA tells which view is up. PRUEBA3's save and
 * discard overrides only count their calls, and save's result is set by the test. This lets
 * PBGUARDAR and PBCANCELAR be checked: terminating in the form saves and returns to the list, a
 * refused save asks whether to leave, and terminating in the list closes the window.
 */
#include "foods/windows/pagina3.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "tests/foods_windows/box_answers.h"
#include "tests/support/leave_answers.h"

namespace vitaplena {
namespace {

// A list/form window of a few controls, one of them listed twice, whose own
// form view counts its runs.
class PRUEBA3 : public PAGINA3 {
    Q_OBJECT
  public:
    // Six named labels and one unnamed label. The first label is appended again, so the list has
    // eight entries with one control in it twice.
    explicit PRUEBA3(const QString& caption = {}) : PAGINA3(nullptr, caption) {
        for (const char* name : {"Nuevo", "selecciona", "BRTABLA", "PBNUEVO", "CMENU", "TXTMENU"}) {
            auto* control = new QLabel(this);
            control->setObjectName(QString::fromLatin1(name));
            controls.push_back(control);
        }
        unnamed = new QLabel(this);
        controls.push_back(unnamed);
        controls.push_back(controls.front());
    }

    // The base sees no controls until this hands the list over; the test without fill() relies on
    // that.
    void fill() { AMISCONTROLES() = controls; }

    // The names of the controls shown, in list order.
    QStringList shown() const {
        QStringList names;
        // A control listed twice is also named twice here, in list order.
        for (const QWidget* control : ACONTROLES())
            if (!control->isHidden()) names << control->objectName();
        return names;
    }

    std::vector<QWidget*> controls;
    QLabel* unnamed = nullptr;
    int formas = 0;
    int saves = 0;
    int discards = 0;
    bool saveSucceeds = true;

  public slots:
    // Counts the call, then runs the base FORMA so the view still switches; the NUEVO test checks
    // that NUEVO reaches this override.
    void FORMA() override {
        ++formas;
        PAGINA3::FORMA();
    }

  protected:
    // Returning saveSucceeds as false makes the base treat the save as refused.
    bool save() override {
        ++saves;
        return saveSucceeds;
    }
    void discardEdits() override { ++discards; }
};

TEST(Pagina3, TheFormShowsEveryControlButTheListOnesNamedInAnyLetterCase) {
    PRUEBA3 page;
    page.fill();
    page.FORMA();
    EXPECT_TRUE(page.LFORMA());
    // The trailing empty name is the unnamed label, which FORMA also shows.
    EXPECT_EQ(page.shown(), QStringList({"PBNUEVO", "CMENU", "TXTMENU", ""}));
    page.TABLA();
    EXPECT_FALSE(page.LFORMA());
    // The control listed twice is switched twice, alike.
    EXPECT_EQ(page.shown(), QStringList({"Nuevo", "selecciona", "BRTABLA", "Nuevo"}));
}

TEST(Pagina3, ListingTwiceChangesNothingAndTheWindowKeepsItsVisibility) {
    PRUEBA3 page;
    page.fill();
    page.TABLA();
    const QStringList once = page.shown();
    page.TABLA();
    EXPECT_EQ(page.shown(), once);
    EXPECT_FALSE(page.LFORMA());
    page.FORMA();
    // Switching views does not show a window that was never shown.
    EXPECT_TRUE(page.isHidden());  // a window never shown is not shown by a switch
    page.show();
    page.FORMA();
    EXPECT_TRUE(page.isVisible());
}

TEST(Pagina3, WithNoControlsTheViewsOnlyTurnTheFlag) {
    PRUEBA3 page;
    page.show();
    page.FORMA();
    EXPECT_TRUE(page.LFORMA());
    EXPECT_TRUE(page.isVisible());
    page.TABLA();
    EXPECT_FALSE(page.LFORMA());
    EXPECT_TRUE(page.ACONTROLES().empty());
    for (QWidget* control : page.controls)
        EXPECT_FALSE(control->isHidden()) << control->objectName().toStdString();
}

TEST(Pagina3, NewRunsTheFormOfThePagesOwnClassAndTheListIsThePageUntilNamed) {
    PRUEBA3 page;
    page.fill();
    page.NUEVO();
    EXPECT_EQ(page.formas, 1);
    EXPECT_TRUE(page.LFORMA());
    // With no list control assigned, BRTABLA gives back the page itself and OSERVER gives none.
    EXPECT_EQ(page.BRTABLA(), &page);
    EXPECT_EQ(page.OSERVER(), nullptr);
}

TEST(Pagina3, SaveButtonStoresThroughTheSubclassWhicheverViewShows) {
    PRUEBA3 page;
    page.fill();
    // A save from the list view and one from the form view are both counted.
    page.PBGUARDAR();
    page.FORMA();
    page.PBGUARDAR();
    EXPECT_EQ(page.saves, 2);
    EXPECT_TRUE(page.LFORMA());
}

TEST(Pagina3, TerminateInTheFormGoesBackToTheListUnderTheCaptionOnceSaved) {
    PRUEBA3 page(QStringLiteral("Menús"));
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Menús"));
    page.fill();
    page.show();
    page.FORMA();
    // The caption is changed so the test can see that leaving for the list restores the one given
    // at construction.
    page.setWindowTitle(QStringLiteral("Otro"));
    page.PBCANCELAR();
    EXPECT_EQ(page.saves, 1);
    EXPECT_EQ(page.discards, 0);
    EXPECT_FALSE(page.LFORMA());
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Menús"));
    EXPECT_TRUE(page.isVisible());
}

// A refused save is followed by the question whether to leave without
// saving: "Sí" gives the edits up and shows the list, "No" stays in the form.
TEST(Pagina3, TerminateWithARefusedSaveAsksWhetherToLeaveWithoutSaving) {
    for (const testing::LeaveAnswer& c : testing::kLeaveAnswers) {
        SCOPED_TRACE(c.what);
        PRUEBA3 page(QStringLiteral("Menús"));
        page.fill();
        page.show();
        page.FORMA();
        page.setWindowTitle(QStringLiteral("Otro"));
        page.saveSucceeds = false;
        // Answers the leave question with this case's button and records the text of every box
        // shown.
        testing::BoxAnswers boxes({c.answer});
        page.PBCANCELAR();
        EXPECT_EQ(
            boxes.texts(),
            QStringList(QStringLiteral(
                "Hay cambios sin guardar en la ventana «Menús». ¿Desea salir sin guardarlos?")));
        EXPECT_EQ(page.saves, 1);
        EXPECT_EQ(page.discards, c.leaves ? 1 : 0);
        EXPECT_EQ(page.LFORMA(), !c.leaves);
        EXPECT_EQ(page.windowTitle(), c.leaves ? QStringLiteral("Menús") : QStringLiteral("Otro"));
        EXPECT_TRUE(page.isVisible());
    }
}

TEST(Pagina3, TerminateInTheListClosesTheWindowWithoutSaving) {
    PRUEBA3 page;
    page.fill();
    page.show();
    page.TABLA();
    // In the list view, terminating neither saves nor discards and only hides the window.
    page.PBCANCELAR();
    EXPECT_EQ(page.saves, 0);
    EXPECT_EQ(page.discards, 0);
    EXPECT_FALSE(page.isVisible());
}

}  // namespace
}  // namespace vitaplena

#include "pagina3_test.moc"
