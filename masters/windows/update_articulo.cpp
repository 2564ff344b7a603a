/*
 * Edits one article record together with the list of units it is handled in. The constructor ties
 * the article to its line, its stock unit and the child list of equivalences. While the window is
 * open, `opened_` holds the stored record and `okPass_` tells whether OK started the current pass.
 * `checkEntry` uses both to demand a stock unit and to settle the change date. Once the article is
 * completed, `closingWindow` sees to the equivalence row of its stock unit.
 */
#include "masters/windows/update_articulo.h"

#include <QAbstractButton>

#include "dictionary/std_date.h"
#include "masters/unit_equivalence.h"
#include "shell/support/standard_warning.h"
#include "shell/support/warning_presenter.h"

namespace vlm::masters {

UPDATEARTICULO::UPDATEARTICULO()
    : UpdateForm("UPDATEARTICULO", layout(),
        { .insertTitle = "Agregando registro a Articulos",
            .changeTitle = "Cambiando registro a Articulos",
            .autoKey = "Articu06",
            .keyLabels = { { "Articu06", "Codigo" } } })
{
    setRights("UpdateArticulo", "Access");
    formOver(articles);
    // The line is marked required, so the lookup itself deals with an empty one; the stock unit
    // below is not, and an empty unit is caught by `stockUnitGiven` with its own message.
    lookup({ .entry = Line, .label = "Linea", .pickList = "BROWSELINEA", .required = true, .button = LinePick }, lines,
        "Linea01");
    lookup({ .entry = Unit, .label = "Unidad de Stock", .pickList = "BROWSEUNIDADES", .button = UnitPick }, units,
        "KeyUndCod");
    // The range follows `ARTCOD` in the form's own buffer, so the list holds the rows of the
    // article being edited. The lookup by `UNDCOD` fetches the unit record whose name fills the
    // first column. The three buttons work through the equivalence form.
    childList(equivalences,
        { .list = Units,
            .lookups = { BrowseLookup::byFields(units, "KeyUndCod", { "UNDCOD" }) },
            .sorts = { { .key = "KeyArtCod", .range = rangeOn(articles.rec.ARTCOD) } },
            .insert = AddUnit,
            .change = ChangeUnit,
            .remove = DeleteUnit,
            .form = "UPDATEEQUIVALE",
            .rows = 8 });
    keepHistoryOn({ Code, SupplierCode, Line, Exempt, Name, Unit, Minimum, Reorder, Maximum, Location, Changed });
    // OK's own checks run inside the pass the form kind starts on the click; `pressed` comes first.
    if (auto* ok = control<QAbstractButton>(okButton())) {
        connect(ok, &QAbstractButton::pressed, this, [this] { okPass_ = true; });
        // Qt runs the slots of a signal in the order they were connected, so this one has to come
        // after the form kind's own click handler. Cleared before the pass, the flag would switch
        // off both the stock unit check and the date stamping.
        connect(ok, &QAbstractButton::clicked, this, [this] { okPass_ = false; });
    }
}

// Static because its result is an argument of the base constructor, which runs before any member
// of this class exists. The order of the entries matters to `checkEntry`: `SupplierCode` is the
// first one open to typing, and `Changed` is the last entry of the tab.
WindowLayout UPDATEARTICULO::layout()
{
    std::vector<ControlDecl> controls {
        sheet({
                  tab("General",
                      {
                          prompt("CODIGO :"),
                          entry("ART:ARTCOD", "@p####p").named(Code).asReadOnly(),
                          prompt("CODIGO DEL PROVEEDOR :"),
                          entry("ART:ARTPRO", "@s20").named(SupplierCode).withTip("Código que le asigna el proveedor"),
                          prompt("LINEA :"),
                          button("...").named(LinePick),
                          entry("ART:LINCOD", "@s3").named(Line).withTip("Linea"),
                          entry("LIN:LINNOM", "@s40").named(LineName).asReadOnly(),
                          prompt("EXONERADO :"),
                          combo("ART:EXONERADO", { "NO", "SI" }).named(Exempt).withTip("Esta exonerado del IGV"),
                          prompt("NOMBRE :"),
                          entry("ART:ARTNOM", "@s40").named(Name).withTip("Nombre"),
                          prompt("UNIDAD STOCK :"),
                          button("...").named(UnitPick),
                          entry("ART:UNDCOD", "@p###p").named(Unit).withTip("Unidad de stock para los inventarios"),
                          entry("UNI:UNDNOM", "@s40").named(UnitName).asReadOnly(),
                          prompt("STOCK MINIMO :"),
                          entry("ART:ARTSTKMIN", "@n10.3").named(Minimum).withTip("Stock Minimo"),
                          prompt("STOCK REPOSICION :"),
                          entry("ART:ARTSTKREP", "@n10.3").named(Reorder).withTip("Stock de Reposición"),
                          prompt("STOCK MAXIMO :"),
                          entry("ART:ARTSTKMAX", "@n10.3").named(Maximum).withTip("Stock Máximo"),
                          prompt("UBICACION :"),
                          entry("ART:UBICACION", "@s10").named(Location).withTip("Ubicación dentro del almacén"),
                          prompt("MODIFICACION :"),
                          entry("ART:FECHA_MODIFICACION", "@d06b")
                              .named(Changed)
                              .withTip("Fecha de la última modificación"),
                      }),
                  tab("UNIDADES DE MEDIDA",
                      {
                          list("EQU:UNDCOD",
                              { { "Unidad", "UNI:UNDNOM", "@s40", 40 },
                                  { "Equivalencia", "EQU:EQUIVALENCIA", "@n10.3", 10 } })
                              .named(Units),
                          button("&Agregar").named(AddUnit),
                          button("&Cambiar").named(ChangeUnit),
                          button("&Eliminar").named(DeleteUnit),
                      }),
              })
            .named(Sheet),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Articulos",
        .controls = withFormButtons(std::move(controls), "OK") };
}

bool UPDATEARTICULO::prepareRecords()
{
    // The base goes first and may refuse; the copy below is taken only once it has succeeded.
    if (!UpdateForm::prepareRecords())
        return false;
    if (originalRequest() == Request::Change) {
        // The copy must precede the new date, or the stored date would be lost and
        // `stampChangeDate` could not put it back. Other requests leave `opened_` empty, which
        // turns that method off for them.
        opened_ = articles.rec;
        articles.rec.FECHA_MODIFICACION = today();
    }
    return true;
}

// Gives a record its starting values. "NO" is one of the two choices of the `Exempt` combo, so the
// control can show it.
void UPDATEARTICULO::primeFields()
{
    articles.rec.EXONERADO = "NO";
    articles.rec.FECHA_MODIFICACION = today();
}

bool UPDATEARTICULO::checkEntry(int number)
{
    // The stock unit is asked for before any other entry of the pass is checked.
    if (okPass_ && number == SupplierCode && !stockUnitGiven())
        return false;
    // By this entry the ones before it have passed their typed values to the record, which the
    // comparison with the stored copy depends on.
    if (number == Changed)
        stampChangeDate();
    return true;
}

// Returns true only when the unit's text could be taken and the code is not zero. Whether the unit
// exists is left to its lookup, when the pass reaches that entry.
bool UPDATEARTICULO::stockUnitGiven()
{
    // The unit's entry comes later in the pass: its typed text is taken now, without its lookup.
    if (!bindings().accept(Unit))
        return false;
    // Zero stands for no unit chosen.
    if (articles.rec.UNDCOD != 0)
        return true;
    warningPresenter().present({ .id = 0,
        .caption = MissingUnitCaption.toStdString(),
        .text = MissingUnitText.toStdString(),
        .icon = WarningIcon::Information,
        .buttons = static_cast<unsigned>(WarningButton::Ok),
        .defaultButton = WarningButton::Ok });
    // The pass stops at `SupplierCode`, so the focus is moved by hand to the entry that has to be
    // filled.
    control(Unit)->setFocus();
    return false;
}

// A change that alters nothing keeps the stored date, so that opening and closing an article is not
// counted as a modification; any other change is written with the date shown (today, unless typed).
void UPDATEARTICULO::stampChangeDate()
{
    // Checks outside the OK pass must not touch the date, and without a stored copy there is
    // nothing to compare with.
    if (!okPass_ || !opened_)
        return;
    // The stored date is put into a scratch copy so that the comparison covers every field but the
    // date, which `prepareRecords` has already replaced.
    Articulo typed = articles.rec;
    typed.FECHA_MODIFICACION = opened_->FECHA_MODIFICACION;
    // With a date stored on Monday and the form opened on Wednesday, the entry shows Wednesday. If
    // nothing was altered, Monday goes back into the record. If the user typed Tuesday, the second
    // test fails and Tuesday is written.
    if (typed == *opened_ && articles.rec.FECHA_MODIFICACION == today())
        articles.rec.FECHA_MODIFICACION = opened_->FECHA_MODIFICACION;
}

bool UPDATEARTICULO::closingWindow()
{
    if (!UpdateForm::closingWindow())
        return false;
    // A cancelled form adds no row, and neither does an article whose unit is still zero.
    if (localResponse() == Response::Completed && articles.rec.UNDCOD != 0) {
        // Written outside the article's own write: a failure leaves the article as written, and the user
        // is told so that the row can be added from the units list.
        const Status added = UnitEquivalence(equivalences).ensureStockUnit(articles.rec.ARTCOD, articles.rec.UNDCOD);
        if (!added)
            STANDARDWARNING(14, {}, {}, added);
    }
    // The window closes even when the row could not be added, since the article itself is already
    // written.
    return true;
}

} // namespace vlm::masters
