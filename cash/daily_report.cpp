/*
 * Builds the daily cash report from two scans of the movements: one over the dates before the
 * range gives the opening balance, the other over the range gives the rows and totals. bandOf()
 * then tells the opening and closing rows by their fixed texts and the rest by their amounts.
 */
#include "cash/daily_report.h"

#include "cash/cash_words.h"
#include "cash/movement_scan.h"
#include "dictionary/rounding.h"

#include <limits>

namespace vlm::cash {

namespace {

bool isIncome(const Movimien& m)
{
    return m.TIPO_MOVIMIENTO == Ingreso;
}

} // namespace

Status dailyReportRows(File<Movimien>& movements, const CashSelection& selection, std::vector<RepCja01>& rows)
{
    rows.clear();
    Real opening = 0;
    CashSelection before = selection;
    // Ends the day before the range starts, so that no movement counts both in the opening and in
    // a row.
    before.to = selection.from - 1;
    if (Status s = scanMovements(movements, before, std::numeric_limits<StdDate>::min(),
            [&](const Movimien& m) { opening += isIncome(m) ? m.MONTO_INGRESO : -m.MONTO_EGRESO; });
        !s || selection.stopped())
        return s;
    rows.push_back(RepCja01 { .OBSERVACION = OpeningRowText, .SALDO = opening });

    Real balance = opening;
    Real income = 0;
    Real expense = 0;
    const Status scanned = scanMovements(movements, selection, selection.from, [&](const Movimien& m) {
        RepCja01 row { .FECHA = m.FECHA, .CODIGO_CUENTA = m.CODIGO_CUENTA, .OBSERVACION = m.OBSERVACION };
        if (isIncome(m)) {
            row.INGRESO = m.MONTO_INGRESO;
            balance += m.MONTO_INGRESO;
            income += m.MONTO_INGRESO;
        } else {
            row.EGRESO = m.MONTO_EGRESO;
            balance -= m.MONTO_EGRESO;
            expense += m.MONTO_EGRESO;
        }
        // The rounded value stays the running balance, so later rows and the closing balance build
        // on it, while the income and expense totals are summed unrounded.
        if (balance < 0)
            balance = roundCents(balance);
        row.SALDO = balance;
        rows.push_back(row);
    });
    if (!scanned || selection.stopped())
        return scanned;
    rows.push_back(RepCja01 { .OBSERVACION = ClosingRowText, .INGRESO = income, .EGRESO = expense, .SALDO = balance });
    return Status::ok();
}

DailyReportBand bandOf(const RepCja01& row)
{
    // The texts are compared before the amounts because the closing row carries the totals: with
    // income 50 and expense 0 it would otherwise land in the Income band.
    if (row.OBSERVACION == OpeningRowText)
        return DailyReportBand::Opening;
    if (row.OBSERVACION == ClosingRowText)
        return DailyReportBand::Closing;
    if (row.INGRESO > 0 && row.EGRESO == 0)
        return DailyReportBand::Income;
    if (row.INGRESO == 0 && row.EGRESO > 0)
        return DailyReportBand::Expense;
    return DailyReportBand::None;
}

} // namespace vlm::cash
