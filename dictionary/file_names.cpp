#include "dictionary/file_names.h"

namespace vlm {

String<100> Gd_File_Red_Document;

String<100> Gd_File_PC_MSISCONT;
String<100> Gd_File_PC_RV435MM;
String<100> Gd_CSV;

} // namespace vlm
