#include "platform/ui/command_letters.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <algorithm>

namespace vitaplena::ui {
namespace {

// The position of the underlined character, -1 for none.
qsizetype letterIndex(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] != QLatin1Char('&')) return i + 1;
        ++i;  // "&&" is an ampersand written out
    }
    return -1;
}

void setLetterCaption(QWidget* control, const QString& caption) {
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
    else if (auto* box = qobject_cast<QGroupBox*>(control))
        box->setTitle(caption);
}

bool offered(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// The caption underlining its first letter nobody else has, or none.
QString reletteredCaption(const QString& caption, const QSet<QChar>& used) {
    QString plain = caption;
    plain.remove(letterIndex(caption) - 1, 1);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (plain[i] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (offered(plain[i]) && !used.contains(plain[i].toUpper()))
            return plain.insert(i, QLatin1Char('&'));
    }
    return plain;
}

QList<QWidget*> lettered(const QList<QWidget*>& widgets) {
    QList<QWidget*> owners;
    for (QWidget* widget : widgets)
        if (!captionLetter(letterCaptionOf(widget)).isNull()) owners.append(widget);
    return owners;
}

// The window's push buttons and labels that are not on its pages.
QSet<QChar> commandLetters(QWidget* window, QTabWidget* pages) {
    QSet<QChar> letters;
    for (QWidget* control : lettered(window->findChildren<QWidget*>())) {
        const bool command =
            qobject_cast<QPushButton*>(control) != nullptr || qobject_cast<QLabel*>(control);
        if (command && control != pages && !pages->isAncestorOf(control))
            letters.insert(captionLetter(letterCaptionOf(control)));
    }
    return letters;
}

// Each of clashing takes the first other letter of its caption that none of
// used holds, or none.
void reletter(const QList<QWidget*>& clashing, QSet<QChar> used) {
    for (QWidget* owner : clashing) {
        const QString caption = reletteredCaption(letterCaptionOf(owner), used);
        setLetterCaption(owner, caption);
        if (const QChar letter = captionLetter(caption); !letter.isNull()) used.insert(letter);
    }
}

// Each of owners whose letter is one of commands takes another that neither
// commands nor any other of owners holds.
void giveWayAmong(const QList<QWidget*>& owners, const QSet<QChar>& commands) {
    QSet<QChar> used = commands;
    QList<QWidget*> clashing;
    for (QWidget* owner : owners) {
        const QChar letter = captionLetter(letterCaptionOf(owner));
        if (commands.contains(letter))
            clashing.append(owner);
        else
            used.insert(letter);
    }
    reletter(clashing, used);
}

// Which keeps a shared letter: a push button whose caption starts with it,
// then any other push button, then any other control.
int letterRank(const QWidget* owner) {
    if (qobject_cast<const QPushButton*>(owner) == nullptr) return 2;
    return letterIndex(letterCaptionOf(owner)) == 1 ? 0 : 1;
}

}  // namespace

QChar captionLetter(const QString& caption) {
    const qsizetype index = letterIndex(caption);
    return index < 0 ? QChar() : caption[index].toUpper();
}

QString letterCaptionOf(const QWidget* control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    // A label without a buddy shows its "&" as written.
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->buddy() != nullptr ? label->text() : QString();
    if (const auto* box = qobject_cast<const QGroupBox*>(control)) return box->title();
    return {};
}

void giveWayToCommandLetters(QWidget* window, QTabWidget* pages) {
    const QSet<QChar> commands = commandLetters(window, pages);
    for (int i = 0; i < pages->count(); ++i)
        giveWayAmong(lettered(pages->widget(i)->findChildren<QWidget*>()), commands);
}

void giveWayToButtonLetters(QWidget* window, const QString& laterLetters) {
    QList<QWidget*> owners = lettered(window->findChildren<QWidget*>());
    std::ranges::stable_sort(owners, {}, letterRank);
    QSet<QChar> commands;
    for (const QChar letter : laterLetters)
        commands.insert(letter.toUpper());
    QSet<QChar> used;
    QList<QWidget*> clashing;
    for (QWidget* owner : owners) {
        const QChar letter = captionLetter(letterCaptionOf(owner));
        if (commands.contains(letter)) {
            clashing.append(owner);
            continue;
        }
        used.insert(letter);
        if (letterRank(owner) < 2) commands.insert(letter);
    }
    reletter(clashing, used | commands);
}

}  // namespace vitaplena::ui
