/*
 * Sets up the stock document browse for guides, adding an annul button with its own right and a
 * count of lines. The base class runs both lists, the printing and the totals; this class supplies
 * the layout, the test for which headers are listed, and the action that annul() passes to the
 * base.
 */
#include "warehouse/documents/windows/guide_browse.h"

#include <QPushButton>

#include "dictionary/std_date.h"

namespace vlm::warehouse {

BROWSEGUIAS::BROWSEGUIAS()
    : StockDocumentBrowse(Guides,
        { .layout = layout(),
            .rightList = "Access|Agregar|Cambiar|Eliminar|Imprimir|Anular|Agrega Det|Cambia Det|Elimina Det",
            .redWhenAnnulled = { "CAB:DOCCOD", "CAB:SERIE", "CAB:NUMERO" },
            .printProcedure = "PRINT_GUIA" })
{
    guard(controls().number(Annul), "Anular");
    connect(control<QPushButton>(Annul), &QPushButton::clicked, this, [this] { annul(); });
}

WindowLayout BROWSEGUIAS::layout()
{
    std::vector<ControlDecl> controls = headerControls({ { "# Mov.", "CAB:NROMOV", "@p#######p", 8 },
        { "Fecha", "CAB:FECHA", "@d06b", 10 }, { "Dc", "CAB:DOCCOD", "@s2", 3 }, { "Ser", "CAB:SERIE", "@p###p", 4 },
        { "Numero", "CAB:NUMERO", "@p#######p", 8 }, { "Ref", "CAB:REFCOD", "@s2", 3 },
        { "Ser", "CAB:REFSER", "@p###p", 4 }, { "Numero", "CAB:REFNUM", "@p#######p", 8 },
        { "Razon Social", "CON:CONRAZ", "@s60", 25 }, { "Transaccion", "TRA:TRANOM", "@s40", 20 },
        { "Imp", "CAB:IMPRESO", "@s2", 3 } });
    for (ControlDecl& c : controls)
        if (c.name == Print)
            c = c.withTip("Para nuestros Clientes");
    // The button must be in the layout, since the constructor guards and connects it by this name.
    controls.push_back(button("An&ular").named(Annul));
    for (ControlDecl& line : lineControls("Costo", "@s50", linePricePicture(2)))
        controls.push_back(std::move(line));
    controls.push_back(prompt("ITEMS :"));
    controls.push_back(entry("Gd_Piezas", "@n7").named(LinesCount).asReadOnly());
    controls.push_back(button("Salir").named(Close));
    controls.push_back(button("Ayuda").named(Help));
    return { .kind = WindowKind::Child, .title = "GUIAS DE REMISION", .controls = std::move(controls) };
}

bool BROWSEGUIAS::listed() const
{
    // The base's header filter calls this for the record in the buffer. The first date is
    // included: with LD_FECHA on the 10th, a guide of the 10th is listed and one of the 9th is
    // not.
    return cab.rec.FECHA >= LD_FECHA && cab.rec.TIPMOV == kind_.direction && cab.rec.DOCCOD == GuideCode;
}

// A printed or billed guide is annulled like any other: its stock comes back at once with the mark, and
// the factura's reference stays on it.
void BROWSEGUIAS::annul()
{
    // The base asks the user first, then runs this with the movement number. If the files do not
    // open, annul is not called and the open status goes back as the result, for the base to
    // report.
    annulHighlighted([](Long nromov) {
        StockFiles files;
        ActionResult result;
        result.status = files.open();
        if (result.status)
            result = warehouse::annul(files, nromov, today(), HeaderLock::AnnulledOnly);
        files.close();
        return result;
    });
}

} // namespace vlm::warehouse
