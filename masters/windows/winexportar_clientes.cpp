/*
 * Asks for a salesman and exports that salesman's clients to a table file. LD_VENCOD is the state
 * everything turns on: typing and the pick list set it, the export reads it, and LD_VENNOM merely
 * follows it on the screen. A typed code goes through salesmanAccepted() and the button through
 * pickSalesman(), and a code accepted either way ends in showSalesmanName().
 */
#include "masters/windows/winexportar_clientes.h"

#include <QPushButton>

#include "dictionary/dbase/user_wording.h"
#include "dictionary/engine/host_path.h"
#include "masters/client_export.h"
#include "shell/support/process/question_presenter.h"
#include "shell/support/process/wait_cursor.h"

namespace vlm::masters {

WINEXPORTAR_CLIENTES::WINEXPORTAR_CLIENTES()
    : Procedure("WINEXPORTAR_CLIENTES", layout())
{
    setRights("WinExportar_Clientes", "Access");
    useFile(salesmen);
    bindings().addLocal("LD_VENCOD", LD_VENCOD);
    bindings().addLocal("LD_VENNOM", LD_VENNOM);
    // The signal reports accepted entries by number, so idOf() turns the number into a control
    // name before the test.
    connect(&bindings(), &FieldBindings::accepted, this, [this](int number) {
        if (controls().idOf(number) == SalesmanEntry)
            salesmanAccepted();
    });
    // The answer of pickSalesman() can be ignored: after a cancel LD_VENCOD is unchanged and its
    // name is simply read again.
    connect(control<QPushButton>(PickSalesman), &QPushButton::clicked, this, [this] {
        pickSalesman();
        showSalesmanName();
    });
    connect(control<QPushButton>(Export), &QPushButton::clicked, this, [this] { exportClients(); });
    connect(control<QPushButton>(Cancel), &QPushButton::clicked, this, [this] { procedureReturn(); });
}

std::filesystem::path WINEXPORTAR_CLIENTES::tablePath()
{
    return hostPath(ClientExportName);
}

// A code that names no salesman opens the pick list; cancelling it leaves the typed code and the name
// shown as they were.
void WINEXPORTAR_CLIENTES::salesmanAccepted()
{
    // The order matters: 0 means every salesman and skips the checks, a code found in the file
    // skips the list, and only an unknown one opens it.
    if (LD_VENCOD != 0 && !readSalesman(LD_VENCOD) && !pickSalesman()) {
        control(SalesmanEntry)->setFocus();
        return;
    }
    showSalesmanName();
}

bool WINEXPORTAR_CLIENTES::pickSalesman()
{
    salesmen.clear();
    salesmen.rec.VENCOD = LD_VENCOD;
    const CallAnswer answer = call("BROWSEVENDEDOR", { Request::Select, salesmen.rec });
    // A cancelled list leaves this null, and LD_VENCOD is not touched until it has been tested.
    const Vendedor* chosen = answer.response == Response::Completed ? answer.recordAs<Vendedor>() : nullptr;
    if (!chosen)
        return false;
    LD_VENCOD = chosen->VENCOD;
    bindings().display(SalesmanEntry);
    return true;
}

void WINEXPORTAR_CLIENTES::showSalesmanName()
{
    if (LD_VENCOD < 1)
        LD_VENNOM = "";
    else if (readSalesman(LD_VENCOD))
        LD_VENNOM = salesmen.rec.VENNOM.view();
    else {
        // The name is blanked so that the previous salesman's name does not stand beside a code
        // that has none.
        LD_VENNOM = "";
        control(SalesmanEntry)->setFocus();
    }
    bindings().display(SalesmanName);
}

bool WINEXPORTAR_CLIENTES::readSalesman(Long code)
{
    // Clearing first leaves no field of an earlier salesman in the record. On success the record
    // stays loaded, and showSalesmanName() takes the name from it.
    salesmen.clear();
    salesmen.rec.VENCOD = code;
    return static_cast<bool>(salesmen.get("KeyVenCod"));
}

void WINEXPORTAR_CLIENTES::exportClients()
{
    std::string failure;
    std::string note;
    {
        // The inner block ends the wait cursor before a message is shown.
        WaitCursor wait;
        // The qualification is needed because the member of the same name hides the free function.
        // An empty result means success.
        failure = masters::exportClients(LD_VENCOD, tablePath(), &note);
    }
    if (!failure.empty()) {
        questionPresenter().tell(
            { "EXPORTAR CLIENTES", "No se pudo crear el archivo " + userFileName(tablePath()) + "|" + failure });
        return;
    }
    questionPresenter().tell(
        { "EXPORTAR CLIENTES", "ARCHIVO CREADO: " + userFileName(tablePath()) + (note.empty() ? "" : "|" + note) });
    procedureReturn();
}

WindowLayout WINEXPORTAR_CLIENTES::layout()
{
    return { .kind = WindowKind::Child,
        .title = "EXPORTAR CLIENTES",
        .controls = {
            prompt("VENDEDOR :"),
            entry("LD_VENCOD", "@p###p").named(SalesmanEntry),
            button("...").named(PickSalesman),
            entry("LD_VENNOM", "@s40").named(SalesmanName).asReadOnly(),
            button("Exportar").named(Export).asDefault(),
            button("Cancelar").named(Cancel).asCancel(),
        } };
}

} // namespace vlm::masters
