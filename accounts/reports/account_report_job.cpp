/*
 * Lays out and feeds the three prints of the account report work file. The constructor builds the
 * layout and binds the printed names to getters. openView then reads the whole work file and turns
 * it into lines with their sums, nextRecord steps through those lines, and beforeDetail reads the
 * contact of the current one. The getters look at next_ and report_ when they are called, so they
 * give a line's values only once nextRecord has moved to it.
 */
#include "accounts/reports/account_report_job.h"

#include "accounts/reports/account_report_layout.h"
#include "dictionary/picture.h"
#include "shell/support/report/report_frame.h"

namespace vlm::accounts {

namespace {

using C = ReportControl;

// Indexed by the value of AccountReportPrint, so the order here must follow that of the
// enumerators.
constexpr const char* titles[] = { "REPCTACTE", "REPCTACTE_FECHA", "REPCTACTE_NORMAL" };

// Columns of the account line, shared by its headings.
constexpr int dateAt = 0;
// Each start must clear the field before it: the movement number takes 7 columns from 11, so the
// document at 19 leaves one blank between them.
constexpr int movementAt = 11;
constexpr int documentAt = 19;
constexpr int currencyAt = 35;
constexpr int amountsAt = 38;
// Derived from the amounts: 38 + 3 * 16 + 1 = 87 for the due date and 99 for the days, so a change
// of amountWidth moves both.
constexpr int dueAt = amountsAt + 3 * amountStep + 1;
constexpr int daysAt = dueAt + 12;
// The line of the report by due date, on landscape paper for the client's name at full width.
constexpr int byDueDocumentAt = 11;
// The name takes 80 columns, 26 to 105, and the three amounts starting at 111, 127 and 143 end at
// column 157. That is what calls for the landscape page.
constexpr int byDueNameAt = 26;
constexpr int byDueCurrencyAt = 108;
constexpr int byDueAmountsAt = 111;

// Three amounts side by side, one amountStep apart: from column 38 they start at 38, 54 and 70.
// amountHeadings and bucketLines use the same width and step, so headings, lines and totals stay
// aligned as long as they are given the same starting column.
std::vector<ReportControl> amountColumns(int at, const char* debt, const char* paid, const char* balance)
{
    return { C::field(columns(at), 0, room(amountWidth), debt, amountPicture, ReportAlign::Right),
        C::field(columns(at + amountStep), 0, room(amountWidth), paid, amountPicture, ReportAlign::Right),
        C::field(columns(at + 2 * amountStep), 0, room(amountWidth), balance, amountPicture, ReportAlign::Right) };
}

std::vector<ReportControl> amountHeadings(int at)
{
    return { C::label(columns(at), 0, room(amountWidth), "DEUDA", ReportAlign::Right),
        C::label(columns(at + amountStep), 0, room(amountWidth), "PAGOS", ReportAlign::Right),
        C::label(columns(at + 2 * amountStep), 0, room(amountWidth), "SALDO", ReportAlign::Right) };
}

// Type, series and number at offsets 0, 3 and 7 take 14 columns in all, the room given to the
// DOCUMENTO heading.
std::vector<ReportControl> documentColumns(int at)
{
    return { C::field(columns(at), 0, room(2), "RC2:DOCCOD", "@s2"),
        C::field(columns(at + 3), 0, room(3), "RC2:SERIE", "@p###p"),
        C::field(columns(at + 7), 0, room(7), "RC2:NUMERO", "@p#######p") };
}

// `more` is the function's own vector, so its controls can be moved out without emptying one the
// caller still holds.
void append(std::vector<ReportControl>& to, std::vector<ReportControl> more)
{
    for (ReportControl& c : more)
        to.push_back(std::move(c));
}

std::vector<ReportControl> contactLineHeadings()
{
    std::vector<ReportControl> h { C::label(columns(dateAt), 0, room(10), "FECHA"),
        C::label(columns(movementAt), 0, room(7), "# MOV"), C::label(columns(documentAt), 0, room(14), "DOCUMENTO") };
    append(h, amountHeadings(amountsAt));
    h.push_back(C::label(columns(dueAt), 0, room(10), "VENCE"));
    h.push_back(C::label(columns(daysAt), 0, room(4), "DIAS", ReportAlign::Right));
    return h;
}

// An account line, or in its place the collection day's text: each prints blank on the other's lines.
ReportBand contactDetail()
{
    ReportBand band { Line,
        { C::field(columns(dateAt), 0, room(10), "RC2:FECHA", "@d06b"),
            C::field(columns(movementAt), 0, room(7), "RC2:NROMOV", "@p#######p") } };
    append(band.controls, documentColumns(documentAt));
    band.controls.push_back(C::field(columns(currencyAt), 0, room(2), "RC2:MONCOD", "@s2"));
    append(band.controls, amountColumns(amountsAt, "RC2:DEUDA", "RC2:PAGOS", "RC2:SALDO"));
    band.controls.push_back(C::field(columns(dueAt), 0, room(10), "RC2:FCHVEN", "@d06b"));
    band.controls.push_back(C::field(columns(daysAt), 0, room(4), "RC2:DIAS", "@n-4", ReportAlign::Right));
    // These 80 characters lie across the account's own columns, so the two must not both have text
    // on one line. The getters made in bindLine see to that.
    band.controls.push_back(C::field(columns(2), 0, room(80), "RC2:OBSERVACION", "@s80"));
    return band;
}

ReportBand contactGroupHeader()
{
    return { Line + Line / 2,
        { C::field(0, 0, room(60), "CON:CONRAZ", "@s60"), C::field(columns(62), 0, room(25), "LD_TEXTO", "@s25") } };
}

ReportLayout byContactLayout(bool grandTotals)
{
    ReportLayout layout = draftLayout();
    layout.pageHeader = draftPageHeader(layout,
        { C::field(0, 0, room(10), "LD_CONTACTO", "@s10"), C::field(columns(12), 0, room(50), "LD_VENDEDOR", "@s50") },
        contactLineHeadings());
    // The group hangs on LD_GRUPO, which the constructor binds to the line's groupKey. The
    // footer's field names start with LD_PAR and are bound in bindSums.
    layout.groups.push_back(
        { "LD_GRUPO", contactGroupHeader(), bucketLines("TOTAL EN SOLES", "TOTAL EN DOLARES", "LD_PAR", amountsAt) });
    layout.detail = contactDetail();
    if (grandTotals)
        layout.reportFooter = bucketLines("GENERAL EN SOLES", "GENERAL EN DOLARES", "LD_TOT", amountsAt);
    return layout;
}

ReportLayout byDueDateLayout()
{
    ReportLayout layout = draftLayout(PaperOrientation::Landscape);
    std::vector<ReportControl> headings { C::label(0, 0, room(10), "FECHA"),
        C::label(columns(byDueDocumentAt), 0, room(14), "DOCUMENTO"),
        C::label(columns(byDueNameAt), 0, room(80), "CLIENTE") };
    append(headings, amountHeadings(byDueAmountsAt));
    layout.pageHeader = draftPageHeader(layout,
        { C::field(0, 0, room(10), "LD_CONTACTO", "@s10"), C::field(columns(12), 0, room(50), "LD_VENDEDOR", "@s50") },
        headings);
    layout.groups.push_back({ "LD_GRUPO",
        { Line + Line / 2,
            { C::label(0, 0, room(14), "VENCIMIENTO :"), C::field(columns(14), 0, room(10), "RC2:FCHVEN", "@d06b") } },
        bucketLines("TOTAL EN SOLES", "TOTAL EN DOLARES", "LD_PAR", byDueAmountsAt) });
    layout.detail = { Line, { C::field(0, 0, room(10), "RC2:FECHA", "@d06b") } };
    append(layout.detail.controls, documentColumns(byDueDocumentAt));
    layout.detail.controls.push_back(C::field(columns(byDueNameAt), 0, room(80), "CON:CONRAZ", "@s80"));
    layout.detail.controls.push_back(C::field(columns(byDueCurrencyAt), 0, room(2), "RC2:MONCOD", "@s2"));
    append(layout.detail.controls, amountColumns(byDueAmountsAt, "RC2:DEUDA", "RC2:PAGOS", "RC2:SALDO"));
    layout.reportFooter = bucketLines("GENERAL EN SOLES", "GENERAL EN DOLARES", "LD_TOT", byDueAmountsAt);
    return layout;
}

// Stands in for the current line until nextRecord has been called, so that a getter called early
// has something to read. It is static because line() hands out a reference.
const AccountReportLine& noLine()
{
    static const AccountReportLine none {};
    return none;
}

} // namespace

// The two titles, the contact's caption and the salesman are worked out once and copied into their
// getters. The other getters reach the job through `this`, so the job must stay where it is in
// memory while its bindings are in use.
AccountReportJob::AccountReportJob(AccountReportPrint print, AccountReportCall call)
    : print_(print)
    , call_(std::move(call))
    , layout_(makeLayout(print))
{
    const bool payables = call_.payables();
    const std::string titulo1
        = headingAt(payables ? "REPORTE DE CUENTAS POR PAGAR" : "REPORTE DE CUENTAS POR COBRAR", call_);
    static const Picture date = *Picture::parse("@D06B");
    const std::string until = print == AccountReportPrint::ByDueDate ? "     HASTA : " : "   HASTA : ";
    const std::string titulo2 = std::string(clip("DESDE : " + date.format(call_.from) + until + date.format(call_.to)));
    const std::string contacto = payables ? "PROVEEDOR" : "CLIENTE";
    // A payables report names no salesman, even when the call carries one.
    const std::string vendedor = payables ? std::string() : salesmanHeading(call_);
    bindings_.bind("LD_TITULO1", [titulo1] { return ReportValue(titulo1); });
    bindings_.bind("LD_TITULO2", [titulo2] { return ReportValue(titulo2); });
    bindings_.bind("LD_CONTACTO", [contacto] { return ReportValue(contacto); });
    bindings_.bind("LD_VENDEDOR", [vendedor] { return ReportValue(vendedor); });
    bindings_.bind("LD_TEXTO", [this] { return ReportValue(LD_TEXTO); });
    bindings_.bind("LD_GRUPO", [this] { return ReportValue(static_cast<double>(line().groupKey)); });
    bindings_.bindRecord("CON", files_.CON.rec);
    bindLine();
    bindSums();
}

// next_ counts the lines handed out, so the current line is the one at next_ - 1: after the first
// nextRecord it is 1 and the line is lines[0].
const AccountReportLine& AccountReportJob::line() const
{
    return next_ == 0 ? noLine() : report_.lines[next_ - 1];
}

std::string AccountReportJob::title() const
{
    return titles[static_cast<int>(print_)];
}

// ByContact leaves the switch and takes the last return, as would a value outside the enumeration.
ReportLayout AccountReportJob::makeLayout(AccountReportPrint print)
{
    switch (print) {
    case AccountReportPrint::ByDueDate:
        return byDueDateLayout();
    case AccountReportPrint::Collector:
        return byContactLayout(false);
    case AccountReportPrint::ByContact:
        break;
    }
    return byContactLayout(true);
}

// The fields of the line: an account's figures, or a collection day's text, each blank on the other.
void AccountReportJob::bindLine()
{
    // Makes the getter of a numeric field from its member pointer, whatever the field's type. On a
    // collection day's line it gives an empty text instead of 0, so that the column prints blank
    // and not as a zero amount or date.
    const auto account = [this](auto member) {
        return [this, member] {
            const AccountReportLine& l = line();
            return l.note ? ReportValue(std::string()) : ReportValue(static_cast<double>(l.row.*member));
        };
    };
    bindings_.bind("RC2:FECHA", account(&RepCxC01::FECHA));
    bindings_.bind("RC2:NROMOV", account(&RepCxC01::NROMOV));
    bindings_.bind("RC2:SERIE", account(&RepCxC01::SERIE));
    bindings_.bind("RC2:NUMERO", account(&RepCxC01::NUMERO));
    bindings_.bind("RC2:DEUDA", account(&RepCxC01::DEUDA));
    bindings_.bind("RC2:PAGOS", account(&RepCxC01::PAGOS));
    bindings_.bind("RC2:SALDO", account(&RepCxC01::SALDO));
    bindings_.bind("RC2:FCHVEN", account(&RepCxC01::FCHVEN));
    bindings_.bind("RC2:DIAS", account(&RepCxC01::DIAS));
    // The codes are texts and cannot go through the numeric getter above, so they repeat its test
    // of `note`. OBSERVACION turns the test round: an account's own observation does not print.
    bindings_.bind("RC2:DOCCOD", [this] { return ReportValue(line().note ? std::string() : line().row.DOCCOD.str()); });
    bindings_.bind("RC2:MONCOD", [this] { return ReportValue(line().note ? std::string() : line().row.MONCOD.str()); });
    bindings_.bind(
        "RC2:OBSERVACION", [this] { return ReportValue(line().note ? line().row.OBSERVACION.str() : std::string()); });
}

void AccountReportJob::bindSums()
{
    // Each entry serves two names, the group's and the report's: DEUSOL gives LD_PARDEUSOL and
    // LD_TOTDEUSOL. They must match the names bucketLines puts together from prefix, amount and
    // currency, so a change in one place needs the same change in the other.
    struct Sum {
        const char* name;
        bool soles;
        Real BucketSums::*amount;
    };
    static constexpr Sum sums[] = {
        { "DEUSOL", true, &BucketSums::debt },
        { "PAGSOL", true, &BucketSums::payments },
        { "SALSOL", true, &BucketSums::balance },
        { "DEUDOL", false, &BucketSums::debt },
        { "PAGDOL", false, &BucketSums::payments },
        { "SALDOL", false, &BucketSums::balance },
    };
    for (const Sum& s : sums) {
        bindings_.bind(std::string("LD_PAR") + s.name, [this, s] {
            const CurrencySums& g = groupSums();
            return ReportValue((s.soles ? g.soles : g.dollars).*s.amount);
        });
        bindings_.bind(std::string("LD_TOT") + s.name,
            [this, s] { return ReportValue((s.soles ? report_.total.soles : report_.total.dollars).*s.amount); });
    }
}

bool AccountReportJob::openFiles(ReportFrame& frame)
{
    return files_.open(frame);
}

void AccountReportJob::closeFiles()
{
    files_.close();
}

// The whole work file is read before the first line prints: each group's sums are known when its
// header prints, whatever the group's size.
Status AccountReportJob::openView()
{
    std::vector<RepCxC01> rows;
    File<RepCxC01>& rep = files_.work;
    rep.set();
    for (;;) {
        Status s = rep.next();
        // Running out of records is the normal end. Any other failure is returned at once, before
        // report_ and next_ are touched.
        if (s.code == ErrorCode::NoMoreRecords)
            break;
        if (!s)
            return s;
        rows.push_back(rep.rec);
    }
    // The collector's print takes the same order as the print by contact; their layouts differ
    // only in the grand totals.
    report_ = accountReport(
        rows, print_ == AccountReportPrint::ByDueDate ? AccountReportOrder::ByDueDate : AccountReportOrder::ByContact);
    // Back to before the first line, so that a view opened again starts from the top.
    next_ = 0;
    return Status::ok();
}

Status AccountReportJob::nextRecord()
{
    if (next_ >= report_.lines.size())
        return Status::error(ErrorCode::NoMoreRecords, "RepCxC01");
    // When the lines run out next_ is left alone, so line() still gives the last line and
    // groupSums its group, for whatever footers print after it.
    ++next_;
    return Status::ok();
}

bool AccountReportJob::beforeDetail()
{
    // The contact is read first because the mark depends on the record this leaves in files_.CON.
    // LD_TEXTO is set on every line, to blank where there is no mark, so one contact's mark does
    // not carry over to the next.
    files_.readContact(line().row.CONCOD);
    LD_TEXTO = files_.CON.rec.AGERET == "SI" ? std::string(AgentMark) : std::string();
    return true;
}

} // namespace vlm::accounts
