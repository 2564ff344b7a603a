/*
 * Runs one generation pass under two procedure names. A row of the table gives the window its
 * procedure, title, rights and payables date base; the user then sets the range, and runPass()
 * hands it to the shared pass.
 */
#include "accounts/windows/wingenera_ctacte.h"

namespace vlm {

namespace {

// A window keeps a reference to its row, so the rows must live as long as the windows do; at
// namespace scope they last for the whole program.
constexpr GenerationVariant variants[] = {
    { "WINGENERA_CTACTE", "GENERA CTAS CTES - COMPRAS", "WinGenera_CtaCte", accounts::PayableDueBase::DocumentDate },
    { "WINGENERA_CTACTE_VTAS", "GENERA CTAS CTES - VENTAS", "WinGenera_CtaCte_Vtas",
        accounts::PayableDueBase::EntryDate },
};

} // namespace

std::span<const GenerationVariant> generationVariants()
{
    return variants;
}

WINGENERA_CTACTE::WINGENERA_CTACTE(const GenerationVariant& variant)
    : ProcessWindow(variant.procedure, layout(variant))
    , variant_(variant)
{
    setRights(variant.rights, "Access");
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
}

// Each "..." button sits after the date entry it fills, beside it.
WindowLayout WINGENERA_CTACTE::layout(const GenerationVariant& variant)
{
    return { .kind = WindowKind::Child,
        .title = QString::fromUtf8(variant.title),
        .controls = {
            prompt(QStringLiteral("DESDE FECHA :")),
            entry("LD_DESDE", "@d06b").named(From),
            calendarButton("LD_DESDE").named(FromCalendar),
            prompt(QStringLiteral("HASTA FECHA :")),
            entry("LD_HASTA", "@d06b").named(To),
            calendarButton("LD_HASTA").named(ToCalendar),
            button(QStringLiteral("Generar")).named(Generate).asDefault(),
            button(QStringLiteral("Salir")).named(Leave).asCancel(),
        } };
}

void WINGENERA_CTACTE::setUp()
{
    // Both ends start at today, so a run with the entries untouched covers a single day.
    LD_DESDE = today();
    LD_HASTA = today();
}

std::vector<std::string> WINGENERA_CTACTE::runPass()
{
    // Only payablesFrom differs between the two passes: DocumentDate for COMPRAS, EntryDate for
    // VENTAS.
    return accounts::generateAccounts(LD_DESDE, LD_HASTA, variant_.payablesFrom, &passProgress());
}

} // namespace vlm
