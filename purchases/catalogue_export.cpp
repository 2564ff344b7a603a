/*
 * Gathers one supplier's catalogue, joins each row to its supplier, line, article, unit and stock
 * records, and writes the result as a dbf table. The export collects first and reaches the table
 * only when the collection reported no error. The joins share the record buffers of one
 * ExportFiles, so the fields of a row are copied out before the walk moves to the next catalogue
 * record.
 */
#include "purchases/catalogue_export.h"

#include "dictionary/dbase/dbf_file.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/read_or_blank.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/unidades.h"

namespace vlm::purchases {

namespace {

struct ExportFiles {
    File<Catalogo> cat;
    File<Contacto> con;
    File<Linea> lin;
    File<Articulo> art;
    File<Unidades> uni;
    File<KrdexRes> kre;

    Status open()
    {
        for (FileHandle* f : std::initializer_list<FileHandle*> { &cat, &con, &lin, &art, &uni, &kre })
            if (Status s = f->open(); !s)
                return s;
        return Status::ok();
    }
};

Status exportRow(ExportFiles& f, CATAPROV& row)
{
    const Catalogo& c = f.cat.rec;
    // The braced list makes all five lookups, in order, before the first status is tested; the
    // first failure in list order is the one returned.
    for (Status s : { readOrBlank(f.con, "Contac01", [&](Contacto& r) { r.CONCOD = c.PROCOD; }),
             readOrBlank(f.lin, "Linea01", [&](Linea& r) { r.LINCOD = c.LINCOD; }),
             readOrBlank(f.art, "Articu06", [&](Articulo& r) { r.ARTCOD = c.ARTCOD; }),
             readOrBlank(f.uni, "KeyUndCod", [&](Unidades& r) { r.UNDCOD = c.UNDCOD; }),
             readOrBlank(f.kre, "KrdexR01", [&](KrdexRes& r) {
                 r.ALMCOD = CatalogueStockWarehouse;
                 r.ARTCOD = c.ARTCOD;
             }) })
        if (!s)
            return s;
    row.PROVEEDOR = f.con.rec.CONRAZ;
    row.LINEA = f.lin.rec.LINABR;
    row.ARTICULO = f.art.rec.ARTNOM;
    row.UNIDAD = f.uni.rec.UNDABR;
    row.STOCK = f.kre.rec.SALACT;
    row.FECHA = Date { c.FECHA };
    row.SOLES = c.PRESOL;
    row.DOLARES = c.PREDOL;
    return Status::ok();
}

} // namespace

CatalogueRows collectSupplierCatalogue(Long supplier)
{
    CatalogueRows out;
    ExportFiles files;
    if (Status opened = files.open(); !opened) {
        out.error = opened.message;
        return out;
    }
    files.cat.rec.PROCOD = supplier;
    // Only the supplier is set, and only one leading part of the key is matched, so the walk
    // starts just ahead of that supplier's first row.
    files.cat.setAtPrefix("Catalo01", 1, PrefixEdge::BeforeFirst);
    for (;;) {
        const Status read = files.cat.next();
        // Rows of one supplier stand together in the key, so another supplier's row ends the walk.
        // A failed read does not end it here: it passes on below and becomes the error.
        if (read.code == ErrorCode::NoMoreRecords || (read && files.cat.rec.PROCOD != supplier))
            break;
        CATAPROV row;
        const Status filled = read ? exportRow(files, row) : read;
        if (!filled) {
            out.error = filled.message;
            return out;
        }
        out.rows.push_back(row);
    }
    return out;
}

std::string exportSupplierCatalogue(Long supplier, const std::filesystem::path& table, std::string* note)
{
    const CatalogueRows collected = collectSupplierCatalogue(supplier);
    if (!collected.error.empty())
        return collected.error;
    const DbfStatus written = DbfFile<CATAPROV>::writeAll(table, CATAPROV_file, collected.rows, [&](std::size_t at) {
        const CATAPROV& row = collected.rows.at(at);
        return "EL PROVEEDOR " + row.PROVEEDOR.str() + ", ARTICULO " + row.ARTICULO.str();
    });
    if (!written)
        return written.message();
    if (note)
        *note = written.note();
    return {};
}

} // namespace vlm::purchases
