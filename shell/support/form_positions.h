#pragma once

#include <QPoint>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vlm {

// Where the forms that keep their place were last left. The place is kept for the run of the program
// and shared by every opening of the form, whichever window opened it; the size is never kept.
class FormPositions {
public:
    static FormPositions& instance();

    // Whether this procedure is one of the forms that keep their place.
    static bool keepsPosition(std::string_view procedure);

    std::optional<QPoint> position(std::string_view procedure) const;
    // Ignored for a procedure that does not keep its place.
    void remember(std::string_view procedure, QPoint position);
    void forgetAll();

private:
    std::map<std::string, QPoint, std::less<>> positions_;
};

} // namespace vlm
