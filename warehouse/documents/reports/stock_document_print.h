#pragma once

#include "warehouse/documents/reports/movement_print_job.h"

namespace vlm::warehouse {

// A stock-in or stock-out document on plain paper cut to 8.95 x 5.5 inches: 23 lines a page under the
// document's header and page number, its totals and observation after the last line.
ReportLayout stockDocumentLayout();
// What the head of every page holds but the document's dates: its numbers, transaction, contact,
// document, warehouse and the column titles between two rules, 29 mm high.
std::vector<ReportControl> stockDocumentHead();
// The draft face the document is filled in.
extern const ReportFont stockDocumentFace;

inline constexpr MovementPrint PRINT_DOCUMENTO { "PRINT_DOCUMENTO", PrintedMessage, false, stockDocumentLayout };

} // namespace vlm::warehouse
