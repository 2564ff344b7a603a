#pragma once

#include <QtWidgets/QDialog>

#include "shell/support/report/print_options.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

namespace vlm {

// The print options asked before a report runs: preview or print at once, the printer, the copies,
// their collation and the order of the pages.
class PrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintOptionsDialog(const PrintOptions& initial, QWidget* parent = nullptr);

    PrintOptions options() const;

    QRadioButton* previewButton() const { return preview_; }
    QRadioButton* printButton() const { return print_; }
    QComboBox* printerBox() const { return printer_; }
    QSpinBox* copiesBox() const { return copies_; }
    QCheckBox* collateBox() const { return collate_; }
    QCheckBox* reverseBox() const { return reverse_; }

private:
    QRadioButton* preview_;
    QRadioButton* print_;
    QComboBox* printer_;
    QSpinBox* copies_;
    QCheckBox* collate_;
    QCheckBox* reverse_;
};

} // namespace vlm
