/*
 * Prints the statement of one account: the document and its client in the page header, its
 * collections as detail lines. The files are opened first, then openView loads the account and
 * starts the collection view, nextRecord moves along it, and beforeDetail looks up the names for
 * the line at hand. They communicate through the record buffers bound in the constructor, so
 * whatever a buffer holds when a band prints is what appears, and a lookup that fails must leave
 * its buffer blank.
 */
#include "accounts/reports/estado_ctacte_job.h"

#include "shell/support/report/report_frame.h"

#include <iterator>

namespace vlm::accounts {

namespace {

// Legal landscape inside its margins: room across for a ten-year firm's amounts and names at full width.
constexpr Mils statementWidth = 14000 - 2 * 400;
// An amount of the statement, up to hundreds of millions with sign and separators.
constexpr const char* statementAmount = "@n15.2";
constexpr Mils statementLineHeight = 180;

// The collection columns, left to right, shared by the headings and the lines.
struct StatementColumn {
    // Empty, never null, for a column that stands under the heading to its left; makeLayout reads
    // its first character to tell.
    const char* heading;
    const char* field;
    const char* picture;
    Mils x;
    Mils width;
    ReportAlign align = ReportAlign::Left;
};
// Order matters: an unheaded column must directly follow the one whose heading it shares. The last
// column ends at 11310 + 1000 = 12310, inside the 13200 available.
constexpr StatementColumn statementColumns[] = {
    { "F.PAGO", "DCC:FECHA", "@d06b", 0, 700 },
    { "COMP.", "DCC:NROCJA", "@p######p", 720, 650 },
    { "CHEQUE", "DCC:DOCCOD", "@s2", 1390, 250 },
    { "", "DCC:NUMERO", "@s10", 1650, 900 },
    { "BCO", "BAN:NOMBRE", "@s40", 2570, 2650 },
    { "", "MON:MONSIM", "@s3", 5240, 300 },
    { "PAGO", "DCC:PAGO", statementAmount, 5560, 1000, ReportAlign::Right },
    // A blank's room before the deposit date, so that a rate never runs into it.
    { "TC", "DCC:DOLAR", "@n-7.3", 6580, 560, ReportAlign::Right },
    { "F.DEPO", "DCC:FCHDEP", "@d06b", 7200, 700 },
    { "F.DISP", "DCC:FCHDIS", "@d06b", 7920, 700 },
    { "OBSERVACION", "DCC:OBSERVACION", "@s40", 8640, 2650 },
    { "AMORTIZO", "DCC:AMORTIZA", statementAmount, 11310, 1000, ReportAlign::Right },
};

} // namespace

// The view is given DCC itself, so DCC has to be declared before collections_ in the class:
// members are built in declaration order, not in the order listed here.
EstadoCtaCteJob::EstadoCtaCteJob(Long nromov)
    : nromov_(nromov)
    , collections_(DCC, "KeyNroMov", &DCtaCte::NROMOV)
    , layout_(makeLayout())
{
    // These prefixes are the ones makeLayout uses in its field names, as in "CCC:FECHA"; renaming
    // one means changing both places.
    bindings_.bindRecord("CCC", CCC.rec);
    bindings_.bindRecord("DCC", DCC.rec);
    bindings_.bindRecord("CON", CON.rec);
    bindings_.bindRecord("MON", MON.rec);
    bindings_.bindRecord("BAN", BAN.rec);
}

ReportLayout EstadoCtaCteJob::makeLayout()
{
    ReportLayout layout;
    layout.paper = { PaperSize::Legal, PaperOrientation::Landscape, 400, 400, 400 };
    layout.font = { "Arial", 8 };
    const ReportFont bold { "Arial", 8, true };

    // Leaves 50 below the second rule at 1250. The column headings sit at 1000, between the two
    // rules.
    layout.pageHeader.height = 1300;
    layout.pageHeader.controls = {
        ReportControl::label(statementWidth - 1800, 0, 800, "PAGINA :").withFont(bold),
        ReportControl::pageNumber(statementWidth - 1000, 0, 1000, "@p<<<#p", ReportAlign::Right),
        ReportControl::field(0, 200, 1000, "CON:CONTIPO", "@s10").withFont(bold),
        ReportControl::field(1100, 200, 6000, "CON:CONRAZ", "@s60").withFont(bold),
        ReportControl::label(0, 400, 1100, "F.EMISION :").withFont(bold),
        ReportControl::field(1100, 400, 900, "CCC:FECHA", "@d06b"),
        ReportControl::label(2200, 400, 1100, "DOCUMENTO :").withFont(bold),
        ReportControl::field(3300, 400, 300, "CCC:DOCCOD", "@s2"),
        ReportControl::field(3650, 400, 400, "CCC:SERIE", "@p###p"),
        ReportControl::field(4100, 400, 800, "CCC:NUMERO", "@p#######p"),
        ReportControl::label(5200, 400, 1000, "NRO.MOV :").withFont(bold),
        ReportControl::field(6200, 400, 800, "CCC:NROMOV", "@p#######p"),
        ReportControl::label(0, 600, 1100, "F.VENCIMIENTO :").withFont(bold),
        ReportControl::field(1100, 600, 900, "CCC:FCHVEN", "@d06b"),
        ReportControl::label(2200, 600, 700, "DEUDA :").withFont(bold),
        ReportControl::field(2900, 600, 300, "CCC:MONCOD", "@s2"),
        ReportControl::field(3250, 600, 1000, "CCC:DEUDA", statementAmount, ReportAlign::Right),
        ReportControl::label(4400, 600, 800, "PAGADO :").withFont(bold),
        ReportControl::field(5200, 600, 1000, "CCC:PAGOS", statementAmount, ReportAlign::Right),
        ReportControl::label(6400, 600, 700, "SALDO :").withFont(bold),
        ReportControl::field(7100, 600, 1000, "CCC:SALDO", statementAmount, ReportAlign::Right),
        ReportControl::line(0, 900, statementWidth, 0),
        ReportControl::line(0, 1250, statementWidth, 0),
    };
    // A heading spans the unheaded columns after it ("CHEQUE" over the document and its number).
    const auto columnCount = std::size(statementColumns);
    for (std::size_t i = 0; i < columnCount; ++i) {
        const StatementColumn& c = statementColumns[i];
        if (!*c.heading)
            continue;
        // Runs on over the unheaded columns that follow, testing the bound first so the table is
        // never read past its end. For "CHEQUE" it stops at the number column, giving a width of
        // 1650 + 900 - 1390 = 1160.
        std::size_t last = i;
        while (last + 1 < columnCount && !*statementColumns[last + 1].heading)
            ++last;
        const Mils width = statementColumns[last].x + statementColumns[last].width - c.x;
        layout.pageHeader.controls.push_back(ReportControl::label(c.x, 1000, width, c.heading, c.align).withFont(bold));
    }

    layout.detail.height = statementLineHeight;
    for (const StatementColumn& c : statementColumns)
        layout.detail.controls.push_back(ReportControl::field(c.x, 0, c.width, c.field, c.picture, c.align));

    layout.pageFooter.height = 400;
    layout.pageFooter.controls = {
        ReportControl::line(0, 50, statementWidth, 0),
        ReportControl::label(0, 150, 1200, "OBSERVACION :").withFont(bold),
        ReportControl::field(1200, 150, 4000, "CCC:OBSERVACION", "@s40"),
    };
    return layout;
}

bool EstadoCtaCteJob::openFiles(ReportFrame& frame)
{
    return files_.open(frame, { &BAN, &CCC, &DCC, &CON, &MON });
}

void EstadoCtaCteJob::closeFiles()
{
    files_.close();
}

// The account as stored when the statement is asked for; a missing one prints nothing.
Status EstadoCtaCteJob::openView()
{
    // Clearing first keeps values of an earlier read out of the header when the account is not
    // found.
    CCC.clear();
    CCC.rec.NROMOV = nromov_;
    // Number 0 stands for no account and skips the read altogether.
    const bool found = nromov_ != 0 && CCC.get("KeyNroMov").isOk();
    // Read here as well as before each line, so the client is already in its buffer before the
    // first line is reached.
    if (found)
        readClient();
    // The view is told whether the account exists, and the status is ok either way: a missing
    // account is not an error.
    collections_.open(nromov_, found);
    return Status::ok();
}

Status EstadoCtaCteJob::nextRecord()
{
    return collections_.next();
}

// Needs CCC loaded, since the client's code comes from it. After a failed read the buffer still
// holds that code, so it is cleared again.
void EstadoCtaCteJob::readClient()
{
    CON.clear();
    CON.rec.CONCOD = CCC.rec.CONCOD;
    if (!CON.get("Contac01"))
        CON.clear();
}

// The client, the line's currency and its bank, blank where they are missing.
bool EstadoCtaCteJob::beforeDetail()
{
    readClient();
    MON.clear();
    MON.rec.MONCOD = DCC.rec.MONCOD;
    // A blank code is not looked up. Clearing on both paths keeps the previous line's currency
    // symbol from printing beside this amount.
    if (DCC.rec.MONCOD.view().empty() || !MON.get("Moneda01"))
        MON.clear();
    BAN.clear();
    BAN.rec.CODBAN = DCC.rec.CODBAN;
    // Same rule for the bank, where code 0 means none: a cash collection after a cheque must not
    // show the cheque's bank.
    if (DCC.rec.CODBAN == 0 || !BAN.get("KeyCodBan"))
        BAN.clear();
    return true;
}

} // namespace vlm::accounts
