/*
 * Registers the statement report under its name; each call builds a fresh job from the request's
 * account record, or with number 0 when there is none, which finds no account.
 */
#include "accounts/reports/print_estado_ctacte.h"

#include "accounts/reports/estado_ctacte_job.h"
#include "shell/support/report/report_procedure.h"

namespace vlm::accounts {

void addStatementPrint(ProcedureRegistry& registry)
{
    registry.add("PRINT_ESTADO_CTACTE", [] {
        return std::make_unique<ReportProcedure>("PRINT_ESTADO_CTACTE", [](const CallRequest& request) {
            const CCtaCte* account = request.recordAs<CCtaCte>();
            return std::make_unique<EstadoCtaCteJob>(account ? account->NROMOV : 0);
        });
    });
}

} // namespace vlm::accounts
