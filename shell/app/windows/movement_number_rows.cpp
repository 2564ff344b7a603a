/*
 * Builds numbered prompt and entry pairs and binds their values to an array; both sides make the
 * use names with numberUse(), so layout and binding agree.
 */
#include "shell/app/windows/movement_number_rows.h"

#include <string>

namespace vlm {

namespace {

std::string numberUse(int row)
{
    return "LD_NROMOV" + std::to_string(row);
}

} // namespace

std::vector<ControlDecl> MovementNumberRows::controls(int firstEntry)
{
    std::vector<ControlDecl> rows;
    for (int row = 1; row <= Count; ++row) {
        rows.push_back(prompt(QStringLiteral("NUMERO MOVIMIENTO %1 :").arg(row)));
        // With firstEntry 10, rows 1 to 5 get the names 10 to 14.
        rows.push_back(entry(numberUse(row), "@p######p").named(firstEntry + row - 1));
    }
    return rows;
}

void MovementNumberRows::bind(FieldBindings& bindings)
{
    for (int row = 1; row <= Count; ++row)
        bindings.addLocal(numberUse(row), numbers_[static_cast<std::size_t>(row - 1)]);
}

} // namespace vlm
