#include "foods/windows/store_order_print.h"

#include <QMessageBox>
#include <exception>

#include "platform/report/document_name.h"
#include "platform/ui/engine_error_text.h"
#include "platform/ui/message_box.h"
#include "shell/rpreport2.h"
#include "store/app_context.h"

namespace vitaplena {
namespace {

constexpr int kLetterPaper = 1;
const QString kStoreOrderCaption = QStringLiteral("Vitaplena KD");

}  // namespace

QString storeOrderPrintName(const QString& name, QDate date) {
    return report::documentName(QStringLiteral("Orden de Almacén"), name, date);
}

ReportVariables storeOrderVariables(const SettingsGlobals& settings, long number) {
    return {{QStringLiteral("Usuario"), settings.CNOMUSUARIO},
            {QStringLiteral("Direccion"), settings.CDIRREPORTE1},
            {QStringLiteral("Telefonos"), settings.CDIRREPORTE2},
            {QStringLiteral("Email"), settings.CDIRREPORTE3},
            {QStringLiteral("NumSemana"), static_cast<double>(number)}};
}

ShoppingListRequest weeklyListRequest(const AppContext& context, long number,
                                      const std::vector<MenuMeal>& diners, const ListStamp& now) {
    ShoppingListRequest request;
    request.dir = context.dataFolder;
    request.listBase = kWeeklyListBase;
    request.controlBase = kWeeklyListControlBase;
    request.foodsFile = context.CBDINGREDS;
    request.owner = static_cast<double>(number);
    request.lines = weeklyShoppingLines(context.dataFolder, static_cast<double>(number));
    request.diners = diners;
    request.now = now;
    return request;
}

bool prepareStoreOrder(report::RPREPORT& report, const SettingsGlobals& settings, long number,
                       const std::function<bool()>& rebuild) {
    report.SETPAPERSIZE(kLetterPaper);
    report.SETLANDSCAPE(false);
    report.SETVARIABLEVALUE(QStringLiteral("Titulo"),
                            QStringLiteral("Orden de Almacén para el Menú "));
    if (!rebuild()) return false;
    report.CONNECT2SOURCE();
    const ReportVariables variables = storeOrderVariables(settings, number);
    for (const auto& [name, value] : variables)
        report.SETVARIABLEVALUE(name, value);
    for (const auto& [name, value] : variables)
        report.SETVARUPDATEEXPRESSION(name, value);
    return true;
}

QString storeOrderUnavailableMessage(const QString& name) {
    return QStringLiteral("No se pudo preparar la orden de almacén del programa «%1»: %2")
        .arg(name.trimmed(), shoppingListUnavailableMessage());
}

void printStoreOrder(QWidget& owner, AppContext& context, long number, const QString& name,
                     const std::vector<MenuMeal>& diners, bool preview) {
    const QString folder = QString::fromStdString(context.dataFolder);
    RPREPORT2 report(&owner, kStoreOrderFile, folder, folder);
    // A definition that cannot be read must not leave the user waiting for a
    // print that never comes.
    if (!report.ISVALID()) {
        report.SHOWERROR();
        report.CLOSE();
        return;
    }
    try {
        // An old list printed as this week's order would send the wrong
        // quantities to the store: nothing prints unless it was rebuilt.
        const auto rebuild = [&] {
            const auto request = weeklyListRequest(context, number, diners, currentListStamp());
            if (buildShoppingList(request) != ShoppingListOutcome::Unavailable) return true;
            ui::messageBox(&owner, storeOrderUnavailableMessage(name), ui::kProgramCaption,
                           QMessageBox::Warning);
            return false;
        };
        if (prepareStoreOrder(report, context.settings, number, rebuild)) {
            const QString printName = storeOrderPrintName(name, QDate::currentDate());
            const QString job = QStringLiteral("Semanas.PRN");
            const QString status = QStringLiteral("Imprimiendo");
            if (preview)
                report.PRINTPREVIEW(printName, job, kStoreOrderCaption, status);
            else
                report.PRINT(printName, job, kStoreOrderCaption, status);
        }
    } catch (const std::exception& error) {
        ui::messageBox(&owner, ui::failureText(error), ui::kProgramCaption, QMessageBox::Warning);
    }
    report.CLOSE();
}

}  // namespace vitaplena
