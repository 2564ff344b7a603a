#pragma once

#include "dictionary/records/config.h"
#include "shell/support/form/update_form.h"

namespace vlm {

// The configuration record's form. The one record is only ever changed here: inserting or deleting it
// is refused. The data folder must exist on this machine, so that a mistyped folder cannot leave the
// program opening an empty set of data files elsewhere.
class UPDATECONFIG final : public UpdateForm {
public:
    enum Control {
        Sheet = 1,
        GeneralTab,
        RucPrompt,
        Ruc,
        CompanyPrompt,
        Company,
        AddressPrompt,
        Address,
        PhonePrompt,
        Phone,
        FaxPrompt,
        Fax,
        FolderPrompt,
        Folder,
        TradeNamePrompt,
        TradeName,
        MailPrompt,
        Mail,
        WarehouseTab,
        WarehousePrompt,
        Warehouse,
        PurchasePrompt,
        Purchase,
        SalePrompt,
        Sale,
        InventoryPrompt,
        Inventory,
        DeparturePrompt,
        Departure,
        TransportPrompt,
        Transport,
        SalesTab,
        IgvPrompt,
        Igv,
        GuideSeriesPrompt,
        GuideSeries,
        BoletaSeriesPrompt,
        BoletaSeries,
        InvoiceSeriesPrompt,
        InvoiceSeries,
        CashTab,
        SalesAccountPrompt,
        SalesAccount,
        CreditAccountPrompt,
        CreditAccount,
        LayawayAccountPrompt,
        LayawayAccount,
    };

    UPDATECONFIG();
    static WindowLayout layout();

    File<Config> config;

protected:
    bool prepareRecords() override;
    bool checkEntry(int number) override;
};

} // namespace vlm
