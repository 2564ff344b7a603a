#pragma once

#include "dictionary/records/cabmov.h"

#include <optional>
#include <string>
#include <string_view>

namespace vlm::sales {

// What the sales line form may do with a line of each document type. A boleta's lines move stock and
// record the last sale of their unit; a factura's lines came from its guides, so only their price
// changes; a credit note by items holds a few lines that move no stock.
struct SaleLineRules {
    bool add = false;
    bool remove = false;
    bool changeGoods = false; // article, quantity and unit; the price always changes
    bool stockCheck = false;
    bool lastSale = false;
    int lineLimit = 0; // 0: no limit
};

SaleLineRules lineRulesFor(std::string_view doccod);

// The sales forms' own texts, all titled "¡ E R R O R !" but the line limit's.
inline constexpr const char* PrintedSaleMessage = "DOCUMENTO IMPRESO";
inline constexpr const char* SaleArticleNotInWarehouse = "EL ARTICULO NO EXISTE EN EL ALMACEN";
inline constexpr const char* MissingSalePrice = "     FALTA PRECIO DE VENTA || ";
inline constexpr const char* LineLimitTitle = "! A D V E R T E N C I A !";
std::string lineLimitMessage(int limit);
// What refuses a line the document type does not take (the form never offers it).
inline constexpr const char* LineNotTaken = "EL DOCUMENTO NO ADMITE ESTE CAMBIO DE LINEAS";

// A sales document's lock on its lines, in the sales texts: printed, or annulled.
std::optional<std::string> saleLockMessage(const CabMov& header);
// The sales text for a lock message the stock actions gave.
std::string inSaleTexts(const std::string& stockRefusal);

} // namespace vlm::sales
