#pragma once

#include "warehouse/documents/reports/movement_print_job.h"

namespace vlm::warehouse {

inline constexpr const char* GuidePrintedMessage = "LA GUIA DE REMISION YA ESTA IMPRESA ||";

// A remission guide on the pre-printed form (8.5 x 8.005 inches): only the data, where the form's boxes
// are; 12 lines a page.
ReportLayout guideLayout();
// The guide with prices and its total at the foot of every page, 16 lines a page.
ReportLayout guideWithCostLayout();
// The guide without prices for the narrow-carriage printer, its observation at the foot, 19 lines a page.
ReportLayout guideWithoutPricesLayout();

// A guide takes its legal number, of its own series, when it is first printed.
inline constexpr MovementPrint PRINT_GUIA { "PRINT_GUIA", GuidePrintedMessage, true, guideLayout };
inline constexpr MovementPrint PRINT_GUIA_COSTO { "PRINT_GUIA_COSTO", GuidePrintedMessage, true, guideWithCostLayout };
inline constexpr MovementPrint PRINT_GUIA_LX810 { "PRINT_GUIA_LX810", GuidePrintedMessage, true,
    guideWithoutPricesLayout };

} // namespace vlm::warehouse
