#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "shell/support/query/query_window.h"

namespace vlm::warehouse {

// "REPORTE PARA REGULARIZAR DOCUMENTOS": the stock documents of every warehouse in a range of dates that
// lack their number or total or were never printed, printed through REPREGULARIZACION; the window stays
// open for another run.
class QUERY_REGULARIZACION final : public QueryWindow {
    Q_OBJECT
public:
    enum Control {
        FromCalendar = FirstControlName,
        From,
        ToCalendar,
        To,
        Print,
        Leave,
    };
    static constexpr const char* Caption = "REPORTE PARA REGULARIZAR DOCUMENTOS";

    QUERY_REGULARIZACION();

    Long from = 0;
    Long to = 0;

protected:
    void setUp() override;

private:
    static WindowLayout layout();
    void print();
};

} // namespace vlm::warehouse
