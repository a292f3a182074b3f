// The pictures of the main window's tool buttons, drawn by the program:
// "new", "open", "save", "print", "cut", "copy", "paste", "navigator",
// "help" and "guide".
#pragma once

#include <QIcon>
#include <QString>

QIcon ToolGlyph(const QString& Kind);
