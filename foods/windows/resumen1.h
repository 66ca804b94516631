#pragma once

#include "foods/windows/comidadet.h"

namespace vitaplena {

class MenuSummary;
struct SharedLists;

// "Resumen" of the menu window: the meal page's layout over the menu's
// summary (46 columns, read-only: captions and widths of
// AENCABEZADOSNOMBRE and AANCHOSNOMBRE from their third entry on, the shares
// as "999%", the title and energy frozen), and the diners edit shown, where
// the user may raise the menu's diners.
class RESUMEN1 : public COMIDADET {
    Q_OBJECT
  public:
    // REQUIRES: summary outlives the page.
    RESUMEN1(QWidget* parent, const SharedLists& lists, NumberSettings& numbers,
             MenuSummary& summary);
};

}  // namespace vitaplena
