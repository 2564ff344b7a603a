/*
 * Sets up the window that lists boletas: its columns, rights and buttons, the test for which
 * movements belong in it, and the annul action. The listing itself is left to StockDocumentBrowse,
 * which receives the kind and the layout at construction. Annulling hands the base class a
 * function that takes a movement number, does the work on its own files and returns the result.
 */
#include "sales/documents/windows/boleta_browse.h"

#include <QPushButton>

#include "dictionary/whole_figures.h"
#include "sales/documents/sale_line_actions.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/movement_rules.h"

namespace vlm::sales {

BROWSEBOLETAS::BROWSEBOLETAS()
    : StockDocumentBrowse(Boletas,
        { .layout = layout(),
            .rightList = "Access|Agregar|Cambiar|Eliminar|Imprimir|Anular|Agrega Det|Cambia Det|Elimina Det",
            .joinsConditions = true,
            .redWhenAnnulled = { "CAB:DOCCOD", "CAB:SERIE", "CAB:NUMERO" },
            .printProcedure = "PRINT_BOLETA" })
{
    // The right named here is the "Anular" entry of rightList above, so the two spellings belong
    // together.
    guard(controls().number(Annul), "Anular");
    connect(control<QPushButton>(Annul), &QPushButton::clicked, this, [this] { annul(); });
}

WindowLayout BROWSEBOLETAS::layout()
{
    std::vector<ControlDecl> controls = headerControls({ { "# Mov.", "CAB:NROMOV", "@p#######p", 8 },
        { "Fecha", "CAB:FECHA", "@d06b", 10 }, { "Dc", "CAB:DOCCOD", "@s2", 3 }, { "Ser", "CAB:SERIE", "@p###p", 4 },
        { "Numero", "CAB:NUMERO", "@p#######p", 8 }, { "Razon Social", "CON:CONRAZ", "@s60", 25 },
        { "Vnd", "CAB:VENCOD", "@p###p", 4 }, { "Condiciones", "TVT:DESVTA", "@s40", 15 },
        { "M", "MON:MONSIM", "@s3", 3 }, { "SubTotal", "CAB:SUBTOT", WholeAmountPicture, 15 },
        { "IGV", "CAB:IGV", WholeAmountPicture, 15 }, { "Total", "CAB:TOTAL", WholeAmountPicture, 15 },
        { "Imp", "CAB:IMPRESO", "@s2", 3 } });
    controls.push_back(button("An&ular").named(Annul));
    for (ControlDecl& line : lineControls("Precio", "@s50", warehouse::linePricePicture(2)))
        controls.push_back(std::move(line));
    controls.push_back(button("Salir").named(Close));
    controls.push_back(button("Ayuda").named(Help));
    return { .kind = WindowKind::Child, .title = "BOLETAS DE VENTA", .controls = std::move(controls) };
}

bool BROWSEBOLETAS::listed() const
{
    // All three tests must hold; the type code keeps out other documents that share the boletas'
    // direction.
    return cab.rec.FECHA >= LD_FECHA && cab.rec.TIPMOV == kind_.direction && cab.rec.DOCCOD == "BV";
}

// Printed or not, a boleta not yet annulled gives back the stock of its lines and is marked annulled
// today, all at once, once the user says yes.
void BROWSEBOLETAS::annul()
{
    annulHighlighted([](Long nromov) {
        // The files are local to the function, so each annulment works on its own set and does not
        // move the buffers the browse is showing.
        SaleFiles files;
        warehouse::ActionResult result;
        result.status = files.open();
        // A failed open skips the annulment and leaves its status in the result; the close below
        // runs either way.
        if (result.status)
            result = annulSale(files, nromov, today());
        files.close();
        return result;
    });
}

} // namespace vlm::sales
