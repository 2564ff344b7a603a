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

// What tells the contact lists apart: the kind of contact listed, the state left out and the title.
struct ContactList {
    std::string_view procedure;
    std::string_view kind;
    std::string_view leftOutState;
    std::string_view title;
};

inline constexpr ContactList REPCLIENTES_ACTIVOS { "REPCLIENTES_ACTIVOS", "CLIENTE", "DESACTIVO",
    "REPORTE DE CLIENTES ACTIVOS" };
inline constexpr ContactList REPCLIENTES_DESACTIVOS { "REPCLIENTES_DESACTIVOS", "CLIENTE", "ACTIVO",
    "REPORTE DE CLIENTES DESACTIVOS" };
inline constexpr ContactList REPPROVEEDORES { "REPPROVEEDORES", "PROVEEDOR", "DESACTIVO", "REPORTE DE PROVEEDORES" };

// The contacts of one kind by company name, four lines each, with the zone read for every contact.
// A contact is listed unless its state is the one left out, so a contact with a blank state appears in
// both client lists.
class ContactListReport final : public ReportJob {
public:
    explicit ContactListReport(const ContactList& list);

    std::string title() const override { return std::string(list_.title); }
    const ReportLayout& layout() const override { return layout_; }
    const ReportBindings& bindings() const override { return bindings_; }
    bool openFiles(ReportFrame& frame) override;
    void closeFiles() override;
    std::string primaryFile() const override { return "Contacto"; }
    long recordsToProcess() override;
    Status openView() override { return view_.open(); }
    Status nextRecord() override { return view_.next(); }
    bool beforeDetail() override;

    // Kind and state compare as the contact lists compare the kind: without regard to case or
    // trailing blanks.
    bool selects(const Contacto& contact) const;

    static ReportLayout makeLayout(std::string_view title);

private:
    ContactList list_;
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
