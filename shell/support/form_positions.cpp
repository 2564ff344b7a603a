/*
 * Keeps window positions by procedure name in one map for the whole process, gated by a fixed list
 * of names. Since remember drops a name outside that list, position returns nullopt for it, just
 * as it does for a listed form not yet remembered or after forgetAll.
 */
#include "shell/support/form_positions.h"

#include <algorithm>
#include <array>

namespace vlm {

namespace {

// The forms people move aside to see the list or document behind them while they type.
constexpr std::array<std::string_view, 31> formsKeepingPosition {
    "CAMBIACABMOV",
    "CAMBIADETMOV",
    "CAMBIACTACTE",
    "CAMBIADCTACTE",
    "UPDATEMDH_TO",
    "UPDATEMDH_TC",
    "UPDATEDETALLE_VENTAS",
    "UPDATECABECERA_BOLETAS",
    "UPDATECABECERA_FACTURAS",
    "UPDATEREPALM01",
    "UPDATECABNC_ITEMS",
    "UPDATECABNC_TEXTO",
    "UPDATECABND",
    "UPDATECABOTRAS_VENTAS",
    "UPDATECABECERA_INGRESOS",
    "UPDATEDETALLE_INGRESOS",
    "UPDATECABECERA_SALIDAS",
    "UPDATEDETALLE_SALIDAS",
    "UPDATECABECERA_GUIAS",
    "UPDATECLIEBITA",
    "UPDATEVENCLIEN",
    "UPDATEGRUPCLIE",
    "UPDATEGRUPECON",
    "UPDATECONCESIO",
    "UPDATETRABAJAD",
    "UPDATEASISTENC",
    "UPDATEBANCO",
    "UPDATECHEQUE",
    "UPDATECABECERA_COMPRAS",
    "UPDATEDETALLE_COMPRAS",
    "UPDATECABOTRAS_COMPRAS",
};

} // namespace

FormPositions& FormPositions::instance()
{
    static FormPositions positions;
    return positions;
}

bool FormPositions::keepsPosition(std::string_view procedure)
{
    // The match is exact and case-sensitive: "UPDATEBANCO" is found, "UpdateBanco" is not.
    return std::ranges::find(formsKeepingPosition, procedure) != formsKeepingPosition.end();
}

std::optional<QPoint> FormPositions::position(std::string_view procedure) const
{
    // The map's std::less<> lets it search by string_view without building a string first.
    if (auto it = positions_.find(procedure); it != positions_.end())
        return it->second;
    return std::nullopt;
}

void FormPositions::remember(std::string_view procedure, QPoint position)
{
    // A later position replaces the earlier one; the name is copied because the caller's view may
    // not outlive the call.
    if (keepsPosition(procedure))
        positions_.insert_or_assign(std::string(procedure), position);
}

void FormPositions::forgetAll()
{
    positions_.clear();
}

} // namespace vlm
