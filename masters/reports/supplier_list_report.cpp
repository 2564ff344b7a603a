#include "masters/reports/supplier_list_report.h"

#include "masters/contact_rules.h"
#include "masters/reports/contact_list_report.h"
#include "shell/support/report/report_frame.h"

namespace vlm::masters {

SupplierListReport::SupplierListReport(const SupplierList& list)
    : list_(list)
    , Ld_Tipo(KindProvider)
    , view_(CON, "Contac02", [this](const Contacto& contact) { return selects(contact); })
    , layout_(ContactListReport::makeLayout(list.title))
{
    bindings_.bindRecord("CON", CON.rec);
    bindings_.bindRecord("ZON", ZON.rec);
    bindings_.bind("Ld_Tipo", [this] { return ReportValue(Ld_Tipo.str()); });
}

bool SupplierListReport::selects(const Contacto& contact) const
{
    return contact.CONTIPO == Ld_Tipo && contact.ESTADO.view() != list_.leftOutState;
}

bool SupplierListReport::openFiles(ReportFrame& frame)
{
    conUse_.emplace(Contacto_file);
    zonUse_.emplace(Zona_file);
    return frame.openFile(CON) && frame.openFile(ZON);
}

void SupplierListReport::closeFiles()
{
    CON.close();
    ZON.close();
    conUse_.reset();
    zonUse_.reset();
}

// A zone code that names no zone prints an empty zone line, never the zone of the supplier before.
bool SupplierListReport::beforeDetail()
{
    ZON.rec.ZONCOD = CON.rec.ZONCOD;
    if (!ZON.get("Zona01"))
        ZON.clear();
    return true;
}

} // namespace vlm::masters
