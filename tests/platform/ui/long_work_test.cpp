#include "platform/ui/long_work.h"

#include <gtest/gtest.h>

#include <QProgressDialog>
#include <QThread>
#include <stdexcept>

namespace vitaplena::ui {
namespace {

TEST(LongWork, RunsItsWorkOffTheInterfaceThreadAndShowsEachStep) {
    LongWork work(nullptr, QStringLiteral("Compactación de las tablas"), false);
    EXPECT_TRUE(LongWork::running());
    EXPECT_TRUE(work.dialog()->isVisible());
    QThread* workThread = nullptr;
    work.run([&](WorkProgress& progress) {
        workThread = QThread::currentThread();
        progress.step(
            stepLabel(QStringLiteral("Compactando"), QStringLiteral("Consulta3.DBF"), 3, 18), 3,
            18);
    });
    EXPECT_NE(workThread, QThread::currentThread());
    EXPECT_EQ(work.dialog()->labelText(), QStringLiteral("Compactando Consulta3.DBF (4 de 18)"));
    EXPECT_EQ(work.dialog()->value(), 3);
    EXPECT_EQ(work.dialog()->maximum(), 18);
}

TEST(LongWork, AnErrorOfTheWorkReachesTheCommandAndEndsTheWork) {
    {
        LongWork work(nullptr, QStringLiteral("Respaldo de la Información"), true);
        EXPECT_THROW(work.run([](WorkProgress&) { throw std::runtime_error("disco lleno"); }),
                     std::runtime_error);
    }
    EXPECT_FALSE(LongWork::running());
}

}  // namespace
}  // namespace vitaplena::ui
