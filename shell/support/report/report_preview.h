#pragma once

#include <QtWidgets/QDialog>

#include "shell/support/report/page_document.h"

class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

namespace vlm {

// The preview of a report's pages: opens at 100 %, lets the user turn pages, zoom, print the pages
// and save them as a PDF file. It owns its copy of the pages, so the report's files are long released.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(PageDocument pages, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Opens a preview of its own, maximised, that deletes itself when closed.
    static ReportPreview* display(PageDocument pages, QWidget* parent);

    const PageDocument& pages() const { return pages_; }
    int zoomPercent() const;
    int currentPage() const;
    int pageCount() const;
    QPrintPreviewWidget* view() const { return view_; }

    // What the save action does once a file name was chosen; false when the file could not be written.
    bool savePdf(const QString& path);

private slots:
    void askAndPrint();
    void askAndSavePdf();
    void refreshStatus();

private:
    void paintRequested(QPrinter* printer);
    void buildToolBar();

    PageDocument pages_;
    QPrinter* printer_;
    QPrintPreviewWidget* view_;
    QToolBar* toolBar_;
    QLabel* status_;
};

} // namespace vlm
