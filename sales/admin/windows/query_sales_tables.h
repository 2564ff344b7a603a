#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "dictionary/records/catalogo.h"
#include "dictionary/records/transac.h"
#include "sales/admin/windows/line_list_query.h"
#include "sales/admin/windows/sales_parameters.h"

namespace vlm::sales {

// "VENTAS MENSUALES CON ULTIMO PRECIO DE COMPRA": every article's sales month by month in one calendar
// year with its last purchase price, left in the station's Kardex work file and written as
// .\TEMPORAL\KARDEX.DBF for the user; the window closes once both are written.
class QUERY_CUADRO_COMPRAS final : public SalesQueryWindow {
    Q_OBJECT
public:
    enum Control {
        PickWarehouse = FirstControlName,
        WarehouseEntry,
        WarehouseName,
        PickDocument,
        DocumentEntry,
        DocumentName,
        PickClient,
        ClientEntry,
        ClientName,
        FromCalendar,
        From,
        ToCalendar,
        To,
        Save,
        Leave,
    };
    static constexpr const char* Caption = "VENTAS MENSUALES CON ULTIMO PRECIO DE COMPRA";
    QUERY_CUADRO_COMPRAS();

    File<Catalogo> catalogue;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    void save();
};

// "EXPORTAR ULTIMAS VENTAS": each article's sales per unit over a range with its last sale and last
// purchase prices, written as .\EXCEL\ULTVENTA.DBF; the window closes once it is written.
class QUERY_ULTIMAS_VENTAS final : public SalesQueryWindow {
    Q_OBJECT
public:
    enum Control {
        PickWarehouse = FirstControlName,
        WarehouseEntry,
        WarehouseName,
        PickClient,
        ClientEntry,
        ClientName,
        PickTransaction,
        TransactionEntry,
        TransactionName,
        FromCalendar,
        From,
        ToCalendar,
        To,
        Export,
        Leave,
    };
    static constexpr const char* Caption = "EXPORTAR ULTIMAS VENTAS";
    QUERY_ULTIMAS_VENTAS();

    File<Transac> transactions;
    File<Catalogo> catalogue;
    Long LD_TRACOD = 0; // the window's own: 0 exports every sales transaction
    String<40> LD_TRANOM;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
};

// "EXPORTAR VENTAS MENSUALES POR CLIENTE": what each client bought of each article of the listed lines,
// month by month in one calendar year, written as .\EXCEL\VTASCLIE.DBF; the window closes once it is
// written.
class QUERY_VENTAS_CLIENTE final : public LineListQuery {
    Q_OBJECT
public:
    static constexpr const char* Caption = "EXPORTAR VENTAS MENSUALES POR CLIENTE";
    QUERY_VENTAS_CLIENTE();

protected:
    void run() override;
};

} // namespace vlm::sales
