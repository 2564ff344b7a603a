#pragma once

#include "dictionary/engine/status.h"

#include <string>
#include <vector>

namespace vlm {

// The data folder a new installation is given: its own subfolder.
inline constexpr const char* InstalledDataFolder = ".\\datos\\";

// Prepares the installation folder (the current folder) for a first start: the access store, the
// folders the system writes into, the data folder, and a configuration record with blank values and
// the data folder. What is there already is kept; `configurationMade` tells whether the record was
// added now. An access store that a configured installation lost, or one that cannot be read, is
// refused and the folder left as it was.
Status prepareInstallation(bool& configurationMade);

// What a preparation found and did, for the administrator who ran it.
struct InstallationSteps {
    bool configurationMade = false;
    std::string company; // the configuration's company, blank in a new one
    std::string dataFolder; // as the configuration names it (".\datos\")
    std::vector<std::string> foldersMade; // as the firm names them (".\EXCEL\")
    std::string server; // the server holding the firm (host, port and database); empty on this machine
};
Status prepareInstallation(InstallationSteps& done);

// A station on a server whose folder still holds a firm of its own never takes the server's in its
// place without a word: refused, naming the folder's stores of the firm and the way on. While the server
// holds no firm the folder's was never copied there (the copy to the server, so that neither a start nor
// a preparation makes an empty firm there beside it); while it holds one (another folder's, or the
// empty one a preparation made there), the copy to the server or the folder's stores set aside. Ok
// otherwise.
Status ownFirmBesideServer();

// The installation folder must take the station's own files (its work files, and on this machine's
// store the firm's): one it cannot write into (a disk mounted read-only, a folder without the right)
// is told as such before anything is read from it, never as a folder without a configuration or a
// users file to restore. Ok otherwise.
Status installationFolderWritable();

// The administrator's account of a preparation: what was there and what was made.
std::string installationReport(const InstallationSteps& done);

} // namespace vlm
