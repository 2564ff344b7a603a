/*
 * Checks how a client log entry is stamped with operator, date and time, and which contacts the
 * active and inactive supplier lists select, using records built in memory. The stamping test runs
 * stampNewLogEntry first and stampLogChange on the same entry afterwards, comparing with a copy
 * taken in between. The list test puts one contact at a time through two SupplierListReport
 * objects that differ in the procedure given to their constructor.
 */
#include "masters/client_log.h"
#include "masters/reports/supplier_list_report.h"

#include <gtest/gtest.h>

namespace vlm::masters {
namespace {

TEST(ClientLogStamp, TheOperatorIsTheLoginInUpperCaseCutToEightCharacters)
{
    const struct {
        const char* login;
        const char* stored;
    } cases[] = {
        { "ana", "ANA" },
        { "jperez", "JPEREZ" },
        { "administrador", "ADMINIST" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(logOperator(c.login), c.stored) << c.login;
}

TEST(ClientLogStamp, AChangeKeepsTheCreationStampsAndSetsItsOwn)
{
    ClieBita entry;
    stampNewLogEntry(entry, "maria", 80000, toStdTime(23, 59, 59, 99));
    entry.DESCRIPCION = "Pide factura con orden de compra";
    const ClieBita created = entry;

    // The change comes just past midnight, so both date and time differ from the creation stamps
    // and a value written to the wrong pair would show.
    stampLogChange(entry, "supervisor1", 80001, toStdTime(0, 0, 1));
    EXPECT_EQ(entry.USUARIO, created.USUARIO);
    EXPECT_EQ(entry.FECHA, 80000);
    EXPECT_EQ(entry.HORA, created.HORA);
    EXPECT_EQ(entry.UPDATE_USUARIO, "SUPERVIS");
    EXPECT_EQ(entry.UPDATE_FECHA, 80001);
    EXPECT_EQ(entry.UPDATE_HORA, toStdTime(0, 0, 1));
    EXPECT_EQ(entry.DESCRIPCION, created.DESCRIPCION);
}

// The supplier lists compare kind and state letter for letter, unlike the supplier browse.
TEST(SupplierLists, AContactIsListedByItsExactKindAndTheStateEachListLeavesOut)
{
    // Each list drops one state instead of asking for one: a blank, unknown or small-letter state
    // is neither ACTIVO nor DESACTIVO, so it appears in both.
    const struct {
        const char* kind;
        const char* state;
        bool active;
        bool inactive;
    } cases[] = {
        { "PROVEEDOR", "ACTIVO", true, false },
        { "PROVEEDOR", "DESACTIVO", false, true },
        { "PROVEEDOR", "", true, true },
        { "PROVEEDOR", "SUSPENDIDO", true, true },
        { "PROVEEDOR", "activo", true, true },
        { "proveedor", "ACTIVO", false, false },
        { "CLIENTE", "ACTIVO", false, false },
        { "", "", false, false },
    };
    const SupplierListReport active(REPPROVEEDORES_ACTIVOS);
    const SupplierListReport inactive(REPPROVEEDORES_DESACTIVOS);
    for (const auto& c : cases) {
        Contacto contact;
        contact.CONTIPO = c.kind;
        contact.ESTADO = c.state;
        EXPECT_EQ(active.selects(contact), c.active) << c.kind << "/" << c.state;
        EXPECT_EQ(inactive.selects(contact), c.inactive) << c.kind << "/" << c.state;
    }
}

} // namespace
} // namespace vlm::masters
