#pragma once

#include "dictionary/fixed_string.h"

namespace vlm {

// Names of the data files that are not fixed: the shared files take the configured data folder at
// sign-on; the accounting exports set theirs just before they write.
extern String<100> Gd_File_Red_Document;

extern String<100> Gd_File_PC_MSISCONT;
extern String<100> Gd_File_PC_RV435MM;
extern String<100> Gd_CSV;

} // namespace vlm
