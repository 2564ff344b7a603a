/*
 * Prints a list of work file rows in the way its WorkReportKind describes. The constructor
 * composes the headings and binds the names. Once openFiles has opened the four files, openView
 * reads all the rows into memory and adds them up, nextRecord puts one row at a time back into
 * RC2, and beforeDetail reads the account, contact and bank that go with it. The getters read
 * those records when called, so what they give belongs to the row last put into RC2.
 */
#include "accounts/reports/account_work_report.h"

#include "accounts/cheque_rules.h"
#include "accounts/received_cheques.h"
#include "dictionary/globals.h"
#include "shell/support/report/report_frame.h"

#include <algorithm>

namespace vlm::accounts {

namespace {

// Any failed read, not just a missing record, leaves the record cleared, so the data of an earlier
// row cannot print beside this one.
template <class R> void readOrBlank(File<R>& file, std::string_view key)
{
    if (!file.get(key))
        file.clear();
}

} // namespace

// The kind is held by reference and must outlive the report. The headings are composed once, so
// the time they show is that of construction, not of printing.
AccountWorkReport::AccountWorkReport(const WorkReportKind& kind, WorkReportCall call)
    : kind_(kind)
    , call_(std::move(call))
    , layout_(kind.layout())
{
    std::tie(LD_TITULO1, LD_TITULO2) = kind.headings(call_, today(), clockNow());
    bindValues();
}

// The preview and the printer's queue name the list as its paper is headed, without the date and time
// that follow "AL :" in the heading.
std::string AccountWorkReport::title() const
{
    // Without " AL :" in the heading, find gives npos and the whole heading becomes the title.
    const std::string_view heading = LD_TITULO1;
    return std::string(heading.substr(0, heading.find(" AL :")));
}

void AccountWorkReport::bindValues()
{
    // The records are bound before the row kinds further down, because bindForRowKind looks up
    // getters that must already be there.
    bindings_.bindRecord("RC2", RC2.rec);
    bindings_.bindRecord("CCC", CCC.rec);
    bindings_.bindRecord("CON", CON.rec);
    bindings_.bindRecord("BAN", BAN.rec);
    bindings_.bind("Gd_CFG_Empresa", [] { return ReportValue(Gd_CFG_Empresa.str()); });
    bindings_.bind("LD_TITULO1", [this] { return ReportValue(LD_TITULO1); });
    bindings_.bind("LD_TITULO2", [this] { return ReportValue(LD_TITULO2); });
    bindings_.bind("LD_TIPO", [this] { return ReportValue(call_.text); });
    bindings_.bind("LD_DIA", [this] { return ReportValue(chequeDayName(RC2.rec.FCHVEN).str()); });
    // Looked up with find so that printing adds no entry to the map; a contact without one prints
    // 0.
    bindings_.bind("LD_TOTAL_CONTACTO", [this] {
        const auto found = applied_.byContact.find(RC2.rec.CONCOD);
        return ReportValue(found == applied_.byContact.end() ? 0.0 : found->second);
    });
    bindings_.bind("LD_TOTAL_GENERAL", [this] { return ReportValue(applied_.overall); });
    bindings_.bind("LD_SOLES", [this] { return ReportValue(portfolio_.soles); });
    bindings_.bind("LD_DOLAR", [this] { return ReportValue(portfolio_.dollars); });
    bindings_.bind("LD_PARPAGSOL", [this] { return ReportValue(groupSums().soles); });
    bindings_.bind("LD_PARPAGDOL", [this] { return ReportValue(groupSums().dollars); });
    bindings_.bind("LD_TOTPAGSOL", [this] { return ReportValue(cheques_.overall.soles); });
    bindings_.bind("LD_TOTPAGDOL", [this] { return ReportValue(cheques_.overall.dollars); });
    // The availability list prints each kind of row in its own way: what belongs to another kind of
    // row prints blank.
    for (const char* name : { "CCC:FECHA", "CCC:DOCCOD", "CCC:SERIE", "CCC:NUMERO", "CON:CONRAZ", "CCC:DEUDA",
             "RC2:PAGOS", "RC2:NC", "RC2:RE", "RC2:COBRADO", "RC2:SALDO", "RC2:FECHA", "RC2:DOCCOD", "RC2:NUMERO2",
             "RC2:FCHDEP", "RC2:FCHDIS" })
        bindForRowKind(CollectionRow, name);
    for (const char* name : { "RC2:OBSERVACION", "RC2:COBRADO" })
        bindForRowKind(SummaryRow, name);
    for (const char* name : { "RC2:FCHDIS", "RC2:COBRADO" })
        bindForRowKind(AvailabilityRow, name);
    bindings_.bind("R3:LABEL", [this] {
        const std::string_view kind = clip(RC2.rec.DETALLE.view());
        return ReportValue(std::string(kind != CollectionRow && kind != SummaryRow ? "Disponible" : ""));
    });
}

// "R1:RC2:PAGOS" prints RC2:PAGOS on a row "1" and nothing on any other; "R3:..." is every row that is
// neither a collection nor a summary.
void AccountWorkReport::bindForRowKind(std::string_view kind, std::string_view name)
{
    const ReportBindings::Getter value = *bindings_.find(name);
    const std::string label = "R" + std::string(kind) + ":" + std::string(name);
    // The getter keeps `kind` as a view, so its text must last as long as the bindings do. The row
    // constants passed in are literals and meet this.
    bindings_.bind(label, [this, value, kind] {
        const std::string_view row = clip(RC2.rec.DETALLE.view());
        const bool ofKind = kind == AvailabilityRow ? row != CollectionRow && row != SummaryRow : row == kind;
        return ofKind ? value() : ReportValue(std::string());
    });
}

// The field chosen here must be the one openView grouped cheques_ by: bank for a list by bank, due
// date for the others. A group that is not in the map gives zero sums.
const CurrencyTotals& AccountWorkReport::groupSums() const
{
    static const CurrencyTotals none;
    const Long group = kind_.byBank ? RC2.rec.CODBAN : RC2.rec.FCHVEN;
    const auto found = cheques_.byGroup.find(group);
    return found == cheques_.byGroup.end() ? none : found->second;
}

bool AccountWorkReport::openFiles(ReportFrame& frame)
{
    for (FileHandle* file : std::initializer_list<FileHandle*> { &RC2, &CCC, &CON, &BAN }) {
        // The use is recorded before the file is opened, but the file joins opened_ only once its
        // opening succeeded. After a failure halfway, closeFiles therefore closes just the files
        // that did open and drops every use taken.
        uses_.push_back(std::make_unique<FileUse>(file->decl()));
        if (!frame.openFile(*file))
            return false;
        opened_.push_back(file);
    }
    return true;
}

void AccountWorkReport::closeFiles()
{
    // Files are closed before their uses are dropped. Emptying both lists makes a second call
    // harmless and lets openFiles start afresh.
    for (FileHandle* file : opened_)
        file->close();
    opened_.clear();
    uses_.clear();
}

Status AccountWorkReport::openView()
{
    rows_.clear();
    next_ = 0;
    RC2.set(kind_.byBank ? "KeyFecha" : kind_.key);
    for (;;) {
        const Status read = RC2.next();
        if (read.code == ErrorCode::NoMoreRecords)
            break;
        if (!read)
            return read;
        rows_.push_back(RC2.rec);
    }
    // The sort is stable, so rows of the same bank keep the KeyFecha order they were read in.
    if (kind_.byBank)
        std::stable_sort(
            rows_.begin(), rows_.end(), [](const RepCxC01& a, const RepCxC01& b) { return a.CODBAN < b.CODBAN; });
    // All three sums are worked out whatever the list; its layout decides which of them print.
    applied_ = appliedSums(rows_);
    portfolio_ = portfolioSums(rows_);
    cheques_ = kind_.byBank ? chequeSumsByBank(rows_) : chequeSumsByDate(rows_);
    return Status::ok();
}

Status AccountWorkReport::nextRecord()
{
    if (next_ >= rows_.size())
        return Status::error(ErrorCode::NoMoreRecords, "RepCxC01");
    // Copying the row into RC2.rec is what makes it current, as the bound getters read that
    // record. The file itself is not read again.
    RC2.rec = rows_[next_++];
    return Status::ok();
}

bool AccountWorkReport::beforeDetail()
{
    // The account must be read before the contact, because a row with CONCOD 0 takes the contact
    // from the account. Each record is cleared before its key field is set, so nothing of the
    // previous row is left in it.
    CCC.clear();
    CCC.rec.NROMOV = RC2.rec.NROMOV;
    readOrBlank(CCC, "KeyNroMov");
    // The row's contact; a row naming none (an availability row) shows its account's client.
    CON.clear();
    CON.rec.CONCOD = RC2.rec.CONCOD != 0 ? RC2.rec.CONCOD : CCC.rec.CONCOD;
    readOrBlank(CON, "Contac01");
    BAN.clear();
    BAN.rec.CODBAN = RC2.rec.CODBAN;
    readOrBlank(BAN, "KeyCodBan");
    return true;
}

} // namespace vlm::accounts
