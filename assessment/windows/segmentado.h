#pragma once

#include <QDialog>
#include <QString>

#include "assessment/segment_values.h"

namespace vitaplena {

struct NumberSettings;
class RIGHTSLE;

// "Análisis Segmentado": the analyser's 24 segmental values of the anthropometry page, to see
// and correct. The values are copied in once, at creation; "&Aceptar" takes them all back (see
// values()), says so with segmentsAccepted and closes the view. A value that cannot be kept (a
// negative one, or one wider than its field in the consultation table) is refused with a
// message naming it, and then nothing is taken back. Closing in any other way takes nothing.
class SEGMENTADO : public QDialog {
    Q_OBJECT
  public:
    // The view over values, in the order of segmentValueNames. settings must outlive it.
    SEGMENTADO(QWidget* owner, NumberSettings& settings, const SegmentValues& values);
    ~SEGMENTADO() override;

    // The values copied in, or those "&Aceptar" took back.
    const SegmentValues& values() const { return values_; }

    // The edit of the value of that name (one of segmentValueNames); throws ui::LayoutError
    // for another name.
    RIGHTSLE* edit(const QString& name) const;
    // The value its edit shows now, and writing one into it.
    double value(const QString& name) const;
    void setValue(const QString& name, double number);

  signals:
    // "&Aceptar" took every value back: the page holding them has changed.
    void segmentsAccepted(const SegmentValues& values);

  public slots:
    // "&Aceptar": takes the values back and closes, or refuses one and stays open.
    void PBACEPTAR();

  private:
    void POSTINIT();

    SegmentValues values_;
};

}  // namespace vitaplena
