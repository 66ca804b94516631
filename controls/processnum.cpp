// The keystroke engine of the numeric and time fields: one key at a time,
// the display text is split into its integer and decimal parts, edited, and
// laid out again by the field format, so the number stays right-aligned and
// formatted while the user types.
#include <algorithm>

#include "controls/picture.h"
#include "controls/rightslelogic.h"
#include "controls/val.h"

namespace vitaplena {

namespace {

// Caret target for "as far right as possible". writeBack() clamps it to the text's length, or to
// the separator while the caret is in the integer part.
constexpr int kFar = 32767;  // "as far right as the text allows"

bool isMoveOrEnter(int k) {
    return k == vk::End || k == vk::Home || k == vk::Left || k == vk::Right || k == vk::Return ||
           k == vk::Tab;
}

bool worthZero(const QString& s, QChar dec) {
    return Val(s, dec) == 0;
}

// Strips leading blanks only, so lengths below count typed characters, not right-alignment
// padding.
QString leftTrimmed(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

// The working values of one key.
class Keystroke {
  public:
    // Reads the selection, text, decimals and length once. The methods work on these copies, and
    // only writeBack() stores text and caret into the edit.
    Keystroke(RightSleLogic& edit, const EditEvent& e, const NumberSettings& settings)
        : edit_(edit),
          m_(e.kind),
          k_(e.code),
          key_(QChar(e.code)),
          s_(edit.selectionStart()),
          f_(edit.selectionEnd()),
          t_(edit.text()),
          t0_(edit.text()),
          dec_(settings.decimalSep),
          thou_(settings.thousandsSep),
          nDec_(edit.typingSpec()->decimals()),
          nLen_(edit.LENGTH()),
          time_(edit.typingSpec()->type() == u'C') {}

    void run();

  private:
    void decideDecimals();
    void overwrite();
    void removeSelection();
    bool movementOverSelection();
    void split();
    void replaceAll();
    void backspaceOrDelete();
    void character();
    void minus();
    void digitInDecimals();
    void digitInInteger();
    void writeBack();

    QString joined() const { return nDec_ > 0 ? cInt_ + dec_ + cFrac_.left(nDec_) : cInt_; }
    int sign() const { return edit_.LNEGPENDING ? -1 : 1; }
    qsizetype sepIndex() const { return t_.indexOf(dec_); }
    void refuse() { edit_.INVALIDACTION(); }

    RightSleLogic& edit_;
    const EditEventKind m_;
    const int k_;
    const QChar key_;
    int s_;
    int f_;
    QString t_;
    const QString t0_;
    const QChar dec_;
    const QChar thou_;
    // Not const: decideDecimals() drops it to 0 when the picture's template has no point.
    int nDec_;
    const int nLen_;
    const bool time_;
    // Parts of t_ split at the separator; the integer part keeps its padding blanks.
    QString cInt_;
    QString cFrac_;
    // lDec_ means the caret is in the decimal part. nFrac_ is the caret's offset from the integer
    // part's end, so 1 is just after the separator.
    bool lDec_ = false;
    int nFrac_ = 0;
    int nNew_ = 0;
    // The key was spent removing a selection. Backspace and Delete then do nothing more, and a
    // decimal digit does not advance the caret.
    bool lDone_ = false;
    bool lGo_ = true;
    // Set when a selection before the separator was cut out. A digit typed into an integer part
    // that became zero this way is inserted rather than replacing it, unless the field held zero
    // before the key.
    bool removedBeforeSep_ = false;
};

void Keystroke::run() {
    if (edit_.LREPLACEALL && !(s_ == 0 && f_ == t_.size())) edit_.LREPLACEALL = false;
    decideDecimals();
    nNew_ = s_;
    overwrite();
    if (s_ != f_ && !edit_.LREPLACEALL) removeSelection();
    if (t_.contains(u'$')) t_[t_.indexOf(u'$')] = u' ';
    if (movementOverSelection()) return;
    split();
    // Replace-all takes precedence. End enters the decimals when there are any, Home leaves them,
    // and Left and Right keep the mode; the text is still written back.
    if (edit_.LREPLACEALL)
        replaceAll();
    else if (m_ == EditEventKind::KeyDown && (k_ == vk::Back || k_ == vk::Delete))
        backspaceOrDelete();
    else if (k_ == vk::End || k_ == vk::Home || k_ == vk::Left || k_ == vk::Right)
        lDec_ = k_ == vk::End ? nDec_ > 0 : k_ == vk::Home ? false : lDec_;
    else if (m_ == EditEventKind::Char)
        character();
    writeBack();
}

void Keystroke::decideDecimals() {
    const QString& picture = edit_.typingSpec()->PICTURE();
    // A template without '.' shows no decimals, whatever the spec says.
    if (nDec_ > 0 && !picture.isEmpty() && !Picture::parse(picture).templ.contains(u'.')) {
        nDec_ = 0;
        return;
    }
    if (nDec_ <= 0) return;
    // With no separator p is 0, below every caret, so lDec_ is set. In "12.34" p is 3: caret 4 is
    // past it, while caret 2 with a selection reaching beyond 3 is moved to 3, after the
    // separator.
    const qsizetype p = t_.indexOf(dec_) + 1;  // 1-based, 0 when absent
    if (p < s_ + 1) {
        lDec_ = true;
    } else if (p == s_ + 1 && f_ > s_ + 1) {
        lDec_ = true;
        ++s_;
    }
}

// In overwrite modes 1 and 2, with no selection and a key that types, the character at the caret
// is selected so the key replaces it. On a thousands separator, the separator and the character
// after it are selected.
void Keystroke::overwrite() {
    const int mode = edit_.OVERWRITE;
    if (edit_.insertToggle || (mode != 1 && mode != 2) || s_ != f_) return;
    if (k_ == vk::Back || k_ == vk::Delete || k_ == vk::Tab || k_ == vk::Return ||
        isMoveOrEnter(k_))
        return;
    const int want = s_ < t_.size() && t_[s_] == thou_ ? 2 : 1;
    if (s_ + want <= t_.size()) f_ = s_ + want;
}

void Keystroke::removeSelection() {
    // A selection covering the whole text switches to replace-all instead of deleting.
    if (s_ == 0 && f_ == t_.size()) {
        edit_.LREPLACEALL = true;
        lDec_ = false;
    } else if (!isMoveOrEnter(k_)) {
        const qsizetype p = t_.indexOf(dec_) + 1;
        // When the selection reaches the separator, both sides are cut but the separator stays.
        // Selecting 1 to 5 in "123.45" leaves "1" and "5", and "1.5" is laid out again by
        // SETFIELD.
        if (p > 0 && p <= f_) {
            const qsizetype sep = p - 1;
            QString left = t_.left(sep);
            QString right = t_.mid(sep + 1);
            if (s_ < sep) left.remove(s_, std::min<qsizetype>(f_, sep) - s_);
            const qsizetype from = std::max<qsizetype>(s_, sep + 1) - (sep + 1);
            right.remove(from, f_ - (sep + 1) - from);
            t_ = edit_.SETFIELD(left + dec_ + right, 1);
            if (!lDec_) {
                nNew_ = s_ = f_ = int(t_.indexOf(dec_));
            } else {
                nNew_ = (k_ == vk::Delete || k_ == vk::Back) ? s_ : s_ + 1;
            }
        } else {
            // A selection wholly before the separator, or in a text without one, is cut directly.
            t_.remove(s_, f_ - s_);
            nNew_ = f_;
            removedBeforeSep_ = true;
        }
    }
    lDone_ = (k_ == vk::Delete || k_ == vk::Back) ? true : m_ == EditEventKind::Char;
}

bool Keystroke::movementOverSelection() {
    // A move, Tab or Enter over a selection collapses the selection and ends the key without
    // writing the text back.
    if (!isMoveOrEnter(k_) || !(edit_.LREPLACEALL || s_ != f_)) return false;
    edit_.LREPLACEALL = false;
    if (m_ == EditEventKind::KeyDown) {
        if (k_ == vk::Left) edit_.setSelection(s_ == f_ ? s_ : s_ + 1, s_ == f_ ? s_ : s_ + 1);
        if (k_ == vk::Right) edit_.setSelection(s_ == f_ ? f_ : f_ - 1, s_ == f_ ? f_ : f_ - 1);
    }
    return true;
}

void Keystroke::split() {
    if (nDec_ <= 0) {
        cInt_ = t_;
        return;
    }
    const qsizetype sep = t_.indexOf(dec_);
    if (sep < 0 || t_.isEmpty()) {
        cInt_ = QStringLiteral("0");
        cFrac_ = QStringLiteral("0");
    } else {
        cInt_ = t_.left(sep);
        cFrac_ = t_.mid(sep + 1);
    }
    // In "12.34" with the caret at 4, cInt_ is "12" and nFrac_ is 2: the caret is just after the
    // '3'.
    if (lDec_) nFrac_ = s_ - int(cInt_.size());
}

void Keystroke::replaceAll() {
    // With the whole text selected, the key replaces it. A point gives 0 with zeroed decimals and
    // the caret after the separator. '-' gives 0 with a negative sign pending. Any other key
    // becomes the integer part.
    const QString zeros(std::max(nDec_, 0), u'0');
    if ((key_ == u'.' || key_ == u',') && m_ == EditEventKind::Char) {
        if (lDec_) {
            lGo_ = false;
            edit_.MODIFIED = true;
        } else {
            lDec_ = true;
            cInt_ = QStringLiteral("0");
            cFrac_ = zeros;
        }
    } else if (key_ == u'-') {
        edit_.LNEGPENDING = true;
        cInt_ = QStringLiteral("0");
        cFrac_ = zeros;
    } else {
        cInt_ = QString(key_);
        cFrac_ = zeros;
    }
    if (!lGo_) return;
    t_ = edit_.SETFIELD(cInt_ + dec_ + cFrac_, 1);
    edit_.LREPLACEALL = false;
    const int sep = int(t_.indexOf(dec_));
    if (nDec_ > 0)
        nNew_ = lDec_ ? sep + 1 : sep;
    else
        nNew_ = int(t_.size());
}

void Keystroke::backspaceOrDelete() {
    if (lDone_) return;
    const bool back = k_ == vk::Back;
    if (lDec_) {
        // In the decimals, Backspace removes the digit before the caret and Delete the one after.
        // In "12.34" with the caret at 4 (nFrac_ 2), Backspace removes '3' and moves the caret to
        // 3; Delete removes '4'.
        const int at = back ? std::max(nFrac_ - 2, 0) : nFrac_ - 1;
        if (at >= 0 && at < cFrac_.size()) cFrac_.remove(at, 1);
        if (back) --nNew_;
    } else if (back) {
        if (s_ > 1 && charAt(cInt_, s_ - 1) == thou_)
            cInt_.remove(s_ - 2, 2);
        else if (s_ >= 1 && s_ <= cInt_.size())
            cInt_.remove(s_ - 1, 1);
    } else {
        if (s_ < cInt_.size()) cInt_.remove(s_, 1);
        ++nNew_;
    }
    if (time_) {
        t_ = edit_.SETFIELD(cInt_, 1);
        return;
    }
    t_ = edit_.SETFIELD(joined(), 1);
    if (worthZero(QString(t_).remove(u'$'), dec_)) {
        nNew_ = nDec_ > 0 ? int(t_.indexOf(dec_)) : int(t_.size());
        s_ = nNew_;
    }
}

void Keystroke::character() {
    if (key_ == u'-' && !t_.contains(u'-')) {
        minus();
    } else if (key_ == u'+' && t_.contains(u'-')) {
        t_ = edit_.SETFIELD(joined(), -1);
    } else if (key_ == u',' || key_ == u'.') {
        if (!lDec_ && nDec_ > 0) {
            lDec_ = true;
            nNew_ = int(t_.indexOf(dec_)) + 1;
        }
        lGo_ = false;
        edit_.MODIFIED = true;
    } else if (key_ >= u'0' && key_ <= u'9') {
        if (lDec_)
            digitInDecimals();
        else
            digitInInteger();
    }
}

void Keystroke::minus() {
    // On a zero value the sign waits in LNEGPENDING until sign() applies it to the next digit. A
    // field whose typed characters already fill its length refuses the minus.
    if (worthZero(leftTrimmed(cInt_), dec_) && worthZero(cFrac_, dec_)) {
        edit_.LNEGPENDING = true;
        return;
    }
    if (leftTrimmed(nDec_ > 0 ? cInt_ + dec_ + cFrac_.left(nDec_) : cInt_).size() >= nLen_) {
        refuse();
        return;
    }
    t_ = edit_.SETFIELD(joined(), -1);
}

void Keystroke::digitInDecimals() {
    // The digit goes in at the caret and the part is cut back to nDec_ digits. For example, '5'
    // just after the separator of "12.34" gives "534", kept as "53", so the text becomes "12.53".
    cFrac_.insert(std::clamp(nFrac_ - 1, 0, int(cFrac_.size())), key_);
    t_ = edit_.SETFIELD(cInt_ + dec_ + cFrac_.left(nDec_), sign());
    if (!lDone_) ++nNew_;
}

void Keystroke::digitInInteger() {
    int nSkip = 0;
    const QChar before = s_ > 0 ? charAt(cInt_, s_ - 1) : charAt(cInt_, 0);
    // On a blank, the caret first skips padding blanks, '-' and ':', so the digit lands before the
    // first real character.
    if (before == u' ') {
        int at = s_;
        while (at < cInt_.size() && (cInt_[at] == u' ' || cInt_[at] == u'-' || cInt_[at] == u':'))
            ++at;
        nSkip = at - s_;
        s_ = nNew_ = at;
    }
    const int caretAfter = f_ + nSkip;
    const bool intZero = worthZero(cInt_, dec_);
    QString work;
    if (nDec_ > 0 && !time_) {
        if (leftTrimmed(cInt_ + dec_ + cFrac_.left(nDec_)).size() >= nLen_ && !intZero) {
            refuse();
            return;
        }
        // A zero integer part is replaced by the digit, and the caret is sent far right, which
        // writeBack() caps at the separator.
        if (intZero && (worthZero(t0_, dec_) || !removedBeforeSep_)) {
            cInt_ = QString(key_);
            nNew_ = kFar;
            lDone_ = false;
        } else {
            cInt_.insert(std::min(s_, int(cInt_.size())), key_);
            nNew_ = caretAfter;
        }
        work = (cInt_ + dec_ + cFrac_.left(nDec_)).right(nLen_);
    } else {
        if (time_ && leftTrimmed(cInt_).size() < nLen_) {
            cInt_.insert(std::min(s_, int(cInt_.size())), key_);
            nNew_ = caretAfter;
        } else if (leftTrimmed(cInt_).size() < nLen_ || intZero) {
            if (intZero && worthZero(t0_, dec_)) {
                cInt_ = QString(key_);
                nNew_ = nLen_;
            } else {
                cInt_.insert(std::min(s_, int(cInt_.size())), key_);
                nNew_ = caretAfter;
            }
        } else {
            refuse();
            return;
        }
        work = cInt_.right(nLen_);
    }
    t_ = edit_.SETFIELD(work, sign());
}

void Keystroke::writeBack() {
    if (!lDec_ && nDec_ > 0 && !lDone_) {
        // While in the integer part the caret never passes the separator, unless a cut already
        // spent the key.
        const int sep = int(t_.indexOf(dec_));
        if (sep >= 0 && nNew_ >= sep) nNew_ = sep;
    }
    // A text holding '*' is refused, and nothing is stored.
    if (t_.contains(u'*')) {
        refuse();
        return;
    }
    t_ = edit_.SETFIELD(t_, 1);
    edit_.setTextValue(t_);
    edit_.VALUECHANGED = t_ != t0_;
    edit_.MODIFIED = true;
    const int at = std::clamp(nNew_, 0, int(t_.size()));
    edit_.setSelection(at, at);
}

}  // namespace

void RightSleLogic::PROCESSNUM(const EditEvent& event) {
    if (!fieldSpec()) return;
    if (opensTypedDecimals(event)) startTypedDecimals();
    const QString before = text();
    Keystroke(*this, event, settings_).run();
    // Notes a key that left unchanged a text containing '*'.
    refusedMove_ = text() == before && text().contains(u'*');
}

}  // namespace vitaplena
