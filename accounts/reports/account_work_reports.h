#pragma once

#include "accounts/reports/account_work_report.h"

#include <span>

namespace vlm::accounts {

// The printed lists of the account report work file, as the report windows call them.
extern const WorkReportKind REPCOBRANZAS;
extern const WorkReportKind REPCOBRANZAS_CLIENTE;
extern const WorkReportKind REPPAGOS;
extern const WorkReportKind REPPAGOS_PROVEEDOR;
extern const WorkReportKind REPCARTERA;
extern const WorkReportKind REPDISPONIBILIDAD;
extern const WorkReportKind REPCHEQUES;
extern const WorkReportKind REPCHEQUES_BANCO;

std::span<const WorkReportKind* const> workReportKinds();

} // namespace vlm::accounts
