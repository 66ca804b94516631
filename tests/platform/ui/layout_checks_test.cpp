#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

#include "platform/ui/layout_builder.h"

namespace vitaplena::ui {
namespace {

class SaveWindow : public QWidget {
    Q_OBJECT
  public slots:
    void GUARDAR() {}
};

ControlSpec button(int id, const char* name) {
    return {id, QString::fromLatin1(name), ControlKind::PushButton, QString::fromLatin1(name),
            QRect(4, 4, 50, 14)};
}

ControlSpec text(int id, const char* name) {
    return {id, QString::fromLatin1(name), ControlKind::FixedText, {}, QRect(4, 24, 50, 8)};
}

WindowLayout layoutOf(std::vector<ControlSpec> controls) {
    return {QStringLiteral("Prueba"), QStringLiteral("Prueba"), QSize(100, 60), {}, {},
            std::move(controls)};
}

// The error names the window and the control, so the faulty layout is found at once.
void expectRefused(const WindowLayout& layout, const char* control) {
    SaveWindow window;
    try {
        buildLayout(&window, layout);
        ADD_FAILURE() << "built a layout with a fault at " << control;
    } catch (const LayoutError& error) {
        EXPECT_EQ(error.window(), QStringLiteral("Prueba"));
        EXPECT_EQ(error.control(), QString::fromLatin1(control));
        EXPECT_NE(std::string(error.what()).find(control), std::string::npos) << error.what();
    }
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty()) << "controls made before the refusal";
}

TEST(LayoutChecks, ANameUsedTwiceIsRefused) {
    expectRefused(layoutOf({text(100, "Nombre"), text(101, "Nombre")}), "Nombre");
}

TEST(LayoutChecks, AnIdUsedTwiceIsRefused) {
    expectRefused(layoutOf({text(100, "Nombre"), text(100, "Fecha")}), "Fecha");
}

TEST(LayoutChecks, APushButtonWhoseMethodNobodyHasIsRefused) {
    expectRefused(layoutOf({button(100, "Guardar"), button(101, "PBIMPRIME")}), "PBIMPRIME");
}

TEST(LayoutChecks, AButtonAnsweredByAnOwnerIsAccepted) {
    SaveWindow owner;
    auto* page = new QWidget(&owner);
    EXPECT_NO_THROW(buildLayout(page, layoutOf({button(100, "Guardar")})));
}

TEST(LayoutChecks, RequireNamesTheWindowAndTheControlItLacks) {
    SaveWindow window;
    window.setObjectName(QStringLiteral("Prueba"));
    buildLayout(&window, layoutOf({button(100, "Guardar"), text(101, "Nombre")}));
    EXPECT_NO_THROW(require<QPushButton>(&window, QStringLiteral("Guardar")));
    try {
        require<QPushButton>(&window, QStringLiteral("Nombre"));
        ADD_FAILURE() << "a label was taken for a button";
    } catch (const LayoutError& error) {
        EXPECT_EQ(error.window(), QStringLiteral("Prueba"));
        EXPECT_EQ(error.control(), QStringLiteral("Nombre"));
    }
    EXPECT_THROW(require(&window, QStringLiteral("Apellido")), LayoutError);
}

}  // namespace
}  // namespace vitaplena::ui

#include "layout_checks_test.moc"
