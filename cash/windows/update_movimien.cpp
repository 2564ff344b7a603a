/*
 * Runs the form of one movement, whose amounts depend on the type of its account. readAccount()
 * fills the accounts buffer from the movement's code, and the methods that apply or check the type
 * take it from that buffer, so it must hold the movement's account by then. An account typed or
 * picked goes through chooseAccount(); OK goes through checkRecord(), which refuses the movement
 * or fills in its derived fields. The writing is left to the MovementFormStore.
 */
#include "cash/windows/update_movimien.h"

#include <QAbstractButton>

#include "cash/exchange_rates.h"
#include "cash/movement_rules.h"
#include "cash/windows/movement_form_store.h"
#include "dictionary/whole_figures.h"
#include "shell/support/process/question_presenter.h"

namespace vlm::cash {

UPDATEMOVIMIEN::UPDATEMOVIMIEN()
    : UpdateForm("UPDATEMOVIMIEN", layout(),
        { .insertTitle = "Agregando registro a Movimientos", .changeTitle = "Cambiando registro a Movimientos" })
{
    setRights("UpdateMovimien", "Access|...|OK|Cancelar|Ayuda");
    useFile(balances);
    useFile(rates);
    formOver(movements, std::make_unique<MovementFormStore>(movements, balances));
    lookup({ .entry = BoxEntry, .label = "Caja", .required = true }, boxes, "KeyCodigo_Caja");
    lookup({ .entry = AccountEntry,
               .label = "MOV:Codigo_Cuenta",
               .pickList = "SELECTCUENTAS",
               .required = true,
               .button = PickAccount },
        accounts, "KeyCodigo_Cuenta");
    keepHistoryOn({ Date, AccountEntry, Income, Expense, Remark });
    completeByEnterAfter({ Income, Expense });
    // Connected after the lookup's own handler, so it sees the account just picked.
    connect(control<QAbstractButton>(PickAccount), &QAbstractButton::clicked, this, [this] {
        if (readAccount())
            chooseAccount();
        // Done even when no account was read or its type was refused, so that the screen follows
        // the code now in the record.
        setForceRefresh(true);
        refresh();
    });
}

void UPDATEMOVIMIEN::tell(std::string_view text)
{
    questionPresenter().tell({ "Administrador", std::string(text), NoticeIcon::Stop });
}

// A movement of another day is refused before anything opens: its share of that day is fixed.
bool UPDATEMOVIMIEN::admitsRequest()
{
    const Request asked = request().request;
    if (asked != Request::Change && asked != Request::Delete)
        return true;
    const Movimien* handed = request().recordAs<Movimien>();
    // A request that hands over no record is refused as well, since nothing shows that it belongs
    // to today.
    if (handed && belongsToDay(*handed, today()))
        return true;
    tell(NotOfTheDayMessage);
    return false;
}

// The box and currency came with the record from the list, and stay.
void UPDATEMOVIMIEN::primeFields()
{
    movements.rec.FECHA = today();
    // Both amounts start at zero, so that neither side is taken as entered before the user has
    // typed one.
    movements.rec.MONTO_INGRESO = 0;
    movements.rec.MONTO_EGRESO = 0;
}

void UPDATEMOVIMIEN::windowOpened()
{
    setControlEnabled(controls().number(BoxEntry), false);
    setControlEnabled(controls().number(Currency), false);
    // Remembered before the user can touch anything: the amounts the record opens with go with the
    // account it opens with.
    amountsAccount_ = movements.rec.CODIGO_CUENTA;
    // Only a change has its type applied at opening. On an insert the entries are set once an
    // account is chosen, through chooseAccount().
    if (originalRequest() == Request::Change && readAccount())
        applyAccountType();
}

bool UPDATEMOVIMIEN::readAccount()
{
    accounts.clear();
    accounts.rec.CODIGO_CUENTA = movements.rec.CODIGO_CUENTA;
    // False only says that the code has no row; nothing is told to the user here, so each caller
    // decides what that means.
    return static_cast<bool>(accounts.get("KeyCodigo_Cuenta"));
}

bool UPDATEMOVIMIEN::applyAccountType()
{
    const AmountEntries entries = amountEntriesFor(accounts.rec.TIPO_CUENTA);
    // Checked before the entries are touched, so a refused account leaves both amounts enabled or
    // disabled as they were.
    if (entries.refused) {
        tell(SummaryAccountMessage);
        focusControl(controls().number(AccountEntry));
        return false;
    }
    // An entry without a value leaves its control in its present state; the dereferenced value,
    // when there is one, says whether to enable or disable it.
    if (entries.income)
        setControlEnabled(controls().number(Income), *entries.income);
    if (entries.expense)
        setControlEnabled(controls().number(Expense), *entries.expense);
    if (entries.focus == AmountFocus::Income)
        focusControl(controls().number(Income));
    if (entries.focus == AmountFocus::Expense)
        focusControl(controls().number(Expense));
    return true;
}

bool UPDATEMOVIMIEN::chooseAccount()
{
    if (!applyAccountType())
        return false;
    // With amounts entered for account 101, choosing 102 empties whichever amount 102 does not
    // take and remembers 102. Accepting 102 again finds the codes equal and leaves the amounts
    // alone.
    if (movements.rec.CODIGO_CUENTA != amountsAccount_) {
        emptyDisabledAmounts(movements.rec, amountEntriesFor(accounts.rec.TIPO_CUENTA));
        amountsAccount_ = movements.rec.CODIGO_CUENTA;
    }
    return true;
}

bool UPDATEMOVIMIEN::checkEntry(int control)
{
    // The side passed to keepOneAmount is the one just accepted, so the amount typed last is the
    // one that counts.
    switch (control) {
    case AccountEntry:
        if (!chooseAccount())
            return false;
        break;
    case Income:
        keepOneAmount(movements.rec, AmountSide::Income);
        break;
    case Expense:
        keepOneAmount(movements.rec, AmountSide::Expense);
        break;
    // A control with no rule here is accepted at once, without the forced refresh.
    default:
        return true;
    }
    // The cases above may have changed the record behind other controls, such as the amount on the
    // other side, so the whole screen is brought up to date.
    setForceRefresh(true);
    refresh();
    return true;
}

// The rate is today's as it stands at OK, read by this window itself: a rate entered since the list
// opened counts, and a dollar movement is never stored at a rate of 0.
bool UPDATEMOVIMIEN::checkRecord()
{
    // The account is read again at OK, so a type changed in the file while the form was open is
    // the one that counts.
    if (readAccount() && amountEntriesFor(accounts.rec.TIPO_CUENTA).refused) {
        tell(SummaryAccountMessage);
        focusControl(controls().number(AccountEntry));
        return false;
    }
    // Looked up for today even when the movement's own date is another day. The same figure goes
    // to the refusal and to the derived fields, so what was checked is what is used.
    const Real rate = rateOf(rates, today()).selling;
    if (const auto refusal = refusalToSave(movements.rec, accounts.rec.TIPO_CUENTA, rate)) {
        tell(*refusal);
        // Focus goes to the entry that can mend the refusal: the date, or for a missing amount the
        // income entry when it is enabled and the expense entry otherwise. After other refusals it
        // stays where it is.
        if (*refusal == NoDateMessage)
            focusControl(controls().number(Date));
        else if (*refusal == NoAmountMessage)
            focusControl(controls().number(control(Income)->isEnabled() ? Income : Expense));
        return false;
    }
    // Comes last, so the fields are derived only for a movement that has passed every check above.
    deriveAtSave(movements.rec, rate, today());
    return true;
}

void UPDATEMOVIMIEN::refreshWindow()
{
    // Both buffers are filled before the base refresh, so that the names shown match the codes in
    // the movement. On a miss the buffer is cleared again, as it would otherwise keep the code
    // searched for as if such a row existed.
    boxes.clear();
    boxes.rec.CODIGO_CAJA = movements.rec.CODIGO_CAJA;
    if (!boxes.get("KeyCodigo_Caja"))
        boxes.clear();
    if (!readAccount())
        accounts.clear();
    UpdateForm::refreshWindow();
}

WindowLayout UPDATEMOVIMIEN::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar el archivo Movimientos",
        .controls = withGuardedFormButtons(
            {
                sheet({ tab("General",
                          {
                              prompt("CODIGO CAJA:"),
                              entry("MOV:CODIGO_CAJA", "@n4").named(BoxEntry),
                              entry("CAJ:NOMBRE_CAJA", "@s20").named(BoxName).asReadOnly(),
                              prompt("MONEDA:"),
                              combo("MOV:MONEDA", { "SOLES", "DOLARES" }).named(Currency),
                              prompt("FECHA:"),
                              entry("MOV:FECHA", "@d06b").named(Date).withTip("Fecha del Movimiento"),
                              prompt("CODIGO CUENTA:"),
                              button("...").named(PickAccount).guardedBy("..."),
                              entry("MOV:CODIGO_CUENTA", "@s10").named(AccountEntry),
                              entry("CUE:NOMBRE_CUENTA", "@s40").named(AccountName).asReadOnly(),
                              prompt("MONTO INGRESO:"),
                              entry("MOV:MONTO_INGRESO", WholePositiveAmountPicture).named(Income),
                              prompt("MONTO EGRESO:"),
                              entry("MOV:MONTO_EGRESO", WholePositiveAmountPicture).named(Expense),
                              prompt("OBSERVACION:"),
                              entry("MOV:OBSERVACION", "@s40").named(Remark),
                          }) })
                    .named(Sheet),
            },
            " OK") };
}

} // namespace vlm::cash
