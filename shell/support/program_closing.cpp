/*
 * Keeps one process-wide flag; each guard restores the value it found, so nested guards leave the
 * outer mark standing.
 */
#include "shell/support/program_closing.h"

namespace vlm {

namespace {

bool& closingFlag()
{
    static bool closing = false;
    return closing;
}

} // namespace

bool programClosing()
{
    return closingFlag();
}

ProgramClosing::ProgramClosing()
    : wasClosing_(closingFlag())
{
    closingFlag() = true;
}

ProgramClosing::~ProgramClosing()
{
    closingFlag() = wasClosing_;
}

} // namespace vlm
