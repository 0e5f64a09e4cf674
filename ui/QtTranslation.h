#pragma once

class QCoreApplication;

// Makes Qt's own texts (context menus, dialog buttons) Slovak like the rest of the program,
// whatever the user's locale. Returns false when Qt's Slovak translation is not installed.
bool InstallQtTranslation(QCoreApplication& application);
