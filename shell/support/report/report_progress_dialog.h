#pragma once

#include <QtWidgets/QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vlm {

// The progress window of a report run: the bar, a text line, the percentage and Cancel. It never
// blocks: the run asks wasCancelled() between its cycles, so Cancel and closing the window are heard
// while records are being printed.
class ReportProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReportProgressDialog(QWidget* parent = nullptr);

    void setProgress(int percent, const QString& text);
    bool wasCancelled() const { return cancelled_; }
    // Closes and disposes of the window once the run has stopped.
    void finish();

    int value() const;
    QString percentText() const;
    QPushButton* cancelButton() const { return cancel_; }

public slots:
    void reject() override;

private:
    QProgressBar* bar_;
    QLabel* line_;
    QLabel* percent_;
    QPushButton* cancel_;
    bool cancelled_ = false;
    bool finished_ = false;
};

} // namespace vlm
