// The fonts that the catalogue always lists, whether or not their faces are installed.
#pragma once

#include "fonts/catalogue/avail_font_list.h"

namespace kvx {

// The first is the substitute for a download that cannot be converted; its face is built into the library.
CAvailFontList BuiltinFontTable();
// The fonts that stand for a host's outline faces. The first is the choice when no font scores.
CAvailFontList BuiltinWinFontTable();

}  // namespace kvx
