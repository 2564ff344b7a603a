#pragma once

#include "concession/menus/menu_walk.h"
#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/fixed_string.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/precios.h"
#include "dictionary/std_date.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vlm::concession {

// What sets one menu report apart from the other three, with the window that asks for it.
struct MenuReportVariant {
    const char* report; // the report procedure
    const char* window; // its window, as the menu starts it
    const char* caption; // the window's caption
    const char* rights; // the window's right name, as the access store keeps it
    const char* heading; // the first heading, before the date and time
    MenuDepth depth;
    bool multiplied; // the quantity printed is the line's times the dish's rations
    bool valued; // priced at the price list, with totals per dish, per menu and a running one
    const char* readFile; // the file a read error is told of
};

inline constexpr std::array<MenuReportVariant, 4> MenuReports { {
    { "REPMENUS", "WINMENUS", "REPORTE DE MENUS POR RACION", "WinMenus",
        "REPORTE DE MENUS POR RACION AL : ", MenuDepth::Lines, false, false, "Unidades" },
    { "REPMENUS_RESUMIDO", "WINMENUS_RESUMIDO", "REPORTE DE MENUS RESUMIDO", "WinMenus_Resumido",
        "REPORTE DE MENUS RESUMIDO AL : ", MenuDepth::Dishes, false, false, "Preparac" },
    { "REPMENUS_TOTALIZADO", "WINMENUS_TOTALIZADO", "REPORTE DE MENUS TOTALIZADO", "WinMenus_Totalizado",
        "REPORTE DE MENUS TOTALIZADO AL : ", MenuDepth::Lines, true, false, "Unidades" },
    // The right name is spelt as the access store has always kept it.
    { "REPMENUS_VALORIZADO", "WINMENUS_VALORIZADO", "REPORTE DE MENUS VALORIZADO", "WinMenus_Vamorizado",
        "REPORTE DE MENUS VALORIZADO AL : ", MenuDepth::Lines, true, true, "Unidades" },
} };

// What a menu report is run for: the menus dated `from` to `to` of exactly this concessionaire (0: the
// menus of none), headed with the date and time the run started.
struct MenuReportRequest {
    StdDate from = 0;
    StdDate to = 0;
    Long concessionaire = 0;
    StdDate today = 0;
    StdTime time = 0;
};

// The menus of a period for one concessionaire, with their dishes and, but for the summary, each
// dish's recipe lines: per ration, for the dish's rations, or valued at the price list.
class MenuReport final : public ReportJob {
public:
    MenuReport(const MenuReportVariant& variant, MenuReportRequest request);

    std::string title() const override { return variant_.caption; }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return variant_.readFile; }
    long recordsToProcess() override { return static_cast<long>(walk_.menus.records()); }
    Status openView() override;
    Status nextRecord() override;
    bool beforeDetail() override;

    static ReportLayout makeLayout(const MenuReportVariant& variant);

private:
    void makeHeadings();

    const MenuReportVariant& variant_;
    MenuReportRequest request_;
    MenuWalk walk_;
    File<Concesio> concessionaires;
    File<Precios> prices;
    std::vector<std::unique_ptr<FileUse>> uses_;
    MenuRow row_;
    ReportLayout layout_;
    ReportBindings bindings_;
    String<80> LD_TITULO1;
    String<80> LD_TITULO2;
    Real LD_CANTIDAD = 0;
    Real LD_COSTO = 0;
    Real LD_TOTAL = 0;
};

} // namespace vlm::concession
