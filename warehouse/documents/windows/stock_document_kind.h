#pragma once

#include "dictionary/records/cabmov.h"
#include "dictionary/whole_figures.h"

#include <string>
#include <string_view>

namespace vlm::warehouse {

// What sets the stock-in windows apart from the stock-out ones.
struct StockDocumentKind {
    const char* direction; // CAB:TIPMOV of its headers
    const char* contactKind; // whom the header form offers as contacts at first
    const char* plural; // the windows' names: BROWSE<plural>, UPDATECABECERA_<plural>
    const char* rightsPlural; // their rights names: Browse<rightsPlural>
    bool outflow;
    const char* linePlural = nullptr; // the line form's, when it is not `plural`: UPDATEDETALLE_<linePlural>
    const char* headerForm = nullptr; // the header form's name, when it is not UPDATECABECERA_<plural>

    std::string browseName() const { return joined("BROWSE", plural); }
    std::string headerFormName() const
    {
        return headerForm ? std::string(headerForm) : joined("UPDATECABECERA_", plural);
    }
    std::string lineFormName() const { return joined("UPDATEDETALLE_", linePlural ? linePlural : plural); }

private:
    // Appended into a buffer reserved for both: GCC 12 reads `std::string(prefix) + name` past a prefix
    // that fills the short-string buffer as out of bounds and fails the build with -Werror.
    static std::string joined(std::string_view prefix, std::string_view name)
    {
        std::string out;
        out.reserve(prefix.size() + name.size());
        return out.append(prefix).append(name);
    }
};

inline constexpr StockDocumentKind Inflows { "INGRESO", "PROVEEDOR", "INGRESOS", "Ingresos", false };
inline constexpr StockDocumentKind Outflows { "SALIDA", "CLIENTE", "SALIDAS", "Salidas", true };
// Remission guides leave stock; their lines are the stock-out lines.
inline constexpr StockDocumentKind Guides { "SALIDA", "CLIENTE", "GUIAS", "Guias", true, "SALIDAS" };

// Remission guides, sales receipts and invoices leave stock through their own windows: the stock-out
// windows neither list nor take them. Blank and one-letter codes are ordinary stock-outs.
bool ownWindowsDocument(std::string_view doccod);

// Whether a header stands in the kind's list from the date `from` on: its direction, and not a purchase
// (stock-ins) or a document with windows of its own (stock-outs).
bool listedFrom(const StockDocumentKind& kind, const CabMov& header, Long from);

// A line's price or cost in the decimals a window shows it, with the nine whole digits the line
// correction tool lets a price be typed with, below zero too: every list and form of lines shows
// what the files hold whole.
inline const char* linePricePicture(int decimals)
{
    return decimals == 2 ? WholeAmountPicture : WholeQuantityPicture;
}

// A remission guide holds at most this many lines.
inline constexpr int GuideLineLimit = 15;
inline constexpr const char* GuideCode = "GR";
inline constexpr const char* LimitTitle = "¡ A D V E R T E N C I A !";
std::string guideLimitMessage();

} // namespace vlm::warehouse
