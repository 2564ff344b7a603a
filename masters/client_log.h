#pragma once

#include "dictionary/records/cliebita.h"
#include "dictionary/std_date.h"

#include <string>
#include <string_view>

namespace vlm::masters {

// The operator a log entry names: the login in upper case, as much of it as the entry holds.
std::string logOperator(std::string_view login);

// A new entry is stamped with its author and the moment its form opened, which tells apart two
// entries written for one client by two operators.
void stampNewLogEntry(ClieBita& entry, std::string_view login, StdDate day, StdTime time);
// A changed entry keeps its creation stamps and takes those of the change.
void stampLogChange(ClieBita& entry, std::string_view login, StdDate day, StdTime time);

} // namespace vlm::masters
