/*
 * Looks up display names by code through four record files that one object keeps open. The lookups
 * share a template that takes the file, the code field, the key and the name field, so open() has
 * to succeed before the first of them.
 */
#include "sales/admin/export_names.h"

#include <initializer_list>

namespace vlm::sales {

namespace {

template <class R, class Code, class Name>
std::string nameOf(File<R>& file, Code R::*code, Code value, const char* key, Name R::*name)
{
    file.clear();
    file.rec.*code = value;
    // Any failed get gives an empty name, so the caller can't tell a read error from a missing
    // record.
    if (!file.get(key))
        return {};
    return (file.rec.*name).str();
}

} // namespace

Status ExportNames::open()
{
    for (FileHandle* file : std::initializer_list<FileHandle*> { &lin_, &art_, &uni_, &con_ })
        if (Status opened = file->open(); !opened)
            return opened;
    return Status::ok();
}

std::string ExportNames::lineName(const String<3>& line)
{
    // A blank line code is answered without a seek.
    return line.blank() ? std::string() : nameOf(lin_, &Linea::LINCOD, line, "Linea01", &Linea::LINNOM);
}

std::string ExportNames::articleName(Long article)
{
    return nameOf(art_, &Articulo::ARTCOD, article, "Articu06", &Articulo::ARTNOM);
}

std::string ExportNames::unitAbbreviation(Long unit)
{
    return nameOf(uni_, &Unidades::UNDCOD, unit, "KeyUndCod", &Unidades::UNDABR);
}

// A client of code 0 is no client: its name is blank whatever a contact 0 may hold.
std::string ExportNames::clientName(Long client)
{
    return client == 0 ? std::string() : nameOf(con_, &Contacto::CONCOD, client, "Contac01", &Contacto::CONRAZ);
}

} // namespace vlm::sales
