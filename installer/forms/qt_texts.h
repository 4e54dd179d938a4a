// Qt's own texts (the buttons of the boxes, the folder dialog) in Setup's language: Qt's French translations
// while Setup speaks French, its built-in English otherwise and when the translations are not installed.
#pragma once

#include <QTranslator>
#include <memory>

#include "installer/setup/install_texts.h"

namespace qv2::setup {

// The translations installed on the application for as long as the returned object lives; nullptr when Qt's
// English is what the language wants, or all there is.
std::unique_ptr<QTranslator> QtTextsIn(SetupLanguage language);

} // namespace qv2::setup
