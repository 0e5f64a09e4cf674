/*
 * Loads Qt's Slovak texts from the folder SystemResources gives and installs them; the application
 * owns the translator, and a failed load deletes it at once.
 */
#include "QtTranslation.h"
#include "SystemResources.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslation(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(QLocale::Slovak, QLocale::Slovakia), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QtTranslationsFolder())) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
