#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace vlm {

// Where Windows-style names of data and outside files land on this machine.
struct PathSettings {
    // ".\" and names without a folder are relative to it: the installation folder the program runs in.
    std::filesystem::path currentFolder;
    // Drive letters ("F") to folders, set by the program; otherwise the setting drive_F (velmor.ini or
    // VELMOR_DRIVE_F) and, without one, currentFolder/drives/F.
    std::map<char, std::filesystem::path> drives;
};

// The settings in force; the current folder is the working folder until the program says otherwise.
PathSettings& pathSettings();

// Maps a Windows-style name to a host path: backslashes become slashes, ".\" and bare names go under
// the current folder, a drive letter goes to its configured folder. Trailing blanks are dropped. A
// name that is already a path of this machine ("/srv/conta/MDH_TC.DBF") stays as it is.
std::filesystem::path hostPath(std::string_view windowsName);

// A file of this machine named as the firm's own names spell it, the same on every station: under the
// installation folder ".\PROFIT\RV43512.DBF", under a drive letter's folder "F:\CONTA04\MDH_TC.DBF";
// a file anywhere else by its name alone, since this machine's folders say nothing to the user.
std::string firmFileName(const std::filesystem::path& path);

// A data file's name split into the folder that holds its store and the table inside it:
// "F:\DATOS\CabMov.tps" -> (<F drive>/DATOS, "CabMov"); "CONFIG" -> (<current folder>, "CONFIG").
// `firmFolder` is the folder as the firm's own names spell it, the same on every station whatever
// its drive letters stand for here: "F:\DATOS", ".\" for the installation folder, ".\TEMPORAL".
struct DataLocation {
    std::filesystem::path folder;
    std::string table;
    std::string firmFolder;
};
// The place is kept for the calling thread and stands until it names another file.
const DataLocation& dataLocation(std::string_view windowsName);

} // namespace vlm
