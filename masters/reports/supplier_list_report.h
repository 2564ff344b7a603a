#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/engine/file_use.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/zona.h"
#include "shell/support/report/key_order_view.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_job.h"
#include "shell/support/report/report_layout.h"

#include <optional>
#include <string_view>

namespace vlm::masters {

// What tells the two supplier lists apart: the state left out and the title.
struct SupplierList {
    std::string_view procedure;
    std::string_view leftOutState;
    std::string_view title;
};

inline constexpr SupplierList REPPROVEEDORES_ACTIVOS { "REPPROVEEDORES_ACTIVOS", "DESACTIVO",
    "REPORTE DE PROVEEDORES ACTIVOS" };
inline constexpr SupplierList REPPROVEEDORES_DESACTIVOS { "REPPROVEEDORES_DESACTIVOS", "ACTIVO",
    "REPORTE DE PROVEEDORES DESACTIVOS" };

// The suppliers by company name, four lines each, laid out as the contact lists. Unlike the supplier
// browse, these lists compare kind and state letter for letter: a contact whose kind was typed
// "proveedor" is on neither list, and one with a blank or unusual state is on both.
class SupplierListReport final : public ReportJob {
public:
    explicit SupplierListReport(const SupplierList& list);

    std::string title() const override { return std::string(list_.title); }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Contacto"; }
    long recordsToProcess() override { return 500; } // an estimate: the selection is not counted ahead
    Status openView() override { return view_.open(); }
    Status nextRecord() override { return view_.next(); }
    bool beforeDetail() override;

    bool selects(const Contacto& contact) const;

private:
    SupplierList list_;
    String<10> Ld_Tipo;
    File<Contacto> CON;
    File<Zona> ZON;
    std::optional<FileUse> conUse_;
    std::optional<FileUse> zonUse_;
    KeyOrderView<Contacto> view_;
    ReportLayout layout_;
    ReportBindings bindings_;
};

} // namespace vlm::masters
