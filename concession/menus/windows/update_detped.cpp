#include "concession/menus/windows/update_detped.h"

#include <QAbstractButton>

#include "concession/menus/extra_order.h"

namespace vlm::concession {

namespace {

FieldValue orderUnitChosen(const Equivale& equivalence)
{
    return std::int64_t { equivalence.UNDCOD };
}

} // namespace

UPDATEDETPED::UPDATEDETPED()
    : UpdateForm("UPDATEDETPED", layout(),
        { .insertTitle = "Agregando un Articulo", .changeTitle = "Cambiando un Articulo", .detailLines = true })
{
    formOver(lines);
    useFile(equivalences);
    lookup({ .entry = Article,
               .label = "Articulo",
               .pickList = "BROWSEARTICULO",
               .required = true,
               .button = ArticlePick },
        articles, "Articu06");
    lookupHanding(
        { .entry = Unit, .label = "Unidad", .pickList = "SELECTUNIDADES_PEDIDO", .required = true, .button = UnitPick },
        units, "KeyUndCod", lines, &orderUnitChosen);
    keepHistoryOn({ Article, Quantity, Unit });
    // After the form's own handling of a pick (connected first), what the picked code carries.
    connect(control<QAbstractButton>(ArticlePick), &QAbstractButton::clicked, this, [this] { takeArticleLine(); });
    connect(control<QAbstractButton>(UnitPick), &QAbstractButton::clicked, this, [this] { takeUnitFactor(); });
}

WindowLayout UPDATEDETPED::layout()
{
    std::vector<ControlDecl> controls {
        sheet({ tab("General",
                  {
                      prompt("PEDIDO :"),
                      entry("DPE:PEDIDO", "@p######p").named(Order).asReadOnly(),
                      prompt("&ARTICULO :"),
                      button("...").named(ArticlePick),
                      entry("DPE:ARTCOD", "@p####p").named(Article).withTip("Articulo"),
                      entry("ART:ARTNOM", "@s40").named(ArticleName).asReadOnly(),
                      prompt("&CANTIDAD :"),
                      entry("DPE:CANTID", "@n13.5").named(Quantity).withTip("Cantidad"),
                      prompt("&UNIDAD :"),
                      button("...").named(UnitPick),
                      entry("DPE:UNDCOD", "@p###p").named(Unit).withTip("Unidad"),
                      entry("UNI:UNDABR", "@s10").named(UnitName).asReadOnly(),
                  }) })
            .named(Sheet),
    };
    return { .kind = WindowKind::Dialog,
        .title = "Actualizar Detalle del Pedido",
        .controls = withFormButtons(std::move(controls), "OK") };
}

// A line belongs to an order: handed none it would be filed under number 0, so the form ends at once;
// the orders list greys its line Agregar then.
bool UPDATEDETPED::admitsRequest()
{
    const DetPed* handed = request().recordAs<DetPed>();
    return originalRequest() != Request::Insert || (handed && handed->PEDIDO != 0);
}

bool UPDATEDETPED::checkEntry(int control)
{
    if (control == Article)
        takeArticleLine();
    else if (control == Unit)
        takeUnitFactor();
    return true;
}

// The article's product line as it stands now, so that a line OK'd again follows a moved article.
void UPDATEDETPED::takeArticleLine()
{
    articles.clear();
    articles.rec.ARTCOD = lines.rec.ARTCOD;
    if (!articles.get("Articu06"))
        articles.clear();
    lines.rec.LINCOD = articles.rec.LINCOD;
}

void UPDATEDETPED::takeUnitFactor()
{
    lines.rec.EQUIVALENCIA = lineFactor(equivalences, lines.rec.ARTCOD, lines.rec.UNDCOD);
}

} // namespace vlm::concession
