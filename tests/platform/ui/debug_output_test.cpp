#include <gtest/gtest.h>

#include <QList>
#include <QLoggingCategory>
#include <QString>

#include "platform/ui/debug_output.h"

namespace vitaplena::ui {
namespace {

struct Message {
    QtMsgType type;
    QString text;
};

QList<Message>* captured = nullptr;

void capture(QtMsgType type, const QMessageLogContext&, const QString& text) {
    captured->append({type, text});
}

TEST(DebugOutput, TextGoesOutAsOneDebugMessage) {
    const QString text = QStringLiteral("Índices regenerados: 3 \"tablas\"");
    QList<Message> messages;
    captured = &messages;
    QLoggingCategory* category = QLoggingCategory::defaultCategory();
    const bool wasEnabled = category->isDebugEnabled();
    category->setEnabled(QtDebugMsg, true);
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    OUTPUTDEBUGSTR(text);
    qInstallMessageHandler(previous);
    category->setEnabled(QtDebugMsg, wasEnabled);
    captured = nullptr;
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].type, QtDebugMsg);
    EXPECT_EQ(messages[0].text, text);
}

}  // namespace
}  // namespace vitaplena::ui
