#pragma once

#include <QString>

// What a desktop's system gives the program, and the page carries in itself: the faces the layout
// is measured in, and Qt's own translations.

// Makes the layout's faces come out under the names the layout asks for.
void AddLayoutFaces();
// The folder that holds Qt's translations.
QString QtTranslationsFolder();
