#pragma once

#include <QString>

#include "controls/rightslelogic.h"
#include "recordinghost.h"

namespace vitaplena::testing {

// Shows an edit's text with its caret as "|" or its selection in "[...]".
inline QString marked(const vitaplena::RightSleLogic& e) {
    QString t = e.text();
    if (e.selectionStart() == e.selectionEnd()) return t.insert(e.selectionStart(), u'|');
    t.insert(e.selectionEnd(), u']');
    return t.insert(e.selectionStart(), u'[');
}

// Puts a text with a "|" caret into an edit; the value follows from the text.
inline void setMarked(vitaplena::RightSleLogic& e, QString m) {
    const int at = int(m.indexOf(u'|'));
    m.remove(at, 1);
    e.setTextValue(m);
    e.setSelection(at, at);
}

// Types into an edit's logic as the widget would: a message through
// DISPATCH, then the framework's caret move when it was passed on, then
// whatever the edit posted to itself.
inline void deliver(RightSleLogic& edit, RecordingHost& host, const EditEvent& e) {
    if (!edit.DISPATCH(e)) edit.frameworkDefault(e);
    while (!host.posted.empty()) {
        const EditEvent next = host.posted.front();
        host.posted.pop_front();
        if (!edit.DISPATCH(next)) edit.frameworkDefault(next);
    }
}

// Keys as a short script: characters are typed, and the escapes
// <BS> <DEL> <LEFT> <RIGHT> <HOME> <END> press those keys, <DBL> double-clicks.
inline void typeScript(RightSleLogic& edit, RecordingHost& host, const QString& script) {
    static const struct {
        const char* name;
        int key;
    } kKeys[] = {{"<BS>", vk::Back},     {"<DEL>", vk::Delete}, {"<LEFT>", vk::Left},
                 {"<RIGHT>", vk::Right}, {"<HOME>", vk::Home},  {"<END>", vk::End}};
    for (qsizetype i = 0; i < script.size();) {
        bool escaped = false;
        for (const auto& k : kKeys) {
            const QString name = QString::fromLatin1(k.name);
            if (script.mid(i, name.size()) == name) {
                deliver(edit, host, EditEvent::keyDown(k.key));
                if (k.key == vk::Back) deliver(edit, host, EditEvent::character(QChar(8)));
                i += name.size();
                escaped = true;
                break;
            }
        }
        if (escaped) continue;
        if (script.mid(i, 5) == u"<DBL>") {
            deliver(edit, host, EditEvent::doubleClick());
            i += 5;
            continue;
        }
        deliver(edit, host, EditEvent::character(script[i]));
        ++i;
    }
}

}  // namespace vitaplena::testing
