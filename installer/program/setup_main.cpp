// Setup: installs Quorvalind 2 from the set it lies in, or uninstalls it when started as QVUninst.
#include <QApplication>

#include "installer/forms/setup_program.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return qv2::setup::RunSetupProgram();
}
