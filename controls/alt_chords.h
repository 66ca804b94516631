#pragma once

#include <QObject>

class QKeyEvent;

namespace vitaplena {

// Whether key types its character into a field: it carries a printable
// character and is no Alt chord. AltGr types: under X11 it comes without Alt,
// under Windows as Ctrl with Alt.
bool typesText(const QKeyEvent& key);

// Alt chords never type. A chord that no mnemonic, menu or other shortcut
// took would otherwise reach the field with the focus as its letter: a text
// or number field, a note, a grid's cell editor. Such a widget gets nothing;
// other widgets get the chord as before (an open menu picks its item by the
// letter). AltGr still types its characters ("@", "€"): under X11 it comes
// without Alt, under Windows as Ctrl with Alt. Watches the whole application
// while it lives.
class AltChordsTypeNothing : public QObject {
  public:
    explicit AltChordsTypeNothing(QObject* parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vitaplena
