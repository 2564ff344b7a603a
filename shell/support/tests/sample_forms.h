/*
 * Builds update forms by handing UpdateForm a name, a window layout and a set of options, then
 * binding the record to edit in the constructor body. The bound record is a public member, so a
 * test can set and read its fields without going through the controls. Entries name their fields
 * by strings such as ZON:ZONCOD, while each enum gives numbers to the same controls, so layout and
 * enum must change together. The article form's child list names UPDATEEQUIVALE, the name the
 * equivalence form gives itself.
 */
#pragma once

#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/mdh_tc.h"
#include "dictionary/records/unidades.h"
#include "dictionary/records/zona.h"
#include "shell/support/form/update_form.h"

#include <vector>

// Update forms of each shape the form kind serves, over the system's own files, made for the tests only.
namespace vlm::test {

// A zone: numbered automatically, its name unique.
class ZoneForm final : public UpdateForm {
public:
    // The numbers follow the order of the controls in the layout, counted from 1: the code's
    // prompt is 1 and its entry 2. A control inserted in the layout but not here would shift the
    // numbers after it.
    enum Control { CodePrompt = 1, Code, NamePrompt, Name };

    // autoKey names the key the number is drawn from, so the code entry is read-only and only the
    // name is left to type.
    ZoneForm()
        : UpdateForm("UPDATEZONA",
            { .kind = WindowKind::Dialog,
                .title = "Actualizar Zona",
                .controls = withFormButtons({
                    prompt("&Código:"),
                    entry("ZON:ZONCOD", "@n6").asReadOnly(),
                    prompt("&Nombre:"),
                    entry("ZON:ZONNOM", "@s40"),
                }) },
            { .insertTitle = "Agregando zona",
                .changeTitle = "Cambiando zona",
                .autoKey = "Zona01",
                .keyLabels = { { "Zona01", "Codigo" }, { "Zona02", "Nombre" } } })
    {
        // Bound in the body because zones is a member, and members are constructed after the
        // UpdateForm base.
        formOver(zones);
    }

    File<Zona> zones;
};

// An article: numbered automatically, with a line that must exist and is chosen from a pick list
// (looked up even when blank), a unit that must exist when given (no pick list), and the list of its
// unit equivalences.
class ArticleForm final : public UpdateForm {
public:
    // Fifteen enumerators match the fifteen controls below one for one. Line (6), LinePick (7),
    // Unit (10) and Units to DeleteUnit (12 to 15) are also passed to lookup and childList, so a
    // number out of step would tie a lookup or the list to the wrong control.
    enum Control {
        CodePrompt = 1,
        Code,
        NamePrompt,
        Name,
        LinePrompt,
        Line,
        LinePick,
        LineName,
        UnitPrompt,
        Unit,
        UnitName,
        Units,
        AddUnit,
        ChangeUnit,
        DeleteUnit,
    };

    ArticleForm()
        : UpdateForm("UPDATEARTICULO",
            { .kind = WindowKind::Dialog,
                .title = "Actualizar Artículo",
                .controls = withFormButtons({
                    prompt("&Código:"),
                    entry("ART:ARTCOD", "@n6").asReadOnly(),
                    prompt("&Nombre:"),
                    entry("ART:ARTNOM", "@s40"),
                    prompt("&Línea:"),
                    entry("ART:LINCOD", "@s3"),
                    button("..."),
                    entry("LIN:LINNOM", "@s40").asReadOnly(),
                    prompt("&Unidad:"),
                    entry("ART:UNDCOD", "@n4"),
                    entry("UNI:UNDNOM", "@s40").asReadOnly(),
                    list("EQU:UNDCOD",
                        { { "Unidad", "EQU:UNDCOD", "@n4", 6 }, { "Equivalencia", "EQU:EQUIVALENCIA", "@n10.3", 10 } }),
                    button("&Agregar"),
                    button("&Cambiar"),
                    button("&Eliminar"),
                }) },
            { .insertTitle = "Agregando artículo", .changeTitle = "Cambiando artículo", .autoKey = "Articu06" })
    {
        formOver(articles);
        // Ties the typed line code to key Linea01 of lines; the "..." button that follows the
        // entry in the layout opens the pick list.
        lookup({ .entry = Line, .label = "Linea", .pickList = "BROWSELINEA", .required = true, .button = LinePick },
            lines, "Linea01");
        lookup({ .entry = Unit, .label = "Unidad" }, units, "KeyUndCod");
        // The range on ARTCOD keeps the list to the equivalences of the article in this form's own
        // record.
        childList(equivalences,
            { .list = Units,
                .sorts = { { .key = "KeyArtCod", .range = rangeOn(articles.rec.ARTCOD) } },
                .insert = AddUnit,
                .change = ChangeUnit,
                .remove = DeleteUnit,
                .form = "UPDATEEQUIVALE" });
    }

    File<Articulo> articles;
    File<Linea> lines;
    File<Unidades> units;
    File<Equivale> equivalences;

protected:
    // EXONERADO has no control in this layout, so the user cannot enter it here; its starting
    // value comes from this line.
    void primeFields() override { articles.rec.EXONERADO = "NO"; }
};

// The unit equivalences of an article, added one after another.
class EquivalenceLineForm final : public UpdateForm {
public:
    enum Control { ArticlePrompt = 1, Article, UnitPrompt, Unit, FactorPrompt, Factor };

    // The article code cannot be typed here, so it has to be in the record already when the form
    // is shown.
    EquivalenceLineForm()
        : UpdateForm("UPDATEEQUIVALE",
            { .kind = WindowKind::Dialog,
                .title = "Equivalencias",
                .controls = withFormButtons({
                    prompt("&Artículo:"),
                    entry("EQU:ARTCOD", "@n6").asReadOnly(),
                    prompt("&Unidad:"),
                    entry("EQU:UNDCOD", "@n4"),
                    prompt("&Equivalencia:"),
                    entry("EQU:EQUIVALENCIA", "@n10.3"),
                }) },
            { .keyLabels = { { "KeyControl", "Unidad" } }, .detailLines = true })
    {
        formOver(equivalences);
    }

    // A separate object from ArticleForm's member of the same name, with its own rec: setting a
    // field in one does not change the other.
    File<Equivale> equivalences;
};

// A movement header whose number the user may change.
class MovementHeaderForm final : public UpdateForm {
public:
    enum Control { NumberPrompt = 1, Number };

    // Unlike the zone and article codes, the number is not read-only, and the empty options name
    // no automatic key.
    MovementHeaderForm()
        : UpdateForm("CAMBIACABMOV",
            { .kind = WindowKind::Dialog,
                .title = "Movimiento",
                .controls = withFormButtons({ prompt("&Número:"), entry("CAB:NROMOV", "@n8") }) },
            {})
    {
        formOver(headers);
    }

    File<CabMov> headers;
};

// A movement line: the file has no unique key, so the line handed over is found among those that
// repeat its key.
class MovementLineForm final : public UpdateForm {
public:
    enum Control { LinePrompt = 1, Line, ArticlePrompt, Article, QuantityPrompt, Quantity };

    MovementLineForm()
        : UpdateForm("UPDATEDETMOV",
            { .kind = WindowKind::Dialog,
                .title = "Línea de Movimiento",
                .controls = withFormButtons({
                    prompt("&Línea:"),
                    entry("DET:LINCOD", "@s3"),
                    prompt("&Artículo:"),
                    entry("DET:ARTCOD", "@n6"),
                    prompt("&Cantidad:"),
                    entry("DET:CANTID", "@n10.2"),
                }) },
            {})
    {
        formOver(lines);
    }

    File<DetMov> lines;
};

// An exchange rate of the accounting program's dBase table.
class ExchangeRateForm final : public UpdateForm {
public:
    enum Control { DayPrompt = 1, Day, BuyPrompt, Buy, SellPrompt, Sell };

    ExchangeRateForm()
        : UpdateForm("UPDATEMDH_TC",
            { .kind = WindowKind::Dialog,
                .title = "Tipo de Cambio",
                .controls = withFormButtons({
                    prompt("&Fecha:"),
                    entry("MDH:FECHA", "@d6"),
                    prompt("&Compra:"),
                    entry("MDH:TC", "@n12.7"),
                    prompt("&Venta:"),
                    entry("MDH:TV", "@n12.7"),
                }) },
            {})
    {
        // The rate is a table object, not a File, so it is bound with formOverTable where the
        // other forms use formOver.
        formOverTable(rate);
    }

    MDH_TC rate;
};

} // namespace vlm::test
