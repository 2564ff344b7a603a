/*
 * Exports clients to a dBase table in two stages: the rows are gathered in memory from the
 * salesman links, each joined to its contact and zone, and then written in one go. Failures travel
 * as message text, an empty string meaning success, so a read error ends the export before the
 * table is touched.
 */
#include "masters/client_export.h"

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/venclien.h"

#include <system_error>

namespace vlm::masters {

CLIENTES clientRow(const Contacto& contact, const Zona& zone)
{
    CLIENTES row;
    row.RAZSOC = contact.CONRAZ;
    row.RAZCOM = contact.RAZCOM;
    row.RUC = contact.CONRUC;
    row.DIRECCION = contact.CONDIR;
    row.DISTRITO = zone.ZONNOM;
    row.TELEFONOS = contact.CONTEL;
    row.CELULARES = contact.CONCEL;
    row.FAXES = contact.CONFAX;
    row.LOGISTICA = contact.LOGISTICA;
    row.MAIL = contact.CONMAIL;
    row.ESTADO = contact.ESTADO;
    row.AGERET = contact.AGERET;
    return row;
}

namespace {

// A key not found or the end of the records is an ordinary answer here; other failures must stop
// the export.
bool isReadError(const Status& status)
{
    return !status && status.code != ErrorCode::KeyNotFound && status.code != ErrorCode::NoMoreRecords;
}

} // namespace

ClientRows collectClientRows(Long salesman)
{
    ClientRows out;
    File<VenClien> links;
    File<Contacto> contacts;
    File<Zona> zones;
    for (FileHandle* file : std::initializer_list<FileHandle*> { &links, &contacts, &zones })
        if (Status opened = file->open(); !opened) {
            out.error = opened.message;
            return out;
        }
    links.rec.VENCOD = salesman;
    // A salesman above 0 fixes the key's first field; 0 or less fixes none, so the walk covers the
    // links of all salesmen.
    links.setAtPrefix("KeyVendedor_Cliente", salesman > 0 ? 1 : 0, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = links.next();
        if (read.code == ErrorCode::NoMoreRecords)
            break;
        if (!read) {
            out.error = read.message;
            return out;
        }
        if (salesman > 0 && links.rec.VENCOD != salesman)
            break; // a salesman's links stand together in this order
        contacts.clear();
        contacts.rec.CONCOD = links.rec.CONCOD;
        if (const Status found = contacts.get("Contac01"); !found) {
            if (isReadError(found)) {
                out.error = found.message;
                return out;
            }
            // A link whose contact is gone yields no row, whereas a missing zone still yields one.
            continue;
        }
        zones.clear();
        zones.rec.ZONCOD = contacts.rec.ZONCOD;
        if (const Status zone = zones.get("Zona01"); !zone) {
            if (isReadError(zone)) {
                out.error = zone.message;
                return out;
            }
            // The failed lookup must not leave its key or an earlier zone's name for this row.
            zones.clear();
        }
        out.rows.push_back(clientRow(contacts.rec, zones.rec));
    }
    return out;
}

std::string writeClientTable(const std::filesystem::path& table, const std::vector<CLIENTES>& rows, std::string* note)
{
    std::error_code ec;
    if (table.has_parent_path())
        std::filesystem::create_directories(table.parent_path(), ec);
    // With no parent folder in the path nothing was created, and the code is still clear.
    if (ec)
        return fileSystemFailure(table.parent_path(), "CREAR LA CARPETA", ec.value()).message;
    const DbfStatus written = DbfFile<CLIENTES>::writeAll(
        table, CLIENTES_file, rows, [&](std::size_t at) { return "EL CLIENTE " + rows.at(at).RAZSOC.str(); });
    if (!written)
        return written.message();
    // The note is filled in only after a successful write; a null pointer means the caller does
    // not want it.
    if (note)
        *note = written.note();
    return {};
}

std::string exportClients(Long salesman, const std::filesystem::path& table, std::string* note)
{
    ClientRows collected = collectClientRows(salesman);
    // Rows read before a failure are still in the result, so the error is checked first to keep a
    // partial list from being written.
    if (!collected.error.empty())
        return collected.error;
    return writeClientTable(table, collected.rows, note);
}

} // namespace vlm::masters
