#pragma once

#include <QString>
#include <optional>

namespace vitaplena {

// The picture formatter an edit has when its picture has a template: it
// knows which template positions take input. Positions are 1-based, as the
// edit's input cursor counts them; caret = input cursor - 1.
// A Qt line edit has no formatter of its own, so this one only answers
// where input goes: it does not lay a text field's literals out as the user
// types. The program's text fields carry no pictures; a screen that wants
// literals shown in one gives the line edit an input mask.
class FormattedString {
  public:
    explicit FormattedString(QString templ) : templ_(std::move(templ)) {}
    // The formatter of a picture; none when the picture has no template.
    static std::optional<FormattedString> of(const QString& picture);

    const QString& templ() const { return templ_; }
    bool isInputPosition(int pos) const;
    // The first input position after pos; length + 1 when there is none.
    int nextInputPosition(int pos) const;
    // The last input position before pos; 0 when there is none.
    int prevInputPosition(int pos) const;

    // Keeps a character typed at the start of the field off a leading
    // literal: when position 1 takes no input, the input cursor moves to the
    // next input position. The character itself does not matter.
    void TESTFIRSTCHAR(int& curPos) const;

  private:
    QString templ_;
};

}  // namespace vitaplena
