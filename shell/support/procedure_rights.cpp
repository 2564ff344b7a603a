/*
 * Splits a right list into names and tests them against the user's mask, a name's position being
 * its bit. The mask starts at zero and changes only when it is read, so a procedure that asks for
 * rights is refused everything until then.
 */
#include "shell/support/procedure_rights.h"

#include "shell/support/rights_service.h"

#include <algorithm>
#include <stdexcept>

namespace vlm {

namespace {

// Empty names between bars are kept, because dropping one would shift the bits after it:
// "Access||Cambiar|" gives three names, with Cambiar at bit 2 (value 4).
std::vector<std::string> splitList(std::string_view list)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = list.find('|', start);
        names.emplace_back(list.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    // One name always stays, even an empty one, so the constructor can look at the front.
    while (names.size() > 1 && names.back().empty())
        names.pop_back();
    return names;
}

} // namespace

ProcedureRights::ProcedureRights(std::string rightName, std::string_view rightList)
    : rightName_(std::move(rightName))
    , names_(splitList(rightList))
{
    // The limit of 32 names also keeps every shift in valueOf within the 32-bit mask.
    if (rightName_.empty() || names_.front() != "Access" || names_.size() > ListSize)
        throw std::invalid_argument("Lista de derechos no válida para " + rightName_ + ": " + std::string(rightList));
}

std::uint32_t ProcedureRights::read()
{
    if (asks())
        mask_ = rightsService().allowed(rightName_);
    return mask_;
}

std::uint32_t ProcedureRights::valueOf(std::string_view name) const
{
    const auto it = std::ranges::find(names_, name);
    if (name.empty() || it == names_.end())
        throw std::invalid_argument("El derecho " + std::string(name) + " no está en la lista de " + rightName_);
    return std::uint32_t { 1 } << (it - names_.begin());
}

// A name is worth nothing without "Access": a user whose access to the window was taken away while it
// stood open (a change of user, a supervisor's revoke) keeps none of its other rights either.
bool ProcedureRights::allows(std::string_view name) const
{
    if (!asks())
        return true;
    // Looked up before the mask is tested, so a misspelt name throws whatever rights the user has.
    const std::uint32_t bit = valueOf(name);
    return (mask_ & Access) != 0 && (mask_ & bit) != 0;
}

std::string ProcedureRights::registeredList() const
{
    std::string list;
    for (std::size_t i = 0; i < ListSize; ++i) {
        if (i > 0)
            list += '|';
        if (i < names_.size())
            list += names_[i];
    }
    return list;
}

void ProcedureRights::registerList() const
{
    if (asks())
        rightsService().setAccess(rightName_, registeredList());
}

} // namespace vlm
