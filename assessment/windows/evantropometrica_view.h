#pragma once

#include <memory>

#include "record/windows/record_page_view.h"

namespace vitaplena {

// The record window's handle on the anthropometric evaluation page: a dated
// page that also gives the section its ideal range, drops the typed-only
// fields when another patient is shown, and takes its layout by age
// (MODEVALANTRO) whenever the patient's age may have changed.
// REQUIRES: host's model has the section made by makeEVANTROPOMETRICA.
std::unique_ptr<RecordPageView> makeEvantropometricaView(PageHost& host);

}  // namespace vitaplena
