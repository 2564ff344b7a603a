#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "shell/support/report/key_order_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <memory>
#include <string>
#include <vector>

namespace vlm::warehouse {

// What a card window hands its report for the headings: the selection the run was made for.
struct KardexHeading {
    Long warehouse = 0;
    StdDate from = 0;
    StdDate to = 0;
};

// A stock card as the last run left it in the station's Kardex work file, per article its opening ("A"),
// its lines ("D") by date and its closing ("R"), with the unit, contact, transaction and article beside
// each row (blank when not found). Each row picks its band: a stock-in, an opening, a closing, a
// stock-out, tested in that order; a line of neither quantity prints nothing. The valued and the
// quantity cards differ only in their layouts and headings.
class CardReport : public ReportJob {
public:
    enum Band : std::size_t { Inflow = 0, Opening = 1, Closing = 2, Outflow = 3 };

    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Kardex"; }
    long recordsToProcess() override { return static_cast<long>(KAR.records()); }
    Status openView() override { return view_.open(); }
    Status nextRecord() override { return view_.next(); }
    bool beforeDetail() override;
    std::size_t detailBand() override { return band_; }

    const std::string& heading1() const { return LD_TITULO1; }
    const std::string& heading2() const { return LD_TITULO2; }

protected:
    CardReport(ReportLayout layout, std::string heading1, std::string heading2);
    // A heading as printed: without the blanks a picture left at its end.
    static std::string clipped(std::string text);
    // A heading's value in its picture.
    static std::string formatted(const char* picture, double value);

private:
    template <class R, class Code> void lookUp(File<R>& file, Code R::*code, Code value, const char* key);

    File<Kardex> KAR;
    File<Unidades> UNI;
    File<Contacto> CON;
    File<Transac> TRA;
    File<Articulo> ART;
    std::vector<std::unique_ptr<FileUse>> uses_;
    KeyOrderView<Kardex> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
    std::string LD_TITULO1;
    std::string LD_TITULO2;
    std::size_t band_ = Inflow;
};

} // namespace vlm::warehouse
