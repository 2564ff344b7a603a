/*
 * Shows a ShownWarning as a modal message box and turns the pressed button back into a
 * WarningButton. One table of button pairs serves both directions: it picks the buttons to add,
 * then translates the click. Callers go through warningPresenter(), which asks the shared holder
 * for the presenter in force on each call.
 */
#include "shell/support/warning_presenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "shell/support/replaceable.h"

#include <array>
#include <utility>

namespace vlm {

namespace {

constexpr std::array<std::pair<WarningButton, QMessageBox::StandardButton>, 5> buttonMap { {
    { WarningButton::Ok, QMessageBox::Ok },
    { WarningButton::Yes, QMessageBox::Yes },
    { WarningButton::No, QMessageBox::No },
    { WarningButton::Retry, QMessageBox::Retry },
    { WarningButton::Cancel, QMessageBox::Cancel },
} };

class MessageBoxPresenter final : public WarningPresenter {
public:
    WarningButton present(const ShownWarning& warning) override
    {
        // Widgets need a QApplication; without one nothing is shown and the default button counts
        // as the answer.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return warning.defaultButton;
        QMessageBox box(warning.icon == WarningIcon::Exclamation ? QMessageBox::Warning : QMessageBox::Information,
            QString::fromStdString(warning.caption), QString::fromStdString(warning.text), QMessageBox::NoButton,
            QApplication::activeWindow());
        // The buttons are bits: a mask of 6 matches Yes (2) and No (4), so two are added.
        for (const auto& [button, standard] : buttonMap)
            if (warning.buttons & static_cast<unsigned>(button)) {
                QPushButton* made = box.addButton(standard);
                if (button == warning.defaultButton)
                    box.setDefaultButton(made);
            }
        box.exec();
        // With no clicked button this gives NoButton, which matches no pair, and the default is
        // returned below.
        const auto pressed = box.standardButton(box.clickedButton());
        for (const auto& [button, standard] : buttonMap)
            if (standard == pressed)
                return button;
        return warning.defaultButton;
    }
};

constinit Replaceable<WarningPresenter, MessageBoxPresenter> presenter;

} // namespace

WarningPresenter& warningPresenter()
{
    return presenter.current();
}

void installWarningPresenter(WarningPresenter* replacement)
{
    presenter.install(replacement);
}

} // namespace vlm
