// The program Setup: the start-up choice by its own file name, then the uninstaller, or the language
// question and the wizard.
#pragma once

#include <QString>

#include "installer/setup/install_texts.h"
#include "installer/setup/setup_system.h"

namespace qv2::setup {

// True when a program of this file name is the uninstaller: "QVUNINST" or "QVUNINST.EXE", upper-cased.
bool IsUninstallerName(const QString& fileName);

// Setup's exit codes: SetupFailed when it could not run (Setup.dat unreadable).
inline constexpr int SetupFailed = 1;

class QtPrompter;

// The wizard in `language` until it closes; the exit code. Boxes are owned by the wizard through `prompter`
// when one is given.
int RunInstaller(SetupContext& context, SetupLanguage language, QtPrompter* prompter = nullptr);

// The whole program for an application already made; returns the exit code.
int RunSetupProgram();

} // namespace qv2::setup
