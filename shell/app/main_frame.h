#pragma once

#include <QMainWindow>

#include "dictionary/field_types.h"
#include "shell/app/governed_menus.h"
#include "shell/app/main_rights.h"
#include "shell/app/menu_table.h"

#include <cstdint>
#include <memory>
#include <string>

class QMdiArea;
class QPrinter;

namespace vlm {

class FrameClock;
class FrameToolbar;
class ProcedureRegistry;

// The frame every window of the system opens in. Its menus start the procedures by name as its
// child windows, each independent of the others (several of the same may be open), and follow the
// rights of the user signed on: the mask is read again each time the frame is activated and after a
// change of user.
class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    // `procedures` (not owned) is where the menu finds the procedures it starts.
    explicit MainFrame(QWidget* parent = nullptr);
    explicit MainFrame(const ProcedureRegistry& procedures, QWidget* parent = nullptr);
    ~MainFrame() override;

    QMdiArea* workspace() const { return workspace_; }
    FrameClock* clock() const { return clock_; }
    FrameToolbar* toolbar() const { return toolbar_; }

    // The user signed on under the handle works in the frame: the title names the company and him,
    // and the menus follow his rights.
    void signOn(Long handle);
    Long handle() const { return handle_; }
    std::uint32_t rights() const { return mask_; }
    // Another user signs on under the same handle and the menus follow his rights. One without access
    // to the program is told so and the frame closes, which ends the program.
    void changeUser();
    // Reads the user's rights again and shows the menus they allow.
    void readRights();

signals:
    // The frame has closed: the user signs off and the program ends.
    void closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildMenus();
    void buildStatusBar();
    void showBackground();
    void choose(const MenuEntry& item);
    void start(const std::string& procedure);
    void call(const std::string& procedure);
    void setUpPrinter();
    void showTitle();
    void registerRightList();
    bool closeOwnWindows();

    const ProcedureRegistry& procedures_;
    QMdiArea* workspace_;
    FrameClock* clock_ = nullptr;
    FrameToolbar* toolbar_ = nullptr;
    GovernedMenus governed_;
    // The printer chosen in the set-up, kept for the whole session.
    std::unique_ptr<QPrinter> printer_;
    Long handle_ = 0;
    std::uint32_t mask_ = 0;
};

} // namespace vlm
