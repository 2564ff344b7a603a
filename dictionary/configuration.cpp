#include "dictionary/configuration.h"

#include "dictionary/all_files.h"
#include "dictionary/engine/file.h"
#include "dictionary/firm_copy.h"
#include "dictionary/globals.h"
#include "dictionary/records/config.h"

namespace vlm {

namespace {

void copyToGlobals(const Config& CFG)
{
    Gd_CFG_Empresa = CFG.CFGCIA.str();
    Gd_CFG_Direccion = CFG.CFGDIR.str();
    Gd_CFG_Telefono = CFG.CFGTEL.str();
    Gd_CFG_Fax = CFG.CFGFAX.str();
    Gd_CFG_RUC = CFG.CFGRUC.str();
    Gd_CFG_Ruta = CFG.CFGRUTA.str();
    Gd_CFG_IGV = CFG.CFGIGV;
    Gd_CFG_SerGR = CFG.CFGSERGR;
    Gd_CFG_SerBV = CFG.CFGSERBV;
    Gd_CFG_SerFA = CFG.CFGSERFA;
    Gd_CFG_Almacen = CFG.ALMCOD;
    Gd_CFG_Compra = CFG.TRACOM;
    Gd_CFG_Venta = CFG.TRAVEN;
    Gd_CFG_Inventario = CFG.TRAINV;
    Gd_CFG_Cta_Vtas = CFG.CUENTA_VENTAS.str();
    Gd_CFG_Cta_Cred = CFG.CUENTA_CREDITOS.str();
    Gd_CFG_Cta_Sepa = CFG.CUENTA_SEPARACIONES.str();
    Gd_CFG_RazCom = CFG.RAZCOM.str();
    Gd_CFG_Correo = CFG.CORREO.str();
    Gd_CFG_DirPar = CFG.DIRPAR.str();
    Gd_CFG_UniTra = CFG.UNITRA.str();
}

} // namespace

std::string sharedFileName(std::string_view folder, std::string_view label)
{
    std::string name(clip(folder));
    // A folder typed without its closing "\" still means the folder, not a name to run the file
    // names into (that would open an empty second set of files beside it).
    if (!name.empty() && name.back() != '\\' && name.back() != '/')
        name += '\\';
    return name + std::string(label) + ".tps";
}

Status CARGA_CONFIGURACION(Long)
{
    return loadConfiguration(storeFor(Config_file), true);
}

Status loadConfiguration(StoreKind store, bool allowCreate)
{
    File<Config> cfg;
    cfg.useStore(store);
    Status status = cfg.open(OpenMode::Shared, allowCreate);
    if (status) {
        cfg.set();
        status = cfg.next();
        if (status.code == ErrorCode::NoMoreRecords)
            status = Status::error(ErrorCode::NoMoreRecords, "El archivo CONFIG no tiene la configuración del sistema");
        cfg.close();
    }
    // A read that failed (a server away, a file held, a record gone) leaves the configuration read
    // before in force: blank globals would name every shared file after no folder, and the station would
    // then write its documents into another place with IGV and series 0.
    if (!status)
        return status;
    copyToGlobals(cfg.rec);
    nameSharedFiles(Gd_CFG_Ruta.view());
    return status;
}

void nameSharedFiles(std::string_view dataFolder)
{
    for (const FileDecl* decl : allFiles())
        if (decl->place == FilePlace::SharedData && decl->nameVariable)
            *decl->nameVariable = sharedFileName(dataFolder, decl->label);
}

Status findConfiguration(bool& found)
{
    found = false;
    if (Status s = refuseUnfinishedCopy(); !s)
        return s;
    File<Config> cfg;
    Status status = cfg.open(OpenMode::Shared, false);
    if (status.code == ErrorCode::FileMissing)
        return Status::ok();
    if (!status)
        return status;
    cfg.set();
    status = cfg.next();
    found = status.isOk();
    return status.code == ErrorCode::NoMoreRecords ? Status::ok() : status;
}

} // namespace vlm
