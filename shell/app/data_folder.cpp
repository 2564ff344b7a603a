#include "shell/app/data_folder.h"

#include "dictionary/configuration.h"
#include "dictionary/engine/host_path.h"

#include <filesystem>
#include <system_error>

namespace vlm {

namespace {

std::string clipped(std::string_view text)
{
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

} // namespace

std::optional<std::string> dataFolderProblem(std::string_view typed)
{
    // The folder is found the way the data files will be opened from it, so what is checked here is
    // exactly where they would land.
    const std::filesystem::path folder = dataLocation(sharedFileName(typed, "Document")).folder;
    std::error_code ec;
    const auto state = std::filesystem::status(folder, ec);
    if (std::filesystem::is_directory(state))
        return std::nullopt;
    const std::string shown = clipped(typed);
    const std::string where = " (en este equipo: " + folder.string() + ")";
    if (std::filesystem::exists(state))
        return "La ruta de las bases \"" + shown + "\"" + where
            + " es un archivo, no una carpeta. Escriba la carpeta donde estan los datos.";
    return "La carpeta de las bases \"" + shown + "\"" + where
        + " no existe. Escriba una carpeta existente: el sistema no crea una base vacia en otro lugar.";
}

} // namespace vlm
