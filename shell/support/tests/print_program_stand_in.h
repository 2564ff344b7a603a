#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace vlm::test {

// A stand-in for the outside print program that writes each argument it gets, bracketed, into a pipe
// the test reads: the read waits for the program itself, so nothing is timed. Read once per start.
class PrintProgramStandIn {
public:
    // Makes the program at `program` (its folders too) and the pipe beside `pipeFolder`.
    PrintProgramStandIn(const std::filesystem::path& program, const std::filesystem::path& pipeFolder)
        : program_(program)
        , pipe_(pipeFolder / "print-program-arguments")
    {
        std::filesystem::create_directories(program.parent_path());
        ::mkfifo(pipe_.c_str(), 0600);
        std::ofstream(program) << "#!/bin/sh\nprintf '[%s]\\n' \"$@\" > '" << pipe_.string() << "'\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }

    const std::filesystem::path& program() const { return program_; }

    // What the program was given, one bracketed argument a line; waits until it has written them.
    std::string argumentsReceived() const
    {
        std::ifstream in(pipe_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path program_;
    std::filesystem::path pipe_;
};

} // namespace vlm::test
