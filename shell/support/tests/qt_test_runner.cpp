/*
 * Keeps the test classes compiled into one executable on a linked list, which their static
 * registration objects build before main runs, and runs the single class that the first argument
 * names. main looks that name up, removes it from the arguments, creates the QApplication ahead of
 * the test object and returns Qt Test's result. A missing or unknown name prints the registered
 * names and returns 2.
 */
#include <QApplication>
#include <QTest>

#include "shell/support/tests/qt_test_program.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace vlm::test {

namespace {

// A function-local static, so the head exists whichever registration object is constructed first.
const QtTestProgram*& registered()
{
    static const QtTestProgram* head = nullptr;
    return head;
}

const char*& running()
{
    static const char* name = "";
    return name;
}

int unknownProgram(const char* self, const char* asked)
{
    std::fprintf(stderr, "%s: %s%s\nthe tests of this executable:\n", self, asked ? "no test named " : "name a test",
        asked ? asked : "");
    for (const QtTestProgram* p = QtTestProgram::first(); p; p = p->next())
        std::fprintf(stderr, "  %s\n", p->name());
    return 2;
}

} // namespace

QtTestProgram::QtTestProgram(const char* name, Make make)
    : name_(name)
    , make_(make)
    , next_(registered())
{
    // Pushed at the front, so first() gives the class registered last.
    registered() = this;
}

const QtTestProgram* QtTestProgram::named(const char* name)
{
    for (const QtTestProgram* p = registered(); p; p = p->next_)
        if (std::strcmp(p->name_, name) == 0)
            return p;
    return nullptr;
}

const QtTestProgram* QtTestProgram::first()
{
    return registered();
}

const char* runningTestProgram()
{
    return running();
}

} // namespace vlm::test

// What QTEST_MAIN does for one test class, for the class the first argument names; the arguments after it
// are Qt Test's own.
int main(int argc, char* argv[])
{
    using vlm::test::QtTestProgram;
    const QtTestProgram* program = argc > 1 ? QtTestProgram::named(argv[1]) : nullptr;
    if (!program)
        return vlm::test::unknownProgram(argv[0], argc > 1 ? argv[1] : nullptr);
    vlm::test::running() = program->name();
    std::vector<char*> args { argv[0] };
    // Leaves out argv[1]: from `tests tst_a -v2`, Qt Test sees `tests -v2`.
    args.insert(args.end(), argv + 2, argv + argc);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    QApplication app(count, args.data());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const std::unique_ptr<QObject> test = program->make();
    return QTest::qExec(test.get(), count, args.data());
}
