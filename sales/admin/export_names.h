#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/unidades.h"

#include <string>

namespace vlm::sales {

// The names a spreadsheet table writes beside the codes of its rows, each read for the code it is
// asked and blank when that record is gone or the code is 0 (no client), never what an earlier
// lookup left in a buffer.
class ExportNames {
public:
    Status open();
    std::string lineName(const String<3>& line);
    std::string articleName(Long article);
    std::string unitAbbreviation(Long unit);
    std::string clientName(Long client);

private:
    File<Linea> lin_;
    File<Articulo> art_;
    File<Unidades> uni_;
    File<Contacto> con_;
};

} // namespace vlm::sales
