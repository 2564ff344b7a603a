/*
 * Maps procedure names to factories for the analysis windows and reports. Nothing is built at
 * registration: a window or report procedure is made when its factory runs, and the report itself
 * is made later from the call's request, which carries the choices to print.
 */
#include "analysis/procedures.h"

#include "analysis/reports/document_analysis_report.h"
#include "analysis/reports/repanalisis_ventas.h"
#include "analysis/windows/analisis_ventas.h"
#include "analysis/windows/exportar_precios_compra.h"
#include "analysis/windows/query_ventascompras.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"

namespace vlm::analysis {

namespace {

void addDocumentReport(ProcedureRegistry& registry, const char* name, DocumentAnalysisReport::Kind kind)
{
    // Both lambdas outlive this call, so they copy what they capture. The name is copied only as a
    // pointer, so its text must last as long as the registry; string literals do.
    registry.add(name, [name, kind] {
        return std::make_unique<ReportProcedure>(name, [kind](const CallRequest& request) {
            // A request without a DocumentChoice gives null, and the report then falls back on the
            // defaults, with both dates 0.
            const DocumentChoice* choice = request.recordAs<DocumentChoice>();
            return std::make_unique<DocumentAnalysisReport>(kind, choice ? *choice : DocumentChoice {});
        });
    });
}

} // namespace

void registerProcedures(ProcedureRegistry& registry)
{
    // Each factory keeps the pointer and not a copy, so the two kinds must outlive the registry.
    for (const DocumentAnalysisKind* kind : { &SalesAgainstPurchase, &MarginProfit })
        registry.add(kind->procedure, [kind] { return std::make_unique<QUERY_VENTASCOMPRAS>(*kind); });
    addDocumentReport(registry, "REPVENTASCOMPRAS", DocumentAnalysisReport::Kind::SalesAgainstPurchase);
    addDocumentReport(registry, "REPUTILIDAD", DocumentAnalysisReport::Kind::MarginProfit);
    registry.add<ANALISIS_VENTAS>("ANALISIS_VENTAS");
    registry.add("REPANALISIS_VENTAS", [] {
        return std::make_unique<ReportProcedure>("REPANALISIS_VENTAS", [](const CallRequest& request) {
            // The same fallback applies here: without a heading in the request, a default one is
            // used.
            const WeeklyHeading* heading = request.recordAs<WeeklyHeading>();
            return std::make_unique<REPANALISIS_VENTAS>(heading ? *heading : WeeklyHeading {});
        });
    });
    registry.add<EXPORTAR_PRECIOS_COMPRA>("EXPORTAR_PRECIOS_COMPRA");
}

} // namespace vlm::analysis
