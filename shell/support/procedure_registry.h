#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class QWidget;

namespace vlm {

// Procedures are started by name, from the menu or from a window of another library, so that
// libraries never need to link against each other's windows.
class ProcedureRegistry {
public:
    using Starter = std::function<void(QWidget* frame)>;

    static ProcedureRegistry& instance();

    void add(const std::string& name, Starter starter);
    bool contains(const std::string& name) const;
    // Answers false when no library registered the name; the caller says so to the user.
    bool start(const std::string& name, QWidget* frame) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Starter> starters_;
};

} // namespace vlm
