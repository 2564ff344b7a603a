/*
 * Turns away the requests a form does not take, warning the user so that the caller only has to
 * stop.
 */
#include "shell/support/form/refused_request.h"

#include "shell/support/standard_warning.h"

#include <algorithm>

namespace vlm {

bool refuseRequest(Request request, std::initializer_list<Request> refused)
{
    if (std::ranges::find(refused, request) == refused.end())
        return false;
    switch (request) {
    case Request::Insert:
        STANDARDWARNING(19);
        break;
    case Request::Change:
        STANDARDWARNING(20);
        break;
    case Request::Delete:
        STANDARDWARNING(21);
        break;
    // Another request listed in `refused`, such as Select, is refused without a warning.
    default:
        break;
    }
    return true;
}

} // namespace vlm
