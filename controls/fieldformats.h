#pragma once

#include <QStringView>
#include <memory>

#include "controls/fieldspec.h"

namespace vitaplena {

// The program's named field formats. Each screen control gets its own
// instance; none sets a range, a validation or a required flag.
class CHAR40 : public FIELDSPEC {
  public:
    CHAR40() : FIELDSPEC(QStringLiteral("CHAR40"), u'C', 40, 0) {}
};
class CHAR70 : public FIELDSPEC {
  public:
    CHAR70() : FIELDSPEC(QStringLiteral("CHAR70"), u'C', 70, 0) {}
};
class DOSDECIM : public FIELDSPEC {
  public:
    DOSDECIM() : FIELDSPEC(QStringLiteral("DOSDECIM"), u'N', 7, 2) {}
};
class ENTERO : public FIELDSPEC {
  public:
    ENTERO() : FIELDSPEC(QStringLiteral("ENTERO"), u'N', 3, 0, QStringLiteral("999")) {}
};
class ENTEROKCAL : public FIELDSPEC {
  public:
    ENTEROKCAL() : FIELDSPEC(QStringLiteral("ENTEROKCAL"), u'N', 5, 0) {}
};
class NUMERO : public FIELDSPEC {
  public:
    NUMERO() : FIELDSPEC(QStringLiteral("NUMERO"), u'N', 5, 2, QStringLiteral("99.99")) {}
};
class UNDECIMAL : public FIELDSPEC {
  public:
    UNDECIMAL() : FIELDSPEC(QStringLiteral("UNDECIMAL"), u'N', 6, 1) {}
};
// The date format of the date edits: ten characters, day first.
class DATEFS : public FIELDSPEC {
  public:
    DATEFS() : FIELDSPEC(QStringLiteral("DATEFS"), u'D', 10, 0) {}
};

// A fresh format by its name ("ENTERO", "UNDECIMAL", ...); null for an
// unknown name.
std::unique_ptr<FIELDSPEC> makeFieldSpec(QStringView name);

}  // namespace vitaplena
