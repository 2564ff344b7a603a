#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/vendedor.h"
#include "shell/support/procedure.h"

#include <filesystem>

namespace vlm::masters {

// Writes the clients of one salesman, or of every salesman, into the spreadsheet table of the client
// export. It says the table was created only once it was written; a failure is told and the window
// stays open, so the export can be tried again.
class WINEXPORTAR_CLIENTES final : public Procedure {
    Q_OBJECT
public:
    enum Control { SalesmanEntry = FirstControlName, PickSalesman, SalesmanName, Export, Cancel };

    WINEXPORTAR_CLIENTES();

    File<Vendedor> salesmen;

    Long LD_VENCOD = 0; // 0: every salesman
    String<40> LD_VENNOM;

    // Where the table is written: the installation's EXCEL folder.
    static std::filesystem::path tablePath();

private:
    static WindowLayout layout();
    void salesmanAccepted();
    bool pickSalesman();
    void showSalesmanName();
    bool readSalesman(Long code);
    void exportClients();
};

} // namespace vlm::masters
