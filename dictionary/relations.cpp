/*
 * Holds the constant table of parent-child links between the dictionary's files and hands it out
 * as a span. Most rows link by code alone; three also point to a scope, whose functions read the
 * parent and child records to decide whether a child really belongs to that parent. One scope can
 * also refuse a change, with a message for the user. The functions only read fields through the
 * handles, so both must already be on the records to be compared.
 */
#include "dictionary/relations.h"

#include "dictionary/engine/file_handle.h"
#include "dictionary/globals.h"
#include "dictionary/records/almacen.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/asistenc.h"
#include "dictionary/records/banco.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/cabped.h"
#include "dictionary/records/caja.h"
#include "dictionary/records/catalogo.h"
#include "dictionary/records/cctacte.h"
#include "dictionary/records/cheque.h"
#include "dictionary/records/cliebita.h"
#include "dictionary/records/componen.h"
#include "dictionary/records/concepto.h"
#include "dictionary/records/concesio.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/cuentas.h"
#include "dictionary/records/dctacte.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/detped.h"
#include "dictionary/records/document.h"
#include "dictionary/records/equivale.h"
#include "dictionary/records/grupclie.h"
#include "dictionary/records/grupecon.h"
#include "dictionary/records/ingredie.h"
#include "dictionary/records/krdexres.h"
#include "dictionary/records/linea.h"
#include "dictionary/records/menu.h"
#include "dictionary/records/moneda.h"
#include "dictionary/records/movimien.h"
#include "dictionary/records/plato.h"
#include "dictionary/records/precios.h"
#include "dictionary/records/preparac.h"
#include "dictionary/records/tipocomp.h"
#include "dictionary/records/tipovtas.h"
#include "dictionary/records/trabajad.h"
#include "dictionary/records/transac.h"
#include "dictionary/records/unidades.h"
#include "dictionary/records/venclien.h"
#include "dictionary/records/vendedor.h"
#include "dictionary/records/zona.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace vlm {

namespace {

// Text of a field without its trailing blanks, so that a padded value can be compared or put into
// a message.
std::string clipped(const FieldValue& value)
{
    std::string text = detail::asText(value);
    // For a value of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole text is erased and the result is empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Pads with zeros to three digits: 7 gives "007". A longer series such as 1234 is left whole;
// without the size test, 3 - size would wrap to a huge unsigned count.
std::string threeDigits(std::int64_t series)
{
    std::string text = std::to_string(series);
    return std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
}

// A movement header belongs to the document type of its own series.
bool headerOfSeries(const FileHandle& type, const FileHandle& header)
{
    // Compares as integers, so the padding or text form of the series plays no part.
    return detail::asInt(header.field(static_cast<int>(CabMov::F::SERIE)))
        == detail::asInt(type.field(static_cast<int>(Document::F::SERIE)));
}

bool printed(const FileHandle& header)
{
    // The mark is trimmed and put in capitals first, so "si" counts as printed. The lambda takes
    // unsigned char because toupper is undefined for negative values, which accented letters can
    // have as plain char.
    std::string mark = clipped(header.field(static_cast<int>(CabMov::F::IMPRESO)));
    std::transform(mark.begin(), mark.end(), mark.begin(), [](unsigned char c) { return std::toupper(c); });
    return mark == "SI";
}

// Builds the message for one printed header. With code "FA", series 7 and number 123 it names the
// document as "FA 007-123"; only the series is padded. The series is read from the type, which
// equals the header's own once headerOfSeries has matched them.
std::string printedRefusal(const FileHandle& type, const FileHandle& header)
{
    const std::string doc = clipped(header.field(static_cast<int>(CabMov::F::DOCCOD)));
    const std::int64_t series = detail::asInt(type.field(static_cast<int>(Document::F::SERIE)));
    return "No se puede cambiar el codigo del documento " + doc + " serie " + threeDigits(series) + ": el documento "
        + doc + " " + threeDigits(series) + "-"
        + std::to_string(detail::asInt(header.field(static_cast<int>(CabMov::F::NUMERO))))
        + " ya fue impreso con ese codigo. Cree un tipo de documento nuevo para el codigo nuevo.";
}

// A payment line names its paper's series only in its number ("001-000123", a credit note); a line
// that names none goes with the row whose code it has.
bool paymentOfSeries(const FileHandle& type, const FileHandle& line)
{
    const std::string number = clipped(line.field(static_cast<int>(DCtaCte::F::NUMERO)));
    const auto dash = number.find('-');
    // Without a dash, with nothing before it, or with anything but digits there, the number names
    // no series and the line counts as belonging. This test must come before the conversion, since
    // stoll throws when it finds no digits.
    if (dash == std::string::npos || dash == 0
        || !std::all_of(number.begin(), number.begin() + static_cast<std::ptrdiff_t>(dash),
            [](unsigned char c) { return std::isdigit(c); }))
        return true;
    // "001-000123" gives "001", read as 1 and compared with the type's series. Cutting at nine
    // digits keeps stoll within its range, so a long prefix cannot make it throw.
    return std::stoll(number.substr(0, std::min<std::size_t>(dash, 9)))
        == detail::asInt(type.field(static_cast<int>(Document::F::SERIE)));
}

// A factura made from several guides holds 1 in its purchase-condition field as a mark: the field
// links only purchases and stock documents to their condition. Without a configured sales transaction
// no header is a sale.
bool headerOfPurchaseCondition(const FileHandle&, const FileHandle& header)
{
    // With Gd_CFG_Venta at 3, a header whose TRACOD is 3 is a sale and does not belong, while one
    // with TRACOD 5 does. The zero test comes first, or headers with TRACOD 0 would be taken for
    // sales when nothing is configured.
    return Gd_CFG_Venta == 0 || detail::asInt(header.field(static_cast<int>(CabMov::F::TRACOD))) != Gd_CFG_Venta;
}

// narrowsDeletion stays false, so a header of another series with the same code still holds back
// the deletion of a document type.
constexpr RelationScope documentsOfSeries { headerOfSeries, printed, printedRefusal };
// The last value sets narrowsDeletion: the mark on a sales header must not hold back the deletion
// of a purchase condition either. With no fixed test, there is no refusal text to give.
constexpr RelationScope headersOfPurchaseCondition { headerOfPurchaseCondition, nullptr, nullptr, true };
constexpr RelationScope paymentsOfSeries { paymentOfSeries, nullptr, nullptr };

// Rows are grouped by parent, and a file may be parent in one row and child in another, as CabMov
// is. The key name must be spelled as in the child's key list and must start with the link field:
// "KeyConCod" of VenClien starts with CONCOD. The two fields may have different names, as CONCOD
// and PROCOD do between Contacto and Catalogo.
constexpr Relation relations[] = {
    relation(Almacen_file, Almacen::F::ALMCOD, CabMov_file, CabMov::F::ALMCOD, "CabMov06", true),
    relation(Almacen_file, Almacen::F::ALMCOD, KrdexRes_file, KrdexRes::F::ALMCOD, "KrdexR02", true),
    relation(Articulo_file, Articulo::F::ARTCOD, Catalogo_file, Catalogo::F::ARTCOD, "Catalo08", true),
    relation(Articulo_file, Articulo::F::ARTCOD, DetMov_file, DetMov::F::ARTCOD, "DetMov07", true),
    relation(Articulo_file, Articulo::F::ARTCOD, DetPed_file, DetPed::F::ARTCOD, "KeyArtCod", false),
    relation(Articulo_file, Articulo::F::ARTCOD, Equivale_file, Equivale::F::ARTCOD, "KeyArtCod", true),
    relation(Articulo_file, Articulo::F::ARTCOD, Ingredie_file, Ingredie::F::ARTCOD, "KeyArtCod", false),
    relation(Articulo_file, Articulo::F::ARTCOD, KrdexRes_file, KrdexRes::F::ARTCOD, "KrdexR08", true),
    relation(Articulo_file, Articulo::F::ARTCOD, Precios_file, Precios::F::ARTCOD, "KeyArtCod", true),
    relation(Banco_file, Banco::F::CODBAN, Cheque_file, Cheque::F::CODBAN, "KeyBanco_Moneda_Cheque", false),
    relation(Banco_file, Banco::F::CODBAN, DCtaCte_file, DCtaCte::F::CODBAN, "KeyCodBan", true),
    relation(CabMov_file, CabMov::F::NROMOV, CCtaCte_file, CCtaCte::F::NROMOV, "KeyNroMov", true),
    relation(CabMov_file, CabMov::F::NROMOV, DetMov_file, DetMov::F::NROMOV, "DetMov01", true),
    relation(CabPed_file, CabPed::F::PEDIDO, DetPed_file, DetPed::F::PEDIDO, "KeyPedido", false),
    relation(Caja_file, Caja::F::CODIGO_CAJA, Movimien_file, Movimien::F::CODIGO_CAJA, "KeyCodigo_Caja", true),
    relation(CCtaCte_file, CCtaCte::F::NROMOV, DCtaCte_file, DCtaCte::F::NROMOV, "KeyNroMov", true),
    relation(Componen_file, Componen::F::COMCOD, Plato_file, Plato::F::COMCOD, "KeyComCod", false),
    relation(Componen_file, Componen::F::COMCOD, Preparac_file, Preparac::F::COMCOD, "KeyComCod", false),
    relation(Concepto_file, Concepto::F::CODCON, Cheque_file, Cheque::F::CODCON, "KeyCodCon", false),
    relation(Concesio_file, Concesio::F::CCSCOD, Menu_file, Menu::F::CCSCOD, "KeyCCSCod", true),
    relation(Contacto_file, Contacto::F::CONCOD, CabMov_file, CabMov::F::CONCOD, "CabMov03", true),
    relation(Contacto_file, Contacto::F::CONCOD, Catalogo_file, Catalogo::F::PROCOD, "Catalo02", true),
    relation(Contacto_file, Contacto::F::CONCOD, CCtaCte_file, CCtaCte::F::CONCOD, "KeyConCod", true),
    relation(Contacto_file, Contacto::F::CONCOD, Cheque_file, Cheque::F::CONCOD, "KeyConCod", false),
    relation(Contacto_file, Contacto::F::CONCOD, ClieBita_file, ClieBita::F::CONCOD, "KeyCliente_Fecha_Hora", false),
    relation(Contacto_file, Contacto::F::CONCOD, GrupClie_file, GrupClie::F::CONCOD, "KeyConCod", true),
    relation(Contacto_file, Contacto::F::CONCOD, VenClien_file, VenClien::F::CONCOD, "KeyConCod", false),
    relation(
        Cuentas_file, Cuentas::F::CODIGO_CUENTA, Movimien_file, Movimien::F::CODIGO_CUENTA, "KeyCodigo_Cuenta", true),
    relation(Document_file, Document::F::DOCCOD, CabMov_file, CabMov::F::DOCCOD, "CabMov04", true, &documentsOfSeries),
    relation(
        Document_file, Document::F::DOCCOD, DCtaCte_file, DCtaCte::F::DOCCOD, "KeyDocCod", true, &paymentsOfSeries),
    relation(GrupEcon_file, GrupEcon::F::GRUCOD, GrupClie_file, GrupClie::F::GRUCOD, "KeyGruCod", true),
    relation(Linea_file, Linea::F::LINCOD, Articulo_file, Articulo::F::LINCOD, "Articu02", true),
    relation(Linea_file, Linea::F::LINCOD, Catalogo_file, Catalogo::F::LINCOD, "Catalo04", true),
    relation(Linea_file, Linea::F::LINCOD, DetMov_file, DetMov::F::LINCOD, "DetMov03", true),
    relation(Linea_file, Linea::F::LINCOD, KrdexRes_file, KrdexRes::F::LINCOD, "KrdexR04", true),
    relation(Linea_file, Linea::F::LINCOD, Precios_file, Precios::F::LINCOD, "KeyLinCod", true),
    relation(Menu_file, Menu::F::MENCOD, Plato_file, Plato::F::MENCOD, "KeyMenCod", false),
    relation(Moneda_file, Moneda::F::MONCOD, CabMov_file, CabMov::F::MONCOD, "CabMov05", true),
    relation(Moneda_file, Moneda::F::MONCOD, Cheque_file, Cheque::F::MONCOD, "KeyMonCod", false),
    relation(Moneda_file, Moneda::F::MONCOD, DCtaCte_file, DCtaCte::F::MONCOD, "KeyMonCod", true),
    relation(Moneda_file, Moneda::F::MONCOD, Precios_file, Precios::F::MONCOD, "KeyMonCod", true),
    relation(Preparac_file, Preparac::F::PRECOD, Ingredie_file, Ingredie::F::PRECOD, "KeyPreCod", false),
    relation(Preparac_file, Preparac::F::PRECOD, Plato_file, Plato::F::PRECOD, "KeyPreCod", false),
    relation(TipoComp_file, TipoComp::F::CODCOM, CabMov_file, CabMov::F::CODCOM, "KeyCodCom", true,
        &headersOfPurchaseCondition),
    relation(TipoComp_file, TipoComp::F::CODCOM, Contacto_file, Contacto::F::CODCOM, "KeyCodCom", true),
    relation(TipoVtas_file, TipoVtas::F::CODVTA, CabMov_file, CabMov::F::CODVTA, "KeyCodVta", true),
    relation(TipoVtas_file, TipoVtas::F::CODVTA, Contacto_file, Contacto::F::CODVTA, "KeyCodVta", false),
    relation(Trabajad_file, Trabajad::F::TRACOD, Asistenc_file, Asistenc::F::TRACOD, "KeyTrabajador_Fecha", true),
    relation(Transac_file, Transac::F::TRACOD, CabMov_file, CabMov::F::TRACOD, "CabMov07", true),
    relation(Unidades_file, Unidades::F::UNDCOD, Articulo_file, Articulo::F::UNDCOD, "KeyUndCod", true),
    relation(Unidades_file, Unidades::F::UNDCOD, Catalogo_file, Catalogo::F::UNDCOD, "KeyUndCod", true),
    relation(Unidades_file, Unidades::F::UNDCOD, DetMov_file, DetMov::F::UNDCOD, "KeyUndCod", true),
    relation(Unidades_file, Unidades::F::UNDCOD, DetPed_file, DetPed::F::UNDCOD, "KeyUndCod", false),
    relation(Unidades_file, Unidades::F::UNDCOD, Equivale_file, Equivale::F::UNDCOD, "KeyUndCod", true),
    relation(Unidades_file, Unidades::F::UNDCOD, Ingredie_file, Ingredie::F::UNDCOD, "KeyUndCod", false),
    relation(Unidades_file, Unidades::F::UNDCOD, Precios_file, Precios::F::UNDCOD, "KeyUndCod", true),
    relation(Vendedor_file, Vendedor::F::VENCOD, CabMov_file, CabMov::F::VENCOD, "KeyVenCod", true),
    relation(Vendedor_file, Vendedor::F::VENCOD, VenClien_file, VenClien::F::VENCOD, "KeyVenCod", false),
    relation(Zona_file, Zona::F::ZONCOD, Contacto_file, Contacto::F::ZONCOD, "Contac04", true),
    relation(Zona_file, Zona::F::ZONCOD, Vendedor_file, Vendedor::F::ZONCOD, "KeyZonCod", true),
};
static_assert(std::size(relations) == 60);
// The other 18 rows hold false. A new row has to raise the count above, and this one too if it is
// marked true.
static_assert(
    std::count_if(std::begin(relations), std::end(relations), [](const Relation& r) { return r.cascades; }) == 42);

} // namespace

// The span points into a constant with static storage, so it stays valid for the whole run and
// callers may keep it.
std::span<const Relation> allRelations()
{
    return relations;
}

} // namespace vlm
