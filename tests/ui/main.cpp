// The window tests' program: one QApplication on the offscreen platform for every test.
#include <QApplication>
#include <gtest/gtest.h>

#include "ui/main/program/resources_init.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    qv2::InitResources();
    return RUN_ALL_TESTS();
}
