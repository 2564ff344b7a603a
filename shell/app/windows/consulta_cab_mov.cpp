/*
 * Shows movement headers above and the lines of the highlighted header below. The constructor
 * opens the files and declares the two lists; the second is ranged on the movement number held in
 * the header's record, so moving through the headers decides which lines appear. Adding and
 * changing go to the forms CAMBIACABMOV and CAMBIADETMOV, named here by text.
 */
#include "shell/app/windows/consulta_cab_mov.h"

#include "dictionary/whole_figures.h"

#include <cmath>

namespace vlm {

CONSULTACABMOV::CONSULTACABMOV()
    : BrowseProcedure("CONSULTACABMOV", layout())
{
    setRights("ConsultaCabMov", "Access");
    useFile(art);
    useFile(cab);
    useFile(con);
    useFile(det);
    useFile(mon);
    useFile(tco);
    useFile(tra);
    useFile(uni);
    // The sorts stand in the order of the tabs on Sheet: CabMov01 for NroMov, CabMov02 for Fecha,
    // so the two must be reordered together. The contact lookup fills its key in code, turning a
    // header value of 125.0 into 125, and that code reads CAB:CONCOD, which is not a column;
    // rulesRead names the field for that reason.
    addList({ .list = Headers,
        .file = BrowseFile::of(cab),
        .lookups = {
            BrowseLookup::byFields(tco, "KeyCodCom", {"CODCOM"}),
            BrowseLookup::byFields(mon, "Moneda01", {"MONCOD"}),
            // The header keeps the contact code as a real number; the contact's is whole.
            BrowseLookup::of(con, "Contac01", [this] { con.rec.CONCOD = static_cast<Long>(std::trunc(cab.rec.CONCOD)); }),
            BrowseLookup::byFields(tra, "Transa01", {"TRACOD"}),
        },
        .sorts = { { .key = "CabMov01", .locator = LocatorKind::Incremental },
            { .key = "CabMov02", .locator = LocatorKind::Incremental } },
        .sheet = Sheet,
        .rulesRead = FieldNames { "CAB:CONCOD" },
        .insert = AddHeader,
        .change = ChangeHeader,
        .remove = DeleteHeader,
        .form = "CAMBIACABMOV",
        .menu = { .insert = "Agregar", .change = "Cambiar", .remove = "Eliminar" } });
    // The range refers to cab.rec.NROMOV itself, so this list depends on the header list having
    // loaded its current record. Unit and article are looked up from each line's codes to supply
    // the abbreviation and the article name.
    addList({ .list = Lines,
        .file = BrowseFile::of(det),
        .lookups = {
            BrowseLookup::byFields(uni, "KeyUndCod", {"UNDCOD"}),
            BrowseLookup::byFields(art, "Articu06", {"ARTCOD"}),
        },
        .sorts = { { .key = "DetMov01", .locator = LocatorKind::Step, .range = rangeOn(cab.rec.NROMOV) } },
        .insert = InsertLine,
        .change = ChangeLine,
        .remove = DeleteLine,
        .form = "CAMBIADETMOV",
        .menu = { .insert = "&Insert", .change = "&Change", .remove = "&Delete" },
        .rows = 6 });
}

WindowLayout CONSULTACABMOV::layout()
{
    // The names given to lists and buttons are what the constructor's addList calls refer to, so a
    // control renamed here must be renamed there too. Contact name and currency symbol come from
    // the looked-up records, not from the header, and the totals shown are the stored ones.
    return { .kind = WindowKind::Child,
        .title = "CABMOV",
        .controls = {
            list("CAB:NROMOV",
                { { "# Mov", "CAB:NROMOV", "@p#######p", 8 }, { "Fecha", "CAB:FECHA", "@d06b", 10 },
                    { "Anu", "CAB:FLGANU", "@s2", 3 }, { "Imp", "CAB:IMPRESO", "@s2", 3 },
                    { "Tipo", "CAB:TIPMOV", "@s10", 8 }, { "Dc", "CAB:DOCCOD", "@s2", 3 },
                    { "Ser", "CAB:SERIE", "@p###p", 4 }, { "Numero", "CAB:NUMERO", "@p#######p", 8 },
                    { "Razon Social", "CON:CONRAZ", "@s60", 25 }, { "Ref", "CAB:REFCOD", "@s2", 3 },
                    { "Ser", "CAB:REFSER", "@p###p", 4 }, { "Numero", "CAB:REFNUM", "@p#######p", 8 },
                    { "M", "MON:MONSIM", "@s3", 3 }, { "Total", "CAB:TOTAL", WholeAmountPicture, 15 } })
                .named(Headers),
            button("Agregar").named(AddHeader),
            button("Cambiar").named(ChangeHeader),
            button("Eliminar").named(DeleteHeader),
            list("DET:LINCOD",
                { { "Cod", "DET:ARTCOD", "@p####p", 5 }, { "Articulo", "ART:ARTNOM", "@s40", 30 },
                    { "Cantidad", "DET:CANTID", WholeQuantityPicture, 16 }, { "Und", "UNI:UNDABR", "@s10", 6 },
                    { "Precio", "DET:PRECIO", WholeQuantityPicture, 16 },
                    { "Total", "DET:TOTAL", WholeAmountPicture, 15 } })
                .named(Lines),
            button("&Insert").named(InsertLine),
            button("&Change").named(ChangeLine),
            button("&Delete").named(DeleteLine),
            sheet({ tab("NroMov", {}), tab("Fecha", {}) }).named(Sheet),
        } };
}

} // namespace vlm
