// Qt's own texts (the buttons of the boxes, the file dialogs, the input boxes, the key names) in the
// program's language: Qt's French translations for the French interface, Qt's built-in English otherwise.
#pragma once

class QTranslator;

namespace qv2 {

// Loads Qt's translations of the language (0 French) into the translator; false for English, which needs
// none, and when Qt's French translations are not installed.
bool LoadQtTranslations(QTranslator& translator, int language);

// Installs them on the application for French, takes them away for English (a program makes its windows
// once; a test program makes them in both languages); the texts stay English without them.
void InstallQtTranslations(int language);

} // namespace qv2
