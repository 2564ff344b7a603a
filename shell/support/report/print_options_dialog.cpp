/*
 * Shows a PrintOptions as a Spanish-language dialog and reads the choices back. The constructor
 * fills the widgets from the initial options and connects the buttons to accept and reject.
 * options() builds a new PrintOptions from whatever the widgets hold at that time, so the caller
 * has to check the dialog's result to tell Aceptar from Cancelar.
 */
#include "shell/support/report/print_options_dialog.h"

#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace vlm {

PrintOptionsDialog::PrintOptionsDialog(const PrintOptions& initial, QWidget* parent)
    : QDialog(parent)
    , preview_(new QRadioButton(QStringLiteral("&Vista previa"), this))
    , print_(new QRadioButton(QStringLiteral("&Imprimir directamente"), this))
    , printer_(new QComboBox(this))
    , copies_(new QSpinBox(this))
    , collate_(new QCheckBox(QStringLiteral("I&ntercalar copias"), this))
    , reverse_(new QCheckBox(QStringLiteral("&Orden inverso"), this))
{
    setWindowTitle(QStringLiteral("Opciones de impresión"));

    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    printer_->addItem(QStringLiteral("(Impresora predeterminada)"), QString());
    // The star marks the system's default printer in the label only; the item's data keeps the
    // plain name, which is what options() returns.
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        printer_->addItem(name == defaultPrinter ? name + QStringLiteral(" *") : name, name);
    // findData gives -1 for a printer that is not in the list, and the choice then falls back to
    // the first entry, the default printer.
    const int chosen = printer_->findData(QString::fromStdString(initial.printer));
    printer_->setCurrentIndex(chosen < 0 ? 0 : chosen);

    copies_->setRange(1, 99);
    copies_->setValue(std::max(1, initial.copies));
    preview_->setChecked(initial.preview);
    print_->setChecked(!initial.preview);
    collate_->setChecked(initial.collate);
    reverse_->setChecked(initial.reverse);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Im&presora:"), printer_);
    form->addRow(QStringLiteral("&Copias:"), copies_);
    form->addRow(QString(), collate_);
    form->addRow(QString(), reverse_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Aceptar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(preview_);
    layout->addWidget(print_);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

PrintOptions PrintOptionsDialog::options() const
{
    // The dialog has no page range, so fromPage and toPage come back as 0, the whole document,
    // even when the initial options named one.
    PrintOptions out;
    out.preview = preview_->isChecked();
    out.printer = printer_->currentData().toString().toStdString();
    out.copies = copies_->value();
    out.collate = collate_->isChecked();
    out.reverse = reverse_->isChecked();
    return out;
}

} // namespace vlm
