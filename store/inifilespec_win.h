#pragma once

#include <string>
#include <string_view>

#include "store/inifilespec.h"

namespace vitaplena {

// The user's "WIN.INI": on this system the file "win.ini" in the folder "Vitaplena" of the
// user's configuration folder ($XDG_CONFIG_HOME, else ~/.config), so usually
// ~/.config/Vitaplena/win.ini. Its values are returned as read, without trimming, and the
// folder is created by the first write. CREATE never creates it: its name is "win".
class WININIFILESPEC : public INIFILESPEC {
  public:
    WININIFILESPEC();

    // Where the file lives for the current environment.
    static std::string defaultPath();

    INIFILESPEC& WRITESTRING(std::string_view section, const std::optional<std::string>& key,
                             const std::optional<std::string>& value) override;
    // The value as read (blanks inside quotes kept); empty when the key is missing.
    std::string GETSTRING(std::string_view section, std::string_view key) const override;
};

}  // namespace vitaplena
