#pragma once

#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtGui/QPageLayout>

#include "shell/support/report/page_document.h"
#include "shell/support/report/print_options.h"

class QPrinter;

namespace vlm {

// The document's paper and orientation, without margins: the pages carry their own.
QPageLayout pageLayoutOf(const PageDocument& document);

// Where the paper's top-left corner lies in the printer's device dots. A printer that paints from the
// corner of its printable area (not full page) puts the corner at minus that area's offset, so a
// position measured from the paper's edge is still that far from the edge on paper.
QPointF paperOrigin(const QPrinter& printer);

// Prepares a printer for the document's paper and paints the pages in the order the options ask for.
bool printPages(const PageDocument& document, QPrinter& printer, const PrintOptions& options);

// Writes the pages as a PDF file; false (and no half-written file left behind) when it cannot.
bool writePdf(const PageDocument& document, const QString& path);

} // namespace vlm
