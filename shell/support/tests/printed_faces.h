#pragma once

#include <QtCore/QByteArray>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>
#include <memory>

namespace vlm::test {

// A GoogleTest program that prints pages measures its texts with the faces that paint them, and those are
// read through an application: this one, offscreen, lives while the program's tests run.
class PrintedFacesEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance())
            return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[6] = "tests";
    char* argv_[2] = { name_, nullptr };
    std::unique_ptr<QGuiApplication> application_;
};

inline ::testing::Environment* const printedFaces = ::testing::AddGlobalTestEnvironment(new PrintedFacesEnvironment);

} // namespace vlm::test
