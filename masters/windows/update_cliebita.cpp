/*
 * Edits one remark of a client's log; the text of the remark is the only entry open to typing.
 * Opening the window writes the user, date and time into the record, through one function for a
 * new entry and another for a change. Each refresh reads the client's record again to show the
 * name beside the code.
 */
#include "masters/windows/update_cliebita.h"

#include "masters/client_log.h"
#include "shell/support/rights_service.h"

namespace vlm::masters {

UPDATECLIEBITA::UPDATECLIEBITA()
    : UpdateForm("UPDATECLIEBITA", layout(),
        { .insertTitle = "Agregando un Registro",
            .changeTitle = "Cambiando un Registro",
            .keyLabels = { { "KeyCliente_Fecha_Hora", "Cliente Fecha Hora" } } })
{
    formOver(log);
    // Opened for the name lookup in `refreshWindow` only; the record that the form saves is the
    // one in `log`.
    useFile(clients);
    keepHistoryOn({ Client, Author, Date, Time, Remark, ChangedBy, ChangeDate, ChangeTime });
}

// Stamped as the window opens: an entry begun before midnight and confirmed after it keeps the day it
// was begun.
void UPDATECLIEBITA::windowOpened()
{
    // The login is read once and serves either kind of stamp. A request that is neither an insert
    // nor a change leaves the record unstamped.
    const std::string login = rightsService().currentLogin();
    if (originalRequest() == Request::Insert)
        stampNewLogEntry(log.rec, login, today(), clockNow());
    else if (originalRequest() == Request::Change)
        stampLogChange(log.rec, login, today(), clockNow());
    // The stamps were put straight into the record and not typed into the entries, so the window
    // has to be redrawn to show them.
    setForceRefresh(true);
    refresh();
}

void UPDATECLIEBITA::refreshWindow()
{
    // Emptying the buffer first keeps values of an earlier read from mixing with the key set on
    // the next line.
    clients.clear();
    clients.rec.CONCOD = log.rec.CONCOD;
    // When no client has this code, the buffer is cleared again, so the name shows blank and the
    // code set for the search does not linger.
    if (!clients.get("Contac01"))
        clients.clear();
    // Comes last because the base shows what the buffers hold; called earlier, it would draw the
    // name before it was read.
    UpdateForm::refreshWindow();
}

WindowLayout UPDATECLIEBITA::layout()
{
    std::vector<ControlDecl> controls { sheet({ tab("General",
                                                  {
                                                      prompt("CLIENTE :"),
                                                      entry("CBI:CONCOD", "@p####p").named(Client).asReadOnly(),
                                                      entry("CON:CONRAZ", "@s80").named(ClientName).asReadOnly(),
                                                      prompt("CREADO POR :"),
                                                      entry("CBI:USUARIO", "@s8").named(Author).asReadOnly(),
                                                      prompt("FECHA :"),
                                                      entry("CBI:FECHA", "@d06b").named(Date).asReadOnly(),
                                                      prompt("HORA :"),
                                                      entry("CBI:HORA", "@t04b").named(Time).asReadOnly(),
                                                      prompt("DESCRIPCION :"),
                                                      memo("CBI:DESCRIPCION").named(Remark),
                                                      prompt("MODIFICADO POR :"),
                                                      entry("CBI:UPDATE_USUARIO", "@s8").named(ChangedBy).asReadOnly(),
                                                      prompt("FECHA :"),
                                                      entry("CBI:UPDATE_FECHA", "@d06b").named(ChangeDate).asReadOnly(),
                                                      prompt("HORA :"),
                                                      entry("CBI:UPDATE_HORA", "@t04b").named(ChangeTime).asReadOnly(),
                                                  })
                                                      .named(General) })
                                            .named(Sheet) };
    return { .kind = WindowKind::Dialog,
        .title = "Update the ClieBita File",
        .controls = withFormButtons(std::move(controls), "OK") };
}

} // namespace vlm::masters
