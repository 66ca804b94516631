#pragma once

#include <gtest/gtest.h>
#include <QString>

#include "platform/ui/command_letters.h"

namespace vitaplena::testing {

// The record window's own command letters: Siguiente, Guardar, Terminar,
// Tab&la, N&uevo, Eli&minar, &Buscar.
inline const QString kRecordCommandLetters = QStringLiteral("SGTLUMB");

// A page's caption inside the record window reads as laid out; its letter is
// the laid-out one unless that is one of the window's command letters, which
// the page gives up.
inline void expectRecordCaption(const QString& built, const QString& laidOut) {
    EXPECT_EQ(QString(built).remove(u'&'), QString(laidOut).remove(u'&'));
    const QChar letter = ui::captionLetter(laidOut);
    if (ui::captionLetter(built) != letter) {
        EXPECT_TRUE(kRecordCommandLetters.contains(letter)) << laidOut.toStdString();
    }
}

}  // namespace vitaplena::testing
