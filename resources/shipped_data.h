#pragma once

#include <QStringList>

namespace vitaplena {

// The file names of the shipped reference tables with their index and memo files, each in the
// resources at ":/shipped/<name>" as the program opens it. Linking shipped_data brings the
// files into the program.
const QStringList& shippedTableFiles();

}  // namespace vitaplena
