#pragma once

#include <string>
#include <string_view>

namespace vlm {

// The settings of an installation: lines "name = value" in velmor.ini in the installation folder,
// each overridden by the environment variable VELMOR_<NAME> (upper case), which tests use. Fixed
// outside paths and drive letters live here, with the old fixed value as the default.
std::string setting(std::string_view name, std::string_view fallback = {});

// The same value (with no default), for a question asked at every open of a file: kept for the calling
// thread, it stands until that thread asks again. The environment is looked at every time, velmor.ini
// once after each reloadSettings().
const std::string& keptSetting(std::string_view name);

// Whether the program knows a setting of that name (case aside): the ones it reads, and a drive
// letter's folder (drive_F).
bool knownSetting(std::string_view name);

// What keeps the station from starting or preparing anything: the lines of velmor.ini that are not
// `name = value`, name no setting the program knows, or give `server` no value or one that is no
// connection, a setting given on more than one line, and lines a carriage return alone ends, each named
// with its line number; a file saved as UTF-16 or holding NUL bytes; or the file there and unreadable.
// Empty when every line reads. A misspelt, doubled or unseen `server` line would otherwise leave the
// station on another firm than its own.
std::string unreadableSettings();

// Forgets what was read from velmor.ini, so the next question reads it again.
void reloadSettings();

} // namespace vlm
