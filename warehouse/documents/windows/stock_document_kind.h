#pragma once

#include "dictionary/records/cabmov.h"
#include "dictionary/whole_figures.h"

#include <string>
#include <string_view>

namespace vlm::warehouse {

// What sets the stock-in windows apart from the stock-out ones. The windows' names are written whole, so
// that a search for a window's name finds every kind that opens it.
struct StockDocumentKind {
    const char* direction; // CAB:TIPMOV of its headers
    const char* contactKind; // whom the header form offers as contacts at first
    const char* browse; // the list's procedure name
    const char* headerForm; // the header form's
    const char* lineForm; // the line form's
    const char* browseRight; // the list's rights name
    bool outflow;
    // The rights names of the stock documents' own header and line forms, for the kinds that open them.
    const char* headerRight = nullptr;
    const char* lineRight = nullptr;

    std::string browseName() const { return browse; }
    std::string headerFormName() const { return headerForm; }
    std::string lineFormName() const { return lineForm; }
};

inline constexpr StockDocumentKind Inflows { .direction = "INGRESO",
    .contactKind = "PROVEEDOR",
    .browse = "BROWSEINGRESOS",
    .headerForm = "UPDATECABECERA_INGRESOS",
    .lineForm = "UPDATEDETALLE_INGRESOS",
    .browseRight = "BrowseIngresos",
    .outflow = false,
    .headerRight = "UpdateCabecera_Ingresos",
    .lineRight = "UpdateDetalle_Ingresos" };
inline constexpr StockDocumentKind Outflows { .direction = "SALIDA",
    .contactKind = "CLIENTE",
    .browse = "BROWSESALIDAS",
    .headerForm = "UPDATECABECERA_SALIDAS",
    .lineForm = "UPDATEDETALLE_SALIDAS",
    .browseRight = "BrowseSalidas",
    .outflow = true,
    .headerRight = "UpdateCabecera_Salidas",
    .lineRight = "UpdateDetalle_Salidas" };
// Remission guides leave stock; their lines are the stock-out lines.
inline constexpr StockDocumentKind Guides { .direction = "SALIDA",
    .contactKind = "CLIENTE",
    .browse = "BROWSEGUIAS",
    .headerForm = "UPDATECABECERA_GUIAS",
    .lineForm = "UPDATEDETALLE_SALIDAS",
    .browseRight = "BrowseGuias",
    .outflow = true };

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
