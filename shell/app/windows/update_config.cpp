// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
#include "shell/app/windows/update_config.h"

#include <QTabWidget>

#include "shell/app/data_folder.h"
#include "shell/support/form/entry_refusal.h"
#include "shell/support/form/refused_request.h"
#include "warehouse/documents/windows/replaying_form_store.h"

namespace vlm {

namespace {

warehouse::StockCodes stockCodesOf(const Config& config)
{
    // Filled by position: sale, purchase, inventory. The order has to follow the members of
    // StockCodes, not the order of the entries on the form.
    return { config.TRAVEN, config.TRACOM, config.TRAINV };
}

// The purchase, sale and inventory transactions decide which movements count and which are costed: a
// change of any of them replays every balance by the new codes in the same write.
class StockCodesStore final : public warehouse::ReplayingFormStore {
public:
    explicit StockCodesStore(File<Config>& config)
        : ReplayingFormStore(config)
        , config_(config)
    {
    }

protected:
    // This copy has to be taken before the entries alter config_.rec. replayNeeded() compares it
    // with that same buffer, so a copy taken after the edit would equal it and no replay would be
    // asked for.
    void remember() override { asRead_ = stockCodesOf(config_.rec); }
    warehouse::BalanceReplay replayNeeded() const override
    {
        const warehouse::StockCodes now = stockCodesOf(config_.rec);
        // With sale 1, purchase 2 and inventory 3 as read, typing 4 for the sale asks for a replay
        // of every pair, while a change of the telephone alone asks for none.
        const bool same
            = now.venta == asRead_.venta && now.compra == asRead_.compra && now.inventario == asRead_.inventario;
        return same ? warehouse::BalanceReplay::none() : warehouse::BalanceReplay::ofEveryPair();
    }
    // Taken from the buffer and not from asRead_, so the replay works by the codes being written.
    warehouse::StockCodes codesAfter() const override { return stockCodesOf(config_.rec); }

private:
    // Refers to the form's own file, whose record buffer checkEntry() reads too.
    File<Config>& config_;
    warehouse::StockCodes asRead_;
};

ControlDecl field(const char* use, const char* picture, const char* tip)
{
    // The tips hold accented letters such as those of "Razón", so they are decoded explicitly as
    // UTF-8.
    return entry(use, picture).withTip(QString::fromUtf8(tip));
}

} // namespace

UPDATECONFIG::UPDATECONFIG()
    : UpdateForm("UPDATECONFIG", layout(),
        { .insertTitle = "Agregando registro a Configuracion del S",
            .changeTitle = "Cambiando registro a Configuracion del S" })
{
    setRights("UpdateConfig", "Access|OK|Cancelar|Ayuda");
    // The file is a member, built only after the base class, so it is attached here and not in the
    // base's constructor call. The store given with it brings the balance replay into the form's
    // writes.
    formOver(config, std::make_unique<StockCodesStore>(config));
}

// Static because the constructor calls it for the base class's argument, before the form itself
// exists. The "General" tab has to stay first and keep the folder entry, as checkEntry() turns to
// tab 0 to show it.
WindowLayout UPDATECONFIG::layout()
{
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar el archivo Configuracion del Sistema",
        .controls = withGuardedFormButtons({ sheet(
            {
                tab("General",
                    { prompt("NUMERO R.U.C. :"), field("CFG:CFGRUC", "@p###########p", "RUC"),
                        prompt("NOMBRE COMPAÑIA :"), field("CFG:CFGCIA", "@s60", "Nombre de la Cia"),
                        prompt("DIRECCION :"), field("CFG:CFGDIR", "@s60", "Direccion"), prompt("TELEFONO :"),
                        field("CFG:CFGTEL", "@s20", "Telefono"), prompt("NUMERO FAX :"),
                        field("CFG:CFGFAX", "@s20", "Fax").named(Fax), prompt("RUTA BASES :"),
                        field("CFG:CFGRUTA", "@s60", "Ruta de las Bases").named(Folder), prompt("RAZON COMERCIAL :"),
                        field("CFG:RAZCOM", "@s60", "Nombre de la Razón Comercial"), prompt("CORREO ELECTRONICO :"),
                        field("CFG:CORREO", "@s60", "Correo Electrónico") }),
                tab("ALMACEN",
                    { prompt("ALMACEN DE TRABAJO :"), field("CFG:ALMCOD", "@n02", "Almacen de Trabajo"),
                        prompt("TRANSACCION DE COMPRA :"),
                        field("CFG:TRACOM", "@n02", "Transaccion de Compra").named(PurchaseTransaction),
                        prompt("TRANSACCION DE VENTA :"), field("CFG:TRAVEN", "@n02", "Transaccion de Venta"),
                        prompt("TRANSACCION DE INVENTARIO :"), field("CFG:TRAINV", "@n02", "Transaccion de Inventario"),
                        prompt("DIRECCION DE PARTIDA :"), field("CFG:DIRPAR", "@s60", "Dirección de Partida"),
                        prompt("UNIDAD DE TRANSPORTE :"), field("CFG:UNITRA", "@s60", "Unidad de Transporte") }),
                tab("VENTAS",
                    { prompt("I.G.V. :"), field("CFG:CFGIGV", "@n5.2", "I.G.V.").named(Igv), prompt("SERIE GR :"),
                        field("CFG:CFGSERGR", "@n03", "Serie Guia de Remision"), prompt("SERIE BV :"),
                        field("CFG:CFGSERBV", "@n03", "Serie Boleta de Venta"), prompt("SERIE FA :"),
                        field("CFG:CFGSERFA", "@n03", "Serie FA") }),
                tab("CAJA",
                    { prompt("CUENTA DE VENTAS :"), field("CFG:CUENTA_VENTAS", "@s10", "Asiento de Ventas"),
                        prompt("CUENTA DE CREDITOS :"), field("CFG:CUENTA_CREDITOS", "@s10", "Asiento de Cta Cte"),
                        prompt("CUENTA DE SEPARACIONES :"),
                        field("CFG:CUENTA_SEPARACIONES", "@s10", "Asiento de Cta Cte") }),
            })
                                                 .named(Sheet) }) };
}

// The one configuration record is kept, never added or removed, through this form.
bool UPDATECONFIG::prepareRecords()
{
    // Tested before the base class prepares anything, so a refused insert or delete stops here
    // with false.
    if (refuseRequest(originalRequest(), { Request::Insert, Request::Delete }))
        return false;
    return UpdateForm::prepareRecords();
}

// Answers whether the entry may stand; only the data folder is examined.
bool UPDATECONFIG::checkEntry(int number)
{
    if (number != Folder)
        return true;
    // Reads the record buffer, not the text on the screen, so the typed value must already be
    // stored there. An empty answer means no problem; otherwise it holds the words of the warning.
    const std::optional<std::string> problem = dataFolderProblem(config.rec.CFGRUTA.view());
    if (!problem)
        return true;
    warnOfRefusedEntry("Ruta de las Bases", *problem);
    // The folder entry is on the first tab; the user is shown where to correct it.
    if (auto* sheet = control<QTabWidget>(Sheet))
        sheet->setCurrentIndex(0);
    // Comes after the change of tab, since an entry on a hidden page cannot take the focus at
    // once.
    if (QWidget* entry = control(Folder))
        entry->setFocus();
    return false;
}

} // namespace vlm
