#pragma once

#include <QMainWindow>

#include "dictionary/field_types.h"

#include <string_view>

class QMdiArea;

namespace vlm {

// The frame's right name and right list: name n of the list is bit n of the mask (Access is bit 0,
// whose absence ends the program at sign-on).
inline constexpr std::string_view MainRightName = "Main";
inline constexpr std::string_view MainRightList =
    "Access|Tablas|Compras|Almacen|Ventas|Caja|Informes|Seguridad|Sistemas|Concesionario|Utilitarios"
    "|||||||||||||||||||||";

// The frame every window of the system opens in: started procedures become its child windows.
class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(QWidget* parent = nullptr);

    QMdiArea* workspace() const { return workspace_; }

    // The user signed on under the handle works in the frame: the title names the company and him.
    void signOn(Long handle);
    Long handle() const { return handle_; }
    // Another user signs on under the same handle. One without access to the program is told so and
    // the frame closes, which ends the program.
    void changeUser();

signals:
    // The frame has closed: the user signs off and the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showTitle();
    void registerRightList();

    QMdiArea* workspace_;
    Long handle_ = 0;
};

} // namespace vlm
