// Quorvalind 2.
#include "ui/main/program/program.h"

// What RunProgram returns becomes the process's exit code.
int main(int argc, char** argv) {
    return qv2::RunProgram(argc, argv);
}
