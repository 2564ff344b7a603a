/*
 * Applies one refusal test at two moments: admitsHanded() asks it of the handed header before the
 * window opens, and the store made in the constructor carries it to the change and deletion of the
 * stored header. The layout helpers give derived forms their amount entries and the common dialog.
 */
#include "sales/documents/windows/typed_sale_form.h"

#include "dictionary/whole_figures.h"
#include "sales/documents/windows/typed_header_store.h"
#include "shell/support/process/question_presenter.h"
#include "warehouse/documents/movement_rules.h"

namespace vlm::sales {

TypedSaleForm::TypedSaleForm(
    std::string name, WindowLayout layout, const char* rightName, TypedRefusal refuse, bool followDate)
    : SaleHeaderForm(std::move(name), std::move(layout), rightName)
    , refuse_(std::move(refuse))
{
    // Takes the member, not the parameter, which was already moved from and may be empty.
    formOver(cab, std::make_unique<TypedHeaderStore>(cab, refuse_, followDate));
}

ControlDecl TypedSaleForm::amount(const char* use, int name, const char* tip)
{
    return entry(use, WholePositiveAmountPicture).named(name).withTip(tip);
}

WindowLayout TypedSaleForm::formLayout(std::vector<ControlDecl> general, QString ok)
{
    return { .kind = WindowKind::Dialog,
        .title = "Cabecera del Comprobante",
        .controls = withGuardedFormButtons({ sheet({ tab("General", std::move(general)) }).named(Sheet) }, ok) };
}

bool TypedSaleForm::admitsHanded()
{
    const CabMov* handed = request().recordAs<CabMov>();
    // Nothing to judge without a record, a movement number or a test, so the form may open.
    if (!handed || handed->NROMOV == 0 || !refuse_)
        return true;
    File<DetMov> lines;
    if (!lines.open())
        return true; // the write asks again inside its transaction
    return refuseWith(refuse_(*handed, lines));
}

bool TypedSaleForm::refuseWith(const std::optional<std::string>& refusal)
{
    if (refusal)
        questionPresenter().tell({ warehouse::LockTitle, *refusal });
    return !refusal;
}

} // namespace vlm::sales
