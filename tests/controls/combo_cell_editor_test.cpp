#include "controls/combo_cell_editor.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QScreen>
#include <QTest>

namespace vitaplena {
namespace {

constexpr int kCellWidth = 60;

// A drop-down in a cell too narrow for its items, in a window of its own.
struct ComboCellEditorPopup : ::testing::Test {
    QWidget host;
    ComboCellEditor* editor = nullptr;

    void make(const QStringList& items) {
        editor = new ComboCellEditor(&host, items, false);
        editor->setGeometry(10, 10, kCellWidth, 20);
    }
    void drop() {
        host.resize(300, 200);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        editor->showPopup();
        ASSERT_TRUE(popup()->isVisible());
    }
    QAbstractItemView* list() const { return editor->view(); }
    QWidget* popup() const { return list()->window(); }
    QRect screenArea() const { return editor->screen()->availableGeometry(); }
};

TEST_F(ComboCellEditorPopup, TheListOpensAsWideAsItsWidestItemAndTheEditorStaysInItsCell) {
    QStringList many;
    for (int n = 1; n <= 30; ++n)
        many.append(QStringLiteral("porción número %1").arg(n));
    const struct {
        const char* what;
        QStringList items;
        QString widest;
    } cases[] = {
        {"a few units",
         {QStringLiteral("copa"), QStringLiteral("cucharada cafetera"), QStringLiteral("g")},
         QStringLiteral("cucharada cafetera")},
        {"a list that scrolls", many, QStringLiteral("porción número 30")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.items);
        drop();
        const int viewport = list()->viewport()->width();
        EXPECT_GE(viewport, list()->fontMetrics().horizontalAdvance(c.widest));
        for (int row = 0; row < editor->count(); ++row)
            EXPECT_GE(viewport, list()->sizeHintForIndex(list()->model()->index(row, 0)).width());
        EXPECT_TRUE(screenArea().contains(popup()->geometry()));
        EXPECT_EQ(editor->width(), kCellWidth);
        editor->hidePopup();
        delete editor;
    }
}

TEST_F(ComboCellEditorPopup, AnItemWiderThanTheScreenGetsTheScreensWholeWidth) {
    make({QStringLiteral("copa")});
    QString wide = QStringLiteral("ancho");
    while (list()->fontMetrics().horizontalAdvance(wide) <= screenArea().width())
        wide += QStringLiteral(" ancho");
    editor->addItem(wide);
    drop();
    EXPECT_EQ(popup()->width(), screenArea().width());
    EXPECT_TRUE(screenArea().contains(popup()->geometry()));
}

}  // namespace
}  // namespace vitaplena
