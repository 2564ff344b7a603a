#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "cash/windows/cash_query_window.h"

namespace vlm::cash {

// "Reporte Diario de Caja": the movements of a box in a currency over a range of dates between what the
// box held before them and what it holds after, written to the station's RepCja01 work file and
// printed; the window stays open for another run.
class WINREPCJA_DIARIO final : public CashQueryWindow {
    Q_OBJECT
public:
    static constexpr const char* Caption = "Reporte Diario de Caja";

    WINREPCJA_DIARIO();

protected:
    void setUp() override;
    void run() override;
};

} // namespace vlm::cash
