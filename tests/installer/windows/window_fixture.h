// The window tests run under their own main (window_main.cpp), which makes the Qt application first.
#pragma once

#include <QApplication>

namespace qv2::test {

inline QApplication& SetupApplication() {
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

} // namespace qv2::test
