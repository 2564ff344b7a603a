#include "shell/support/siscont_table.h"

#include "dictionary/settings.h"

namespace vlm {

std::string sisContTableName(std::string_view fileName)
{
    std::string folder = setting("siscont_tables", "F:\\MENDALO\\CONTA04\\");
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder + std::string(fileName);
}

} // namespace vlm
