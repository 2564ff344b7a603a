#pragma once

#include <QObject>

#include <memory>

namespace vlm::test {

// The window tests of a folder are one executable, compiled as one unit, so that the headers every window
// test includes are read once a folder rather than once a test. Each test class stays a test of its own:
// it is registered under the name CTest knows it by, and the executable runs the one its first argument
// names, as the test's own program did.
class QtTestProgram {
public:
    using Make = std::unique_ptr<QObject> (*)();
    QtTestProgram(const char* name, Make make);

    const char* name() const { return name_; }
    std::unique_ptr<QObject> make() const { return make_(); }

    static const QtTestProgram* named(const char* name);
    static const QtTestProgram* first();
    const QtTestProgram* next() const { return next_; }

private:
    const char* name_;
    Make make_;
    const QtTestProgram* next_;
};

// How long a test lets the event loop turn for what it waits for (a window shown, a press acted on)
// before it gives up: only against a test gone wrong, so far beyond what the busiest machine takes, where
// Qt's own five seconds are not.
inline constexpr int EventLoopPatience = 120'000;

// The name the running test was started by, for a test that starts its executable again.
const char* runningTestProgram();

} // namespace vlm::test

#define VELMOR_QT_TEST_CONCAT_(a, b) a##b
#define VELMOR_QT_TEST_CONCAT(a, b) VELMOR_QT_TEST_CONCAT_(a, b)
// Used in place of QTEST_MAIN: VELMOR_QT_TEST_MAIN(tst_guide_windows, vlm::test::GuideWindowsTest).
#define VELMOR_QT_TEST_MAIN(program, TestObject)                                                                       \
    static const ::vlm::test::QtTestProgram VELMOR_QT_TEST_CONCAT(velmorQtTestProgram, __COUNTER__) { #program,        \
        []() -> std::unique_ptr<QObject> { return std::make_unique<TestObject>(); } };
