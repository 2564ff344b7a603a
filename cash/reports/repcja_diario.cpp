/*
 * Prints the station's cash work file as a columned report. The constructor builds the layout and
 * binds field names to the two record buffers and the title strings; the controls name their data
 * by those same strings, so a name must match in both places. For each row, beforeDetail looks up
 * the account and picks the band, and detailBand then hands that choice on. All positions derive
 * from one set of character columns, which keeps heads and bands aligned.
 */
#include "cash/reports/repcja_diario.h"

#include "cash/daily_report.h"
#include "dictionary/globals.h"
#include "dictionary/picture.h"
#include "shell/support/report/report_frame.h"

namespace vlm::cash {

namespace {

using C = ReportControl;

// Twelve characters to the inch on 15-inch fanfold paper, as the other cash and stock reports.
constexpr Mils dailyMargin = 250;
// Integer division gives 166, so multiples of a line fall slightly short of whole sixths of an
// inch.
constexpr Mils dailyLine = 1000 / 6;

// Multiplies before dividing to lose less: column 11 is 11000 / 12 = 916, where 11 * 83 would give
// 913.
constexpr Mils col(int character)
{
    return character * 1000 / 12;
}
// Three per cent wider than the same count of columns, to give the text some slack: ten characters
// take 858 instead of 833, still short of the next column at 916.
constexpr Mils width(int characters)
{
    return characters * 1030 / 12;
}

// Columns in characters, shared by the heads and the bands.
// A blank parts each column from the next, so that an account of ten digits never runs into its name.
constexpr int dateCol = 0;
constexpr int accountCol = 11;
constexpr int nameCol = 22;
constexpr int incomeCol = 63;
constexpr int expenseCol = 79;
constexpr int balanceCol = 95;
constexpr int remarkCol = 111;
// The right edge for the rules and the page number: remarkCol plus remarkWidth, 111 + 40. Move it
// when either changes.
constexpr int endCol = 151;
// Movements and the running balance up to hundreds of millions, sign and separators included; a remark
// without an account takes the room of the account's name.
constexpr int amountWidth = 15;
constexpr const char* amountPicture = "@n-15.2";
constexpr int remarkWidth = 40;

C text(int column, int characters, std::string name, std::string picture)
{
    return C::field(col(column), 0, width(characters), std::move(name), std::move(picture));
}
C amount(int column, int characters, std::string name, std::string picture)
{
    return C::field(col(column), 0, width(characters), std::move(name), std::move(picture), ReportAlign::Right);
}

ReportBand band(std::vector<C> controls)
{
    ReportBand b;
    b.height = dailyLine;
    b.controls = std::move(controls);
    return b;
}

// Income and expense rows share this shape and differ only in the amount's field and column, so a
// change here reaches both.
ReportBand movementBand(const char* amountField, int amountCol)
{
    return band({
        text(dateCol, 10, "RC1:FECHA", "@d06b"),
        text(accountCol, 10, "RC1:CODIGO_CUENTA", "@s10"),
        text(nameCol, 40, "CUE:NOMBRE_CUENTA", "@s40"),
        amount(amountCol, amountWidth, amountField, amountPicture),
        amount(balanceCol, amountWidth, "RC1:SALDO", amountPicture),
        text(remarkCol, remarkWidth, "RC1:OBSERVACION", "@s40"),
    });
}

std::string clippedText(std::string text)
{
    // For text that is all blanks or empty, the search gives npos, and npos + 1 wraps to 0, so the
    // result is an empty string.
    text.resize(text.find_last_not_of(' ') + 1);
    return text;
}

} // namespace

REPCJA_DIARIO::REPCJA_DIARIO(DailyReportHeading heading)
    : view_(RC1, "")
    , layout_(makeLayout())
{
    const Picture date = *Picture::parse("@D06B");
    // The box name is clipped on its own so that its padding does not open a gap before " EN ";
    // the outer call trims whatever blanks the currency leaves at the end.
    LD_TITULO1 = clippedText("REPORTE DIARIO DE CAJA : " + clippedText(heading.boxName) + " EN " + heading.currency);
    LD_TITULO2 = "DESDE : " + date.format(static_cast<double>(heading.from))
        + "     HASTA : " + date.format(static_cast<double>(heading.to));
    bindings_.bindRecord("RC1", RC1.rec);
    bindings_.bindRecord("CUE", CUE.rec);
    // The closures hold this object's address, so the report must stay where it was built; they
    // read the title at the time of the call.
    bindings_.bind("LD_TITULO1", [this] { return ReportValue(LD_TITULO1); });
    bindings_.bind("LD_TITULO2", [this] { return ReportValue(LD_TITULO2); });
    bindings_.bind("Gd_CFG_Empresa", [] { return ReportValue(Gd_CFG_Empresa.str()); });
}

ReportLayout REPCJA_DIARIO::makeLayout()
{
    ReportLayout layout;
    layout.paper = ReportPaper::custom(15000, 11000, dailyMargin, 400, 400);
    layout.font = { "DRAFT 12CPI", 10, false, false, true };
    layout.pageHeader.height = 6 * dailyLine;
    layout.pageHeader.controls = {
        C::field(0, 0, width(60), "Gd_CFG_Empresa", "@s60"),
        C::pageNumber(col(endCol) - width(16), 0, width(16), "@pPágina <<<#p", ReportAlign::Right),
        C::field(0, dailyLine, width(80), "LD_TITULO1", "@s80"),
        C::field(0, 2 * dailyLine, width(80), "LD_TITULO2", "@s80"),
        C::line(0, 4 * dailyLine - 20, col(endCol), 0),
        C::line(0, 6 * dailyLine - 20, col(endCol), 0),
    };
    // The offsets set each amount head flush with the right edge of its 15-character column:
    // INGRESO has 7 letters and starts 8 in, EGRESO 6 and 9, SALDO 5 and 10.
    const std::pair<int, const char*> heads[]
        = { { dateCol, "FECHA" }, { accountCol, "CUENTA" }, { incomeCol + 8, "INGRESO" }, { expenseCol + 9, "EGRESO" },
              { balanceCol + 10, "SALDO" }, { remarkCol, "OBSERVACION" } };
    for (const auto& [column, head] : heads)
        layout.pageHeader.controls.push_back(C::label(col(column), 4 * dailyLine, width(11), head));

    layout.detail = movementBand("RC1:INGRESO", incomeCol);
    // The order must follow the Band enum: the detail above is 0, then Opening 1, Expense 2 and
    // Closing 3. Reordering one without the other prints rows in the wrong shape.
    layout.alternativeDetails = {
        band({ text(nameCol, remarkWidth, "RC1:OBSERVACION", "@s40"),
            amount(balanceCol, amountWidth, "RC1:SALDO", amountPicture) }),
        movementBand("RC1:EGRESO", expenseCol),
        band({ text(nameCol, remarkWidth, "RC1:OBSERVACION", "@s40"),
            amount(incomeCol, amountWidth, "RC1:INGRESO", amountPicture),
            amount(expenseCol, amountWidth, "RC1:EGRESO", amountPicture),
            amount(balanceCol, amountWidth, "RC1:SALDO", amountPicture) }),
    };
    return layout;
}

bool REPCJA_DIARIO::openFiles(ReportFrame& frame)
{
    // The uses are taken before the files are opened, and closeFiles lets them go only after both
    // files are closed.
    for (const FileDecl* decl : { &RepCja01_file, &Cuentas_file })
        uses_.push_back(std::make_unique<FileUse>(*decl));
    for (FileHandle* file : std::initializer_list<FileHandle*> { &RC1, &CUE })
        if (!frame.openFile(*file))
            return false;
    return true;
}

void REPCJA_DIARIO::closeFiles()
{
    RC1.close();
    CUE.close();
    uses_.clear();
}

bool REPCJA_DIARIO::beforeDetail()
{
    CUE.clear();
    CUE.rec.CODIGO_CUENTA = RC1.rec.CODIGO_CUENTA;
    // A row without an account, or with one not found, gets a cleared account record; otherwise
    // the name of an earlier row's account could print beside it.
    if (RC1.rec.CODIGO_CUENTA.blank() || !CUE.get("KeyCodigo_Cuenta"))
        CUE.clear();
    switch (bandOf(RC1.rec)) {
    case DailyReportBand::Income:
        band_ = Income;
        return true;
    case DailyReportBand::Opening:
        band_ = Opening;
        return true;
    case DailyReportBand::Expense:
        band_ = Expense;
        return true;
    case DailyReportBand::Closing:
        band_ = Closing;
        return true;
    case DailyReportBand::None:
        break;
    }
    // False is the answer for a row with no band; band_ still holds the previous row's choice and
    // means nothing for this one.
    return false;
}

} // namespace vlm::cash
