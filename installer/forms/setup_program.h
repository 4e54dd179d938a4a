// The program Setup: the start-up choice by its own file name, then the uninstaller, or the language
// question and the wizard.
#pragma once

#include <QString>

namespace qv2::setup {

// True when a program of this file name is the uninstaller: "QVUNINST" or "QVUNINST.EXE", upper-cased.
bool IsUninstallerName(const QString& fileName);

// The whole program for an application already made; returns the exit code.
int RunSetupProgram();

} // namespace qv2::setup
