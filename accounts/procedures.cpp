/*
 * Ties procedure names to windows and reports, so that each can be created from its name. Windows
 * with a type of their own are added one by one, while families are added by looping over their
 * variant tables. Reports are registered with two nested functions: one makes the report
 * procedure, the other builds its print job from the call's record.
 */
#include "accounts/procedures.h"

#include "accounts/reports/account_report_job.h"
#include "accounts/reports/account_work_reports.h"
#include "accounts/reports/collection_control_job.h"
#include "accounts/reports/print_estado_ctacte.h"
#include "accounts/windows/avisos_ctacte.h"
#include "accounts/windows/browse_banco.h"
#include "accounts/windows/browse_cctacte.h"
#include "accounts/windows/browse_cctacte_vtas.h"
#include "accounts/windows/browse_cheque.h"
#include "accounts/windows/browse_concepto.h"
#include "accounts/windows/query_ctacte.h"
#include "accounts/windows/update_banco.h"
#include "accounts/windows/update_cctacte.h"
#include "accounts/windows/update_cheque.h"
#include "accounts/windows/update_concepto.h"
#include "accounts/windows/update_dctacte.h"
#include "accounts/windows/wincancelacion_automatica.h"
#include "accounts/windows/wincartera.h"
#include "accounts/windows/wincheques.h"
#include "accounts/windows/wincobranzas.h"
#include "accounts/windows/wingenera_ctacte.h"
#include "accounts/windows/winpagos.h"
#include "accounts/windows/winsiscont_money.h"
#include "dictionary/globals.h"
#include "dictionary/std_date.h"
#include "shell/support/procedure_registry.h"
#include "shell/support/report/report_procedure.h"

namespace vlm::accounts {

namespace {

// The call's record of the filter window; a report started without one prints today's run.
AccountReportCall handedCall(const CallRequest& request)
{
    if (const AccountReportCall* handed = request.recordAs<AccountReportCall>())
        return *handed;
    // The date range is read from the globals when the report is called, not when it is
    // registered.
    return { "", "COBRAR", Gd_Fecha_Desde, Gd_Fecha_Hasta, today(), clockNow() };
}

void registerAccountReports(ProcedureRegistry& registry)
{
    // Each function holds a reference to its variant, so the table behind accountQueryVariants()
    // must last as long as the registry can call it. The generation variants below follow the same
    // rule.
    for (const AccountQueryVariant& variant : accountQueryVariants()) {
        registry.add(variant.procedure, [&variant] { return std::make_unique<QUERY_CTACTE>(variant, variant.mode); });
        registry.add(variant.menuEntry, [&variant] { return std::make_unique<QUERY_CTACTE>(variant, variant.mode); });
    }
    // The three names share one job class and differ only in the print they ask for. Name and
    // print are captured by value because the list being looped over is gone once the loop ends.
    for (const auto& [name, print] : { std::pair { "REPCTACTE", AccountReportPrint::ByContact },
             std::pair { "REPCTACTE_FECHA", AccountReportPrint::ByDueDate },
             std::pair { "REPCTACTE_NORMAL", AccountReportPrint::Collector } })
        registry.add(name, [name, print] {
            // The inner function runs with the request of the call, so the handed record, or the
            // fallback with its current day and time, is taken anew for each job.
            return std::make_unique<ReportProcedure>(name, [print](const CallRequest& request) {
                return std::make_unique<AccountReportJob>(print, handedCall(request));
            });
        });
    registry.add("REPCTACTE_CONTROL", [] {
        return std::make_unique<ReportProcedure>("REPCTACTE_CONTROL",
            [](const CallRequest& request) { return std::make_unique<CollectionControlJob>(handedCall(request)); });
    });
}

} // namespace

void registerProcedures(ProcedureRegistry& registry)
{
    registry.add<BROWSEBANCO>("BROWSEBANCO");
    registry.add<UPDATEBANCO>("UPDATEBANCO");
    registry.add<BROWSECONCEPTO>("BROWSECONCEPTO");
    registry.add<UPDATECONCEPTO>("UPDATECONCEPTO");
    registry.add<BROWSECHEQUE>("BROWSECHEQUE");
    registry.add<UPDATECHEQUE>("UPDATECHEQUE");
    registry.add<AVISOS_CTACTE>("AVISOS_CTACTE");
    registry.add<UPDATEDCTACTE>("UPDATEDCTACTE");
    registry.add<UPDATECCTACTE>("UPDATECCTACTE");
    registry.add<BROWSECCTACTE>("BROWSECCTACTE");
    // CUENTAS_PAGAR and, below, CUENTAS_COBRAR are second names for window classes already
    // registered under their own names.
    registry.add<BROWSECCTACTE>("CUENTAS_PAGAR");
    registry.add<WINSISCONT_COBRANZAS>("WINSISCONT_COBRANZAS");
    registry.add<WINSISCONT_PAGOS>("WINSISCONT_PAGOS");
    registry.add<UPDATEDCTACTE_VTAS>("UPDATEDCTACTE_VTAS");
    registry.add<BROWSECCTACTE_VTAS>("BROWSECCTACTE_VTAS");
    registry.add<BROWSECCTACTE_VTAS>("CUENTAS_COBRAR");
    registry.add<WINCANCELACION_AUTOMATICA>("WINCANCELACION_AUTOMATICA");
    addStatementPrint(registry);
    for (const GenerationVariant& variant : generationVariants())
        registry.add(variant.procedure, [&variant] { return std::make_unique<WINGENERA_CTACTE>(variant); });
    registry.add<WINCOBRANZAS>("WINCOBRANZAS");
    registry.add<WINPAGOS>("WINPAGOS");
    registry.add<WINCARTERA>("WINCARTERA");
    registry.add<WINDISPONIBILIDAD>("WINDISPONIBILIDAD");
    registry.add<WINCHEQUES>("WINCHEQUES");
    registry.add<WINCHEQUES_BANCO>("WINCHEQUES_BANCO");
    // kind is a pointer copied into both functions, so what it points to must last as long as the
    // registry.
    for (const WorkReportKind* kind : workReportKinds())
        registry.add(kind->procedure, [kind] {
            return std::make_unique<ReportProcedure>(kind->procedure, [kind](const CallRequest& request) {
                // A report called without a record runs on a default-built WorkReportCall.
                const WorkReportCall* call = request.recordAs<WorkReportCall>();
                return std::make_unique<AccountWorkReport>(*kind, call ? *call : WorkReportCall {});
            });
        });
    registerAccountReports(registry);
}

} // namespace vlm::accounts
