// The records' field operations are made here, once for the whole program (see VLM_RECORD_OPS_OF).
#define VLM_RECORD_OPS_HERE
#include "dictionary/all_files.h"

#include "dictionary/engine/record_ops.h"
#include "dictionary/records/almacen.h"
#include "dictionary/records/almstock.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/asistenc.h"
#include "dictionary/records/banco.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cabmov2.h"
#include "dictionary/records/cabped.h"
#include "dictionary/records/caja.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/cataprov.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/cheque.h"
#include "dictionary/records/cliebita.h"
#include "dictionary/records/clientes.h"
#include "dictionary/records/cobros.h"
#include "dictionary/records/color.h"
#include "dictionary/records/componen.h"
#include "dictionary/records/concepto.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/config.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/copia_incompleta.h" // made here too, though not a file of the firm
#include "dictionary/records/cuentas.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/detmov2.h"
#include "dictionary/records/detped.h"
#include "dictionary/records/document.h"
#include "dictionary/records/dolar.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/estado.h"
#include "dictionary/records/etiqueta.h"
#include "dictionary/records/factguia.h"
#include "dictionary/records/famcolor.h"
#include "dictionary/records/famicolo.h"
#include "dictionary/records/famitall.h"
#include "dictionary/records/famtalla.h"
#include "dictionary/records/grupclie.h"
#include "dictionary/records/grupecon.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/kardex.h"
#include "dictionary/records/krdexmes.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/listprec.h"
#include "dictionary/records/marca.h"
#include "dictionary/records/material.h"
#include "dictionary/records/mdh_tc.h"
#include "dictionary/records/mdh_to.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/modelo.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/movcaja.h"
#include "dictionary/records/movimien.h"
#include "dictionary/records/msiscont.h"
#include "dictionary/records/nrolegal.h"
#include "dictionary/records/pagos.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/preparac.h"
#include "dictionary/records/profit_pendiente.h"
#include "dictionary/records/regcom.h"
#include "dictionary/records/regvta.h"
#include "dictionary/records/repalm01.h"
#include "dictionary/records/repcja01.h"
#include "dictionary/records/repcnc01.h"
#include "dictionary/records/repcxc01.h"
#include "dictionary/records/repregcv.h"
#include "dictionary/records/rv435mm.h"
#include "dictionary/records/saldocja.h"
#include "dictionary/records/saldos.h"
#include "dictionary/records/talla.h"
#include "dictionary/records/tallalin.h"
#include "dictionary/records/tipocomp.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/tmpexcel.h"
#include "dictionary/records/torval.h"
#include "dictionary/records/trabajad.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/ultventa.h"
#include "dictionary/records/unidades.h"
#include "dictionary/records/venclien.h"
#include "dictionary/records/vendedor.h"
#include "dictionary/records/vtacom.h"
#include "dictionary/records/vtasclie.h"
#include "dictionary/records/zona.h"

#include <iterator>

namespace vlm {

namespace {

// Grouped by where the files live, as allFiles() promises.
constexpr const FileDecl* files[] = {
    // The shared data folder.
    &Linea_file,
    &FactGuia_file,
    &Articulo_file,
    &Almacen_file,
    &Transac_file,
    &Moneda_file,
    &Zona_file,
    &Catalogo_file,
    &Contacto_file,
    &KrdexRes_file,
    &Document_file,
    &CabMov_file,
    &DetMov_file,
    &Precios_file,
    &TipoComp_file,
    &Cuentas_file,
    &SaldoCja_file,
    &Movimien_file,
    &Dolar_file,
    &CCtaCte_file,
    &DCtaCte_file,
    &Caja_file,
    &Unidades_file,
    &Equivale_file,
    &Vendedor_file,
    &TipoVtas_file,
    &Banco_file,
    &VenClien_file,
    &GrupEcon_file,
    &GrupClie_file,
    &Cheque_file,
    &ClieBita_file,
    &Preparac_file,
    &Ingredie_file,
    &Menu_file,
    &Plato_file,
    &Componen_file,
    &Concepto_file,
    &CabPed_file,
    &DetPed_file,
    &Concesio_file,
    &Trabajad_file,
    &Asistenc_file,
    &NroLegal_file,
    &KrdexMes_file,
    &Estado_file,
    &ProfitPendiente_file,
    // The current folder.
    &Config_file,
    // The local work folder.
    &CabMov2_file,
    &DetMov2_file,
    &Kardex_file,
    &RepCxC01_file,
    &RepCja01_file,
    &RepRegCV_file,
    &RepAlm01_file,
    &RepCNC01_file,
    &Marca_file,
    &Modelo_file,
    &Color_file,
    &Talla_file,
    &Material_file,
    &FamColor_file,
    &FamiColo_file,
    &FamTalla_file,
    &FamiTall_file,
    &TallaLin_file,
    &Etiqueta_file,
    &Saldos_file,
    // The local export folder.
    &UltVenta_file,
    &VTASCLIE_file,
    &VTACOM_file,
    &REGVTA_file,
    &REGCOM_file,
    &COBROS_file,
    &PAGOS_file,
    &MOVCAJA_file,
    &ALMSTOCK_file,
    &LISTPREC_file,
    &CLIENTES_file,
    &CATAPROV_file,
    // Named at run time.
    &MSISCONT_file,
    &RV435MM_file,
    &TmpExcel_file,
    // Tables of outside systems.
    &MDH_TO_file,
    &MDH_TC_file,
    &TORVAL_file,
};

// Runs at compile time only, to feed the assertions below. It tests a bit, so a file with several
// attributes counts under each of them and the totals overlap: 83 with Create and 86 with Thread,
// out of 86 files.
constexpr int countWith(FileAttr attr)
{
    int n = 0;
    for (const FileDecl* f : files)
        if ((f->attrs & attr) != 0)
            ++n;
    return n;
}

// A file has one place, so unlike the attribute counts these add up: 47 + 1 + 20 + 12 + 3 + 3 =
// 86, which shows that no file lies outside the six places asserted.
constexpr int countIn(FilePlace place)
{
    int n = 0;
    for (const FileDecl* f : files)
        if (f->place == place)
            ++n;
    return n;
}

// Folds a to z only, because the library's toupper depends on the locale and cannot be used in a
// constant expression. Digits, underscores and accented bytes pass through unchanged.
constexpr char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Compares whole texts, not a common start: CABMOV equals CabMov, but CabMov2 does not.
constexpr bool sameLabel(std::string_view a, std::string_view b)
{
    // Equal lengths let one index serve both texts without running past the shorter. Two empty
    // texts are equal, so two files with a blank prefix would fail the uniqueness check.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

// Labels and prefixes name a file wherever code or a filter text mentions it, in any case.
constexpr bool labelsAndPrefixesUnique()
{
    // Each pair is compared once, with j starting after i so that a file never meets itself: 86 *
    // 85 / 2 = 3655 pairs. Labels are held against labels and prefixes against prefixes, so a
    // label may equal a prefix.
    for (std::size_t i = 0; i < std::size(files); ++i)
        for (std::size_t j = i + 1; j < std::size(files); ++j)
            if (sameLabel(files[i]->label, files[j]->label) || sameLabel(files[i]->prefix, files[j]->prefix))
                return false;
    return true;
}

// These figures turn a change in the table into a compile error until they are brought into line.
// A new shared data file with Create and Thread but not Oem moves four of them: 87 files, 84 with
// Create, 87 with Thread, 48 in SharedData.
static_assert(std::size(files) == 86);
static_assert(countWith(Create) == 83); // all but the outside tables
static_assert(countWith(Thread) == 86);
static_assert(countWith(Oem) == 51);
// The place is read from each FileDecl, not from the group it is listed under, so a file whose
// place changes has to be moved in the table as well to keep the grouping.
static_assert(countIn(FilePlace::SharedData) == 47);
static_assert(countIn(FilePlace::CurrentFolder) == 1);
static_assert(countIn(FilePlace::LocalWork) == 20);
static_assert(countIn(FilePlace::LocalExport) == 12);
static_assert(countIn(FilePlace::RunTime) == 3);
static_assert(countIn(FilePlace::Outside) == 3);
// findFile relies on this: with labels unique in any case, its first match is the only one.
static_assert(labelsAndPrefixesUnique());

} // namespace

// The span only views the static table, so nothing is copied and it stays valid for the whole run;
// the order is that of the rows above.
std::span<const FileDecl* const> allFiles()
{
    return files;
}

// Walks the table from the top without regard to case, so linea and LINEA lead to the same entry.
// The result points at the shared declaration and is not the caller's to delete.
const FileDecl* findFile(std::string_view label)
{
    for (const FileDecl* f : files)
        if (sameLabel(f->label, label))
            return f;
    // An unknown label is not an error here; the caller must test for null before using the
    // result.
    return nullptr;
}

} // namespace vlm
