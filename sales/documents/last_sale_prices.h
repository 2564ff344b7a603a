#pragma once

#include "dictionary/engine/file.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/cabmov.h"
#include "dictionary/records/contacto.h"
#include "dictionary/records/detmov.h"
#include "dictionary/records/precios.h"
#include "dictionary/std_date.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vlm::sales {

// Sales older than this day never set a client's price: the firm's prices were reset then.
inline constexpr StdDate FirstPricedSale = toStdDate(2010, 11, 26);
// The documents whose lines give a client's last price: facturas and boletas.
inline constexpr std::string_view PricedSaleCodes = " FA BV ";

// What pricing a line has to tell the user, shown once the work it priced is written.
struct PricingNotice {
    std::string title;
    std::string message;
};
inline constexpr const char* FirstSaleTitle = "PRIMERA VENTA";
inline constexpr const char* MissingPriceTitle = "FALTA PRECIO";

// The prices a client is charged. A client marked to pay its last price ("SI") pays what its latest
// sale of the same article in the same unit charged (a factura or boleta of the sales transaction, not
// annulled, since FirstPricedSale); an article or unit it never bought, or any other client, pays the
// price list. The client's sales are read once, however many lines are priced.
class ClientPrices {
public:
    // Reads the client's sales when its mark asks for them; `venta` is the sales transaction.
    static ClientPrices read(File<CabMov>& cab, File<DetMov>& det, Long client, std::string_view ultpre, Long venta);

    // Sets the line's price and its total (and total in soles) rounded to the cent; what the user
    // must be told goes to `notices`. A line without any price stays at 0.
    void price(File<Precios>& pre, File<Articulo>& art, DetMov& line, std::vector<PricingNotice>& notices) const;

    Status status; // a failed read of the client's sales

private:
    bool lastPrice_ = false;
    std::map<std::pair<Long, Long>, Real> last_; // (article, unit) -> price of the latest sale
};

// A client's last-price mark ("SI", "NO" or blank for a missing client).
std::string lastPriceMark(File<Contacto>& con, Long client);

} // namespace vlm::sales
