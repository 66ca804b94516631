#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/ui/default_answer.h"
#include "record/patient_row.h"
#include "xbase/date.h"

namespace vitaplena {

// What the record window keeps about the patient shown: the three pages'
// values with their modified flags, the name and birth date as they were
// loaded or last saved, and the facts other pages read.
struct PatientRecord {
    PatientRow pages;
    // The surname and given names as loaded or last written: a save that
    // differs from them changes the patient's name.
    QString CAPELLIDOS0;
    QString CNOMBRES0;
    bool personalesModificado = false;
    bool familiaresModificado = false;
    bool antropometricaModificado = false;

    // Why the birth date typed on the personal page is not to be stored
    // (recordDateFault); empty when it may be.
    QString birthDateFault;

    uint32_t NNUMPAC = 0;  // 0 while a new patient has no row
    bool LALTA = true;     // the patient shown is new and has no row yet
    double NPESOHABITUAL = 0;
    xbase::Date DNACIMIENTO;
    // The birth date as loaded or last written: a mend of it not yet saved
    // is a DNACIMIENTO that differs.
    xbase::Date DNACIMIENTO0;
};

// Asks the user a Yes/No question in a box titled title, with the answer
// Enter gives (preset, Yes unless told) and the one Escape gives (escape, No
// unless told); true for Yes. It takes any callable of the question, the
// title, the preset and escape, or of the first three or two alone when the
// rest is nothing to it.
class AskYesNo {
  public:
    using Asker = std::function<bool(const QString& question, const QString& title,
                                     ui::DefaultAnswer preset, ui::EscapeAnswer escape)>;

    AskYesNo() = default;
    template <typename F>
    AskYesNo(F asker) : asker_(adapted(std::move(asker))) {}

    bool operator()(const QString& question, const QString& title,
                    ui::DefaultAnswer preset = ui::DefaultAnswer::Yes,
                    ui::EscapeAnswer escape = ui::EscapeAnswer::No) const {
        return asker_(question, title, preset, escape);
    }
    explicit operator bool() const { return static_cast<bool>(asker_); }

  private:
    template <typename F>
    static Asker adapted(F asker) {
        if constexpr (std::is_invocable_v<F&, const QString&, const QString&, ui::DefaultAnswer,
                                          ui::EscapeAnswer>)
            return asker;
        else if constexpr (std::is_invocable_v<F&, const QString&, const QString&,
                                               ui::DefaultAnswer>)
            return [asker = std::move(asker)](const QString& question, const QString& title,
                                              ui::DefaultAnswer preset, ui::EscapeAnswer) mutable {
                return asker(question, title, preset);
            };
        else
            return [asker = std::move(asker)](const QString& question, const QString& title,
                                              ui::DefaultAnswer, ui::EscapeAnswer) mutable {
                return asker(question, title);
            };
    }

    Asker asker_;
};

}  // namespace vitaplena
