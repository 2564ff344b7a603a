/*
 * Sets the default locale before looking for Qt's texts, so that it holds even when they are not
 * found.
 */
#include "shell/app/spanish_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vlm {

QLocale peruvianSpanish()
{
    return QLocale(QLocale::Spanish, QLocale::Peru);
}

bool installSpanish()
{
    QLocale::setDefault(peruvianSpanish());
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The search can fall back from qtbase_es_PE to the plain qtbase_es.
    if (!translator->load(peruvianSpanish(), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace vlm
