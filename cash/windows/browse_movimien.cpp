#include "cash/windows/browse_movimien.h"

#include <QAbstractButton>

#include "cash/cash_words.h"
#include "cash/daily_balances.h"
#include "cash/exchange_rates.h"
#include "dictionary/whole_figures.h"
#include "shell/support/check_open.h"
#include "shell/support/procedure_call.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/standard_warning.h"

namespace vlm::cash {

BROWSEMOVIMIEN::BROWSEMOVIMIEN()
    : BrowseProcedure("BROWSEMOVIMIEN", layout())
{
    setRights("BrowseMovimien", "Access|Agregar|Cambiar|Eliminar");
    useFile(movements);
    useFile(accounts);
    useFile(boxes);
    useFile(balances);
    bindTo(bindings());
    bindings().addLocal("Gd_Saldo_Actual", Gd_Saldo_Actual);
    const auto always = [] { return true; };
    addList({ .list = List,
        .file = BrowseFile::of(movements),
        .lookups = { BrowseLookup::byFields(accounts, "KeyCodigo_Cuenta", { "CODIGO_CUENTA" }) },
        // The box and currency hold the key's leading fields, and the dates its last: no movement of
        // another box or currency, or of a day outside the range, is read.
        .sorts = { { .key = "KeyCaja_Moneda_Fecha",
            .locator = LocatorKind::Step,
            .range = rangeOn(GD_CAJA, Gd_Moneda),
            .filter = [this] { return listed(); },
            .bound = [this] { return FieldValue { std::int64_t { Gd_Fecha_Hasta } }; },
            .start = [this] { return FieldValue { std::int64_t { Gd_Fecha_Desde } }; } } },
        .sheet = Sheet,
        .colours = { { "MOV:MONTO_INGRESO", ColourRule(always, CellColour::Blue) },
            { "MOV:MONTO_EGRESO", ColourRule(always, CellColour::Red) } },
        .rulesRead = FieldNames { "MOV:MONEDA" },
        .insert = Insert,
        .change = Change,
        .remove = Delete,
        .form = "UPDATEMOVIMIEN" });
    setCloseButton(Close);
    connect(control<QAbstractButton>(PickBox), &QAbstractButton::clicked, this, [this] { pickBox(); });
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
        switch (controls().idOf(number)) {
        case BoxEntry:
            boxTyped();
            break;
        case Currency:
        case From:
        case To:
            selectionChanged();
            break;
        default:
            break;
        }
    });
}

// Every opening starts on the first box, in soles, today.
void BROWSEMOVIMIEN::setUp()
{
    startOnFirstBox();
    Gd_Fecha_Desde = today();
    Gd_Fecha_Hasta = today();
}

// Today's rate first, before the rights: the movements take it. The rate list lets go of a user who
// may not add the rate; this list then opens, and its form refuses dollar movements until the rate is
// there. A rate file that cannot be read (a server out of reach) is told as what it is, once, and the
// list does not open: nobody is sent to enter a rate that is there.
bool BROWSEMOVIMIEN::admitsRequest()
{
    File<Dolar> rates;
    if (!CHECKOPEN(rates))
        return false;
    const DayRate rate = checkTodaysRate(rates);
    if (!rate.read) {
        STANDARDWARNING(35, rates.name(), {}, rate.read);
        return false;
    }
    if (!rate.found) {
        rates.close();
        questionPresenter().tell({ "Administrador", "DEBE INGRESAR EL TIPO DE CAMBIO", NoticeIcon::Stop });
        callProcedure("BROWSEDOLAR", CallRequest {}, this);
    }
    return true;
}

// The key compares the currency without regard to case; the list keeps the exact word.
bool BROWSEMOVIMIEN::listed() const
{
    return movements.rec.MONEDA == Gd_Moneda;
}

bool BROWSEMOVIMIEN::boxExists()
{
    boxes.clear();
    boxes.rec.CODIGO_CAJA = GD_CAJA;
    return static_cast<bool>(boxes.get("KeyCodigo_Caja"));
}

void BROWSEMOVIMIEN::boxTyped()
{
    if (!boxExists()) {
        pickBox();
        return;
    }
    selectionChanged();
}

// The box list, at the box; a cancelled pick keeps the box and puts the focus back on it.
void BROWSEMOVIMIEN::pickBox()
{
    boxes.clear();
    boxes.rec.CODIGO_CAJA = GD_CAJA;
    const CallAnswer answer = call("BROWSECAJA", { Request::Select, boxes.rec });
    const Caja* chosen = answer.completed() ? answer.recordAs<Caja>() : nullptr;
    if (chosen)
        GD_CAJA = chosen->CODIGO_CAJA;
    selectionChanged();
    if (!chosen)
        focusControl(controls().number(BoxEntry));
}

void BROWSEMOVIMIEN::selectionChanged()
{
    setForceRefresh(true);
    refresh();
}

// The box's name and today's running balance, whatever dates are shown.
void BROWSEMOVIMIEN::refreshWindow()
{
    GD_NOMBRE = boxExists() ? boxes.rec.NOMBRE_CAJA.str() : std::string();
    if (const auto balance = dayBalance(balances, GD_CAJA, Gd_Moneda, today()))
        Gd_Saldo_Actual = *balance;
    BrowseProcedure::refreshWindow();
}

WindowLayout BROWSEMOVIMIEN::layout()
{
    std::vector<ControlDecl> controls = CashParameters::askingControls(PickBox, BoxEntry, BoxName, Currency, From, To);
    for (ControlDecl& c : std::vector<ControlDecl> {
             prompt("SALDO ACTUAL :"),
             entry("Gd_Saldo_Actual", WholeAmountPicture).named(Balance).asReadOnly(),
             sheet({ tab("Fecha", {}) }).named(Sheet),
             vlm::list("MOV:FECHA",
                 { { "Fecha", "MOV:FECHA", "@d06b", 10 }, { "Nombre Cuenta", "CUE:NOMBRE_CUENTA", "@s40", 30 },
                     { "Ingreso", "MOV:MONTO_INGRESO", WholeAmountPicture, 15 },
                     { "Egreso", "MOV:MONTO_EGRESO", WholeAmountPicture, 15 },
                     { "Observacion", "MOV:OBSERVACION", "@s40", 30 } })
                 .named(List),
             button("&Agregar").named(Insert).guardedBy("Agregar"),
             button("&Cambiar").named(Change).guardedBy("Cambiar"),
             button("&Eliminar").named(Delete).guardedBy("Eliminar"),
             button("Cerrar").named(Close).asCancel(),
             button("Ayuda").named(Help),
         })
        controls.push_back(std::move(c));
    return { .kind = WindowKind::Child, .title = "Consulta Movimientos de Caja", .controls = std::move(controls) };
}

} // namespace vlm::cash
