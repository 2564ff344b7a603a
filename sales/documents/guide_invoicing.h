#pragma once

#include "dictionary/records/cctacte.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/factguia.h"
#include "sales/documents/last_sale_prices.h"
#include "warehouse/documents/stock_actions.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vlm::sales {

inline constexpr const char* FacturaCode = "FA";
inline constexpr const char* GuideDocCode = "GR";

// The files a factura of guides writes through: its header and lines, the guides it names, the links
// to them and what pricing reads.
struct GuideInvoiceFiles {
    warehouse::StockFiles stock;
    File<FactGuia> fvg;
    File<Contacto> con;
    File<Precios> pre;
    File<Articulo> art;
    File<CCtaCte> ccc; // for the one number space of movements

    Status open();
    void close();
};

// A document named by its type, series and number.
struct DocumentRef {
    std::string code;
    Long serie = 0;
    Long numero = 0;

    static DocumentRef referenceOf(const CabMov& header); // what the header names in its REF fields
    static DocumentRef identityOf(const CabMov& header); // the header's own type, series and number
    bool operator==(const DocumentRef&) const = default;
};

// What a write of factura work came to, and what pricing has to tell once it is committed.
struct InvoiceResult {
    warehouse::ActionResult action;
    Long nromov = 0;
    std::vector<PricingNotice> notices;
};

// The number a factura's links carry in FactGuia: its legal number once it took it at a print, and
// until then its movement number as a negative one, so that two unprinted facturas showing the same
// peeked number never take each other's guides.
Long linkNumber(const CabMov& factura);

// Why a factura entered by hand may not invoice the guide its reference names: none found (the caller
// gives warning 11), an annulled guide, or one another factura invoices. `previous` is the reference
// the factura had before: its own guide passes while it still names the factura (`self`).
enum class GuideState { Open, Missing, Annulled, Invoiced };
struct GuideCheck {
    GuideState state = GuideState::Open;
    std::string message; // for Annulled and Invoiced
    Long nromov = 0;
};
GuideCheck checkGuideReference(
    File<CabMov>& cab, const DocumentRef& reference, const DocumentRef& previous, const DocumentRef& self);

// After a factura's header was written (inside the caller's transaction): the guide it named before is
// freed and the one it names now takes the factura's reference; when the reference changed or the
// factura has no lines, its lines become priced copies of the guide's lines with totals from them, so
// that prices changed by hand survive a save that keeps the guide.
InvoiceResult linkAndRebuild(GuideInvoiceFiles& files, Long nromov, const DocumentRef& previous);

// Marks the factura annulled on `day` and frees the guides it invoices (those of its links and, for a
// factura entered by hand, the guide its reference names); its links, lines and receivable stay.
warehouse::ActionResult annulFactura(GuideInvoiceFiles& files, Long nromov, StdDate day);

// At a factura's first print, inside the print's transaction: its links and the guides that name it
// follow it from the number it carried (`previousNumber`) to the one it took.
warehouse::ActionResult carryGuideLinks(const CabMov& printed, Long previousNumber);

// --- Invoicing several guides at once ---

// The clients whose guides a client's factura may gather: every member of the first economic group the
// client belongs to, or the client alone.
std::vector<Long> clientsInvoicedWith(Long client);
// The open guides (stock-out "GR", not annulled, not invoiced) of the clients dated `from` on.
std::vector<CabMov> openGuides(File<CabMov>& cab, std::span<const Long> clients, StdDate from);
// The lines of the guides (in movement order) merged by article and unit: quantities added; line code,
// factor and exemption of the first line met.
std::vector<DetMov> mergeGuideLines(File<DetMov>& det, std::span<const CabMov> guides);

// Prices the lines for the client and totals them under a header (discount and IGV given), prices
// included. `header` receives BI, BIOG, BIOE, DESCUENTO, SUBTOT, IGV and TOTAL.
void priceAndTotal(GuideInvoiceFiles& files, const ClientPrices& prices, std::vector<DetMov>& lines, CabMov& header,
    std::vector<PricingNotice>& notices);

// What the invoicing window hands over to write a factura of guides.
struct GuideInvoice {
    StdDate fecha = 0;
    Long client = 0;
    Long codvta = 0;
    Long vencod = 0;
    Real discount = 0;
    std::string ordcom;
    Long serie = 0;
    Long numero = 0; // the peeked legal number
    Long venta = 0;
    Long almacen = 0;
    Real igv = 0;
    std::vector<Long> guides; // movement numbers of the marked guides, in movement order
};

// Writes the factura in one transaction: the header first under the next movement number, its lines
// (merged and priced again), every guide read again and still open (else all is refused naming it),
// each guide's reference and one link row per guide.
InvoiceResult invoiceGuides(GuideInvoiceFiles& files, const GuideInvoice& invoice);

} // namespace vlm::sales
