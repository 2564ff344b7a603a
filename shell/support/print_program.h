#pragma once

#include "dictionary/std_date.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vlm {

// The outside print program that prints the registers the system writes for it (mode 1 the purchase
// register, mode 2 the sales register). Its path is the setting `print_program`, by default the
// program the firm always had in the installation folder.
inline constexpr const char* PrintProgramSetting = "print_program";
inline constexpr const char* PrintProgramDefault = ".\\PRAVTEX.EXE";
inline constexpr int PurchaseRegisterMode = 1;
inline constexpr int SalesRegisterMode = 2;

// The program's absolute path: the setting mapped as the firm's paths are, a relative one taken from the
// installation folder.
std::filesystem::path printProgramPath();

// Starts `program` with `arguments`, each handed over as it is (no shell reads them, so blanks, quotes
// or semicolons in them are just characters), and does not wait for it. Empty when it started;
// otherwise the message that tells the user why it did not.
std::string startOutsideProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// Starts the print program with the mode and the two dates as dd/mm/yyyy, a date 0 as an empty argument.
std::string startPrintProgram(int mode, StdDate from, StdDate to);

} // namespace vlm
