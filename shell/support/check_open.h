#pragma once

#include "dictionary/engine/file_handle.h"

namespace vlm {

// Opens a data file for a procedure, mending what can be mended on the way: a missing file is created
// when allowed, damaged keys are rebuilt when the user agrees. What cannot be mended ends the program
// through the standard warnings, so in the running program a caller never sees a failure. The answer
// is false only when the end of the program was intercepted (tests do), and then the file is not open.
//
// Callers use three forms: with create 1 for the shared and configuration files, with create 0 for
// the tables of outside systems, and with the file alone for work and export files. A file that the
// system keeps itself (declared creatable) is created when missing in every form; the tables of
// outside systems never are.
bool CHECKOPEN(FileHandle& file);
bool CHECKOPEN(FileHandle& file, int overrideCreate);
bool CHECKOPEN(FileHandle& file, int overrideCreate, OpenMode overrideOpenMode);

} // namespace vlm
