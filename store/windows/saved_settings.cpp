#include "store/windows/saved_settings.h"

#include "store/app_context.h"
#include "store/settings_record.h"

namespace vitaplena {

void copySavedSettings(const SettingsRecord& saved, SettingsGlobals& globals) {
    globals.NPONDERACN = saved.ponderacion;
    globals.CCOMPUERTO = QString::fromStdString(saved.puerto);
    globals.NCOMVELOCIDAD = static_cast<uint32_t>(saved.velocidad);
    globals.NCOMPARIDAD = static_cast<uint8_t>(saved.paridad);
    globals.NCOMBITSDATOS = static_cast<uint8_t>(saved.bitsDatos);
    globals.NCOMSTOPBITS = static_cast<uint8_t>(saved.stopBits);
    globals.LBC418 = QString::fromStdString(saved.tanita).trimmed() == u"Tanita BC-418";
    globals.CNOMUSUARIO = QString::fromStdString(saved.usuario);
    globals.CDIRREPORTE1 = QString::fromStdString(saved.dir1);
    globals.CDIRREPORTE2 = QString::fromStdString(saved.dir2);
    globals.CDIRREPORTE3 = QString::fromStdString(saved.dir3);
}

}  // namespace vitaplena
