#pragma once

#include "cash/movement_actions.h"
#include "dictionary/engine/file.h"
#include "dictionary/records/caja.h"
#include "dictionary/records/cuentas.h"
#include "dictionary/records/movimien.h"
#include "dictionary/records/saldocja.h"
#include "dictionary/std_date.h"
#include "dictionary/tests/engine_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace vlm::test {

// The processing day of the cash tests.
inline constexpr StdDate Today = toStdDate(2026, 12, 10);

// A store of the cash files on either store, with what cash tests add and read.
class CashStore : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        nameSharedFiles();
    }

    template <class R> static void addRecord(const R& record)
    {
        File<R> file;
        ASSERT_TRUE(file.open());
        file.rec = record;
        const Status added = file.add();
        ASSERT_TRUE(added) << added.message;
    }

    template <class R> static void emptyFile()
    {
        File<R> file;
        ASSERT_TRUE(file.open(OpenMode::Exclusive));
        ASSERT_TRUE(file.empty());
    }
    // Each case of a table starts without balances or movements.
    static void startAfresh()
    {
        emptyFile<SaldoCja>();
        emptyFile<Movimien>();
    }

    static void addBox(Long code, const char* name) { addRecord(Caja { .CODIGO_CAJA = code, .NOMBRE_CAJA = name }); }
    static void addAccount(const char* code, const char* name, const char* type)
    {
        addRecord(
            Cuentas { .CODIGO_CUENTA = code, .NOMBRE_CUENTA = name, .TIPO_CUENTA = type, .ESTADO_CUENTA = "ACTIVA" });
    }
    static void addBalanceRow(Long box, StdDate day, Real soles, Real dollars)
    {
        addRecord(SaldoCja { .CODIGO_CAJA = box,
            .FECHA = day,
            .SALDO_ANTERIOR_SOLES = soles,
            .SALDO_ACTUAL_SOLES = soles,
            .SALDO_ANTERIOR_DOLARES = dollars,
            .SALDO_ACTUAL_DOLARES = dollars });
    }

    // The stored row of a box and day; a cleared one (box 0) when there is none.
    static SaldoCja balanceRow(Long box, StdDate day)
    {
        File<SaldoCja> file;
        EXPECT_TRUE(file.open());
        file.rec.CODIGO_CAJA = box;
        file.rec.FECHA = day;
        if (!file.get("KeyCaja_Fecha"))
            return {};
        return file.rec;
    }

    static std::int64_t rowCount()
    {
        File<SaldoCja> file;
        EXPECT_TRUE(file.open());
        return file.records();
    }

    // A movement as the form leaves it at OK, on `day`.
    static Movimien movement(Long box, const char* currency, StdDate date, const char* account, Real income,
        Real expense, const char* note = "", Real rate = 3.5)
    {
        Movimien m { .CODIGO_CAJA = box,
            .MONEDA = currency,
            .FECHA = date,
            .CODIGO_CUENTA = account,
            .MONTO_INGRESO = income,
            .MONTO_EGRESO = expense,
            .OBSERVACION = note };
        cash::deriveAtSave(m, rate, date);
        return m;
    }

    // Adds a movement through the insert action on `day`; its place in the file.
    static std::int64_t insertOn(StdDate day, Movimien m)
    {
        cash::MovementFiles files;
        EXPECT_TRUE(files.open());
        m.FECHA_PROCESO = day;
        files.movements.rec = m;
        const IntegrityResult r = cash::insertMovement(files.movements, files.balances, day);
        EXPECT_TRUE(r.done()) << r.subject << " " << r.status.message;
        return files.movements.currentRecord();
    }
};

} // namespace vlm::test
