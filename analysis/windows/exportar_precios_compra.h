#pragma once

// Qt's headers come first: moc cannot read <compare> unless Qt has read it before.
// clang-format off
#include <QWidget>
// clang-format on

#include "shell/support/query/query_window.h"

#include <filesystem>

namespace vlm::analysis {

// "EXPORTAR LISTA DE PRECIOS CON SU ULTIMA COMPRA": EXPORTAR writes the whole price list beside each
// price's last purchase into .\EXCEL\VtaCom.dbf in one step and says so only once it is written; a
// failure is told and the previous table stays. The window stays open either way.
class EXPORTAR_PRECIOS_COMPRA final : public QueryWindow {
    Q_OBJECT
public:
    enum Control { Export = FirstControlName, Leave };
    static constexpr const char* Caption = " A V I S O ";

    EXPORTAR_PRECIOS_COMPRA();

    static std::filesystem::path tablePath();

private:
    static WindowLayout layout();
    void exportPrices();
};

} // namespace vlm::analysis
