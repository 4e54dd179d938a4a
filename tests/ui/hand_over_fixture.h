// A main window made as the program makes it, listening for later starts over a real local socket in a
// runtime folder of the test's own, as the program block connects them.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <future>
#include <string>

#include "form_fixture.h"
#include "ui/main/program/single_instance.h"

namespace qv2::test {

class HandOverFormTest : public FormTest {
protected:
    TempFolder runtime;
    QString runtimeFolder = QString::fromStdString(runtime.path().string());
    SingleInstance running{runtimeFolder};

    void SetUp() override {
        FormTest::SetUp();
        ASSERT_TRUE(running.Acquire());
        ASSERT_TRUE(running.Listen());
        QObject::connect(&running, &SingleInstance::received, &form,
                         [this](const HandOverMessage& m) { form.HandOver(m); });
    }

    // A later start's send, on a thread of its own, while this thread serves the events (of whatever loop
    // runs this); true once the running instance has the message.
    bool handOver(const std::string& text, const std::string& senderFolder = "/") {
        auto sent = std::async(std::launch::async, [&] {
            return SingleInstance::SendToRunning(
                runtimeFolder, {QString::fromStdString(senderFolder), QString::fromStdString(text)}, 5000);
        });
        QElapsedTimer timer;
        timer.start();
        while (sent.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
               timer.elapsed() < 10000)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return sent.get();
    }
};

} // namespace qv2::test
