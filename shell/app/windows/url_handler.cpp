/*
 * Checks a typed address and passes it to a replaceable opener, or to the desktop when none is
 * installed.
 */
#include "shell/app/windows/url_handler.h"

#include <QDesktopServices>
#include <QString>

#include <utility>

namespace vlm {

namespace {

constexpr qsizetype LongestAddress = 255;

UrlOpener& installedOpener()
{
    static UrlOpener opener;
    return opener;
}

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty();
}

} // namespace

bool URLHANDLER(std::string_view address)
{
    // Blanks are trimmed before the cut, so leading ones do not use up the length.
    const QString text
        = QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())).trimmed().left(LongestAddress);
    // Strict parsing rejects a malformed address where the tolerant mode would try to mend it.
    const QUrl url(text, QUrl::StrictMode);
    if (!isWebAddress(url))
        return false;
    if (installedOpener())
        installedOpener()(url);
    else
        QDesktopServices::openUrl(url);
    return true;
}

void installUrlOpener(UrlOpener opener)
{
    installedOpener() = std::move(opener);
}

} // namespace vlm
