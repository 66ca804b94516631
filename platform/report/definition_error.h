#pragma once

#include <QString>
#include <stdexcept>

namespace vitaplena::report {

// A fault in a report-definition file, at a line (1-based; 0 when the fault
// belongs to no line, as a missing file). The description is Spanish, for the user.
class DefinitionError : public std::runtime_error {
  public:
    DefinitionError(int line, const QString& description)
        : std::runtime_error(description.toStdString()), line_(line), description_(description) {}
    int line() const { return line_; }
    const QString& description() const { return description_; }

  private:
    int line_;
    QString description_;
};

}  // namespace vitaplena::report
