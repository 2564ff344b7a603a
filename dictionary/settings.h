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

// Forgets what was read from velmor.ini, so the next question reads it again.
void reloadSettings();

} // namespace vlm
