/*
 * Asks for a date range and a confirmation, then closes the movements in that range. Entries and
 * calendar buttons reach the two dates through names bound in the constructor, and runPass passes
 * the dates to the tool.
 */
#include "shell/app/windows/cerrar_documentos.h"

#include "shell/app/tools/document_tools.h"

namespace vlm {

CERRAR_DOCUMENTOS::CERRAR_DOCUMENTOS()
    : ProcessWindow("CERRAR_DOCUMENTOS", layout())
{
    setRights("Cerrar_Documentos", "Access");
    useFile(cab_);
    bindings().addLocal("LD_DESDE", LD_DESDE);
    bindings().addLocal("LD_HASTA", LD_HASTA);
    askFirst({ "VERIFIQUE BIEN EL RANGO DE FECHAS", "ESTA SEGURO DE CERRAR LOS DOCUMENTOS ? ||" });
}

// Each "..." button sits after the date entry it fills, beside it.
WindowLayout CERRAR_DOCUMENTOS::layout()
{
    return { .kind = WindowKind::Child,
        .title = QStringLiteral("CERRAR DOCUMENTOS"),
        .controls = {
            prompt(QStringLiteral("DESDE :")),
            entry("LD_DESDE", "@d06b"),
            calendarButton("LD_DESDE"),
            prompt(QStringLiteral("HASTA :")),
            entry("LD_HASTA", "@d06b"),
            calendarButton("LD_HASTA"),
            button(QStringLiteral("CERRAR")).asDefault(),
            button(QStringLiteral("CANCELAR")).asCancel(),
        } };
}

void CERRAR_DOCUMENTOS::setUp()
{
    // Both ends start at today, so an untouched range covers a single day.
    LD_DESDE = today();
    LD_HASTA = today();
}

std::vector<std::string> CERRAR_DOCUMENTOS::runPass()
{
    // The dates go on as typed, with no check here that LD_DESDE comes before LD_HASTA.
    return tools::closeDocuments(cab_, LD_DESDE, LD_HASTA, &passProgress()).notDone;
}

} // namespace vlm
