#pragma once

#include <filesystem>

namespace vlm {

class DesktopPlatform;

// The program's help file: the file the setting "help_file" names, mapped to this machine, shown by
// the desktop's viewer when F1, the toolbar's help button or a window's "Ayuda" asks for it.
class HelpFile {
public:
    static constexpr const char* Setting = "help_file";
    static constexpr const char* Default = "C:\\CORVAN~1\\VEZUDU\\AYUDAS\\AYUDA.HLP";

    static std::filesystem::path path();
    // Hands the file to the desktop's viewer; a file that is not there is named to the user, with the
    // setting that names it, and nothing is opened.
    static void open(DesktopPlatform& desktop);
};

// While it lives, every request for help opens the help file with this desktop.
class HelpInForce {
public:
    explicit HelpInForce(DesktopPlatform& desktop);
    ~HelpInForce();
    HelpInForce(const HelpInForce&) = delete;
    HelpInForce& operator=(const HelpInForce&) = delete;
};

} // namespace vlm
