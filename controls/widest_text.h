#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <optional>

class QFontMetrics;

namespace vitaplena {

// The place of the widest of count texts as metrics lay them out, textAt(place)
// giving each; the first of those as wide; -1 when count is 0.
int widestTextPlace(const QFontMetrics& metrics, int count,
                    const std::function<QString(int)>& textAt);

// widestTextPlace of one list, measured the first time it is asked for in a
// font and remembered while it is asked for in that font: a list of
// thousands of names is measured once, not each time its drop-down opens.
class WidestTextMemo {
  public:
    // REQUIRES: count and textAt give the same texts on every call.
    int place(const QFont& font, int count, const std::function<QString(int)>& textAt);

  private:
    std::optional<QFont> font_;
    int place_ = -1;
};

}  // namespace vitaplena
