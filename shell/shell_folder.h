#pragma once

#include <QString>

namespace vitaplena {

// The folder number of the user's documents folder.
inline constexpr int CSIDL_PERSONAL = 5;

// The path of a special folder of the user, without a trailing separator. For
// CSIDL_PERSONAL, the user's XDG documents folder. With lCreate, a missing
// folder is created, and the home folder answers when it cannot be had;
// without it, the folder only when it exists, else an empty text. Other folder
// numbers are unknown here and give an empty text.
QString GETSHELLFOLDER(int nFolder, bool lCreate = true);

}  // namespace vitaplena
