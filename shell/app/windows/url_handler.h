#pragma once

#include <QUrl>

#include <functional>
#include <string_view>

namespace vlm {

// Hands a web address to the desktop, which opens it in the browser. Only an http or https address with
// a host is handed on: anything else (a file, a program, another scheme) is never opened. The address
// is cut to 255 characters, as the desktop has always received it. Whether it opened is not examined,
// so an address that cannot be opened does nothing. Answers whether the address was handed on.
bool URLHANDLER(std::string_view address);

// Test seam: what hands the address to the desktop (an empty function goes back to the desktop's
// own opener).
using UrlOpener = std::function<bool(const QUrl&)>;
void installUrlOpener(UrlOpener opener);

} // namespace vlm
