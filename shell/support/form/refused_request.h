#pragma once

#include "shell/support/call_protocol.h"

#include <initializer_list>

namespace vlm {

// A form that is never to be asked some requests (a row only a pass adds, the one configuration
// record) refuses them with the standard warning of the request, 19 for an insert, 20 for a change and
// 21 for a deletion, before anything opens. True when `request` is one of `refused`.
bool refuseRequest(Request request, std::initializer_list<Request> refused);

} // namespace vlm
