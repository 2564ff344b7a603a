/*
 * Drives the report windows and their printing side through Qt Test: preview, sheet layout,
 * painter, options dialog, progress window and procedure call. The tests at page level build a
 * PageDocument, by hand or with threePages(), and check what comes out as pixels, page sizes or
 * PDF pages. The tests at run level hand a RowsJob and a kit to ReportRunner or ReportProcedure
 * and check the answer, the window state and the job's counters. The kit factory set through
 * ReportProcedure::useKit and the open top-level previews outlive a test's body, so cleanup()
 * clears both between tests.
 */
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include "report_test_support.h"
#include "shell/support/procedure_call.h"
#include "shell/support/report/dialog_report_kit.h"
#include "shell/support/report/page_painter.h"
#include "shell/support/report/print_options_dialog.h"
#include "shell/support/report/report_output.h"
#include "shell/support/report/report_preview.h"
#include "shell/support/report/report_procedure.h"
#include "shell/support/report/report_progress_dialog.h"
#include "shell/support/report/report_runner.h"
#include "shell/support/tests/qt_test_program.h"

namespace vlm::test {

namespace {

// Returns -1 when the file can't be opened or doesn't start as a PDF, so a failed save can't pass
// for a document of no pages.
int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF"))
        return -1;
    // The lookahead leaves out the /Pages tree nodes, which would otherwise add to the count.
    // Latin-1 turns each byte into one character, so the binary streams in between can't upset the
    // search.
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page(?!s))"));
    return static_cast<int>(QString::fromLatin1(bytes).count(page));
}

// Runs a real report instead of building pages by hand: 120 rows fill pages of 50, 50 and 20. If
// the run displayed nothing, at(0) throws here before a test can go on with an empty document.
PageDocument threePages()
{
    RowsJob job(detailOnlyLayout(), rowsNamed(120)); // 200-mil lines: 50 to a Letter page
    RecordingFrame frame;
    ScriptedKit kit;
    runReport(job, frame, kit);
    return kit.displayed.at(0);
}

// The windows' kit with the options answered at once, and the preview kept instead of shown when
// asked to; it presses the progress window's Cancel when the run reaches `cancelAt` percent.
class QuickKit : public DialogReportKit {
public:
    QuickKit()
        : DialogReportKit(nullptr)
    {
    }
    std::optional<PrintOptions> askPrintOptions(const PrintOptions& initial) override { return initial; }
    // The base call comes first so the window already shows this percentage when its text is read.
    // The flag is set before the click, so later calls, or one made while the click is handled,
    // don't press Cancel again.
    void showProgress(int percent, const std::string& text) override
    {
        DialogReportKit::showProgress(percent, text);
        if (progress() && progress()->isVisible() && percent >= cancelAt && !cancelPressed) {
            cancelPressed = true;
            shownWhenCancelled = progress()->percentText();
            QTest::mouseClick(progress()->cancelButton(), Qt::LeftButton);
        }
    }
    // Each preview is counted, but without realPreview the pages are dropped and no window opens.
    void display(PageDocument pages) override
    {
        ++displays;
        if (realPreview)
            DialogReportKit::display(std::move(pages));
    }

    // Above 100, so a test that leaves it alone never has Cancel pressed.
    int cancelAt = 1000;
    bool cancelPressed = false;
    QString shownWhenCancelled;
    int displays = 0;
    bool realPreview = false;
};

} // namespace

class ReportWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also after a failed check has
    // returned early, so a window left open can't be found by the next test.
    void cleanup()
    {
        // A factory set by a test captures that test's locals by reference; it must not stay
        // behind once they are gone.
        ReportProcedure::useKit({});
        // Collected first and deleted afterwards through QPointer: if deleting one preview takes
        // another with it, that pointer turns null and its delete does nothing.
        std::vector<QPointer<ReportPreview>> previews;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<ReportPreview*>(w))
                previews.emplace_back(preview);
        for (const auto& preview : previews)
            delete preview.data();
    }

    void previewOpensMaximisedAtActualSize()
    {
        PageDocument pages = threePages();
        pages.title = "Ventas";
        ReportPreview* preview = ReportPreview::display(pages, nullptr);
        QVERIFY(preview->windowState() & Qt::WindowMaximized);
        QCOMPARE(preview->zoomPercent(), 100);
        QCOMPARE(preview->pageCount(), 3);
        QCOMPARE(preview->currentPage(), 1);
        QCOMPARE(preview->windowTitle(), QStringLiteral("Ventas"));
        QVERIFY(preview->testAttribute(Qt::WA_DeleteOnClose));
    }

    // The sheet the driver is asked for is the layout's, however it lies: a custom form wider than tall
    // goes out as that form in landscape, never as a standard size near it.
    void theDriverIsAskedForTheLayoutsOwnSheet_data()
    {
        // An index into the papers array of the test below; the two lists must keep the same
        // order.
        QTest::addColumn<int>("paper");
        // The size of the sheet as it lies, already turned.
        QTest::addColumn<QSizeF>("inches");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("letter") << 0 << QSizeF(8.5, 11) << false;
        QTest::newRow("a4 landscape") << 1 << QSizeF(11.693, 8.268) << true;
        QTest::newRow("custom, wider than tall") << 2 << QSizeF(8.95, 5.5) << true;
        QTest::newRow("custom, nearly square") << 3 << QSizeF(8.5, 8.005) << true;
        // Turning the 8500 x 8005 form swaps its sides, so the sheet stands 8005 wide and 8500
        // tall and goes out as portrait, although the layout says landscape. The last column
        // follows the sheet's shape, not the layout's flag.
        QTest::newRow("custom turned") << 4 << QSizeF(8.005, 8.5) << false;
    }

    void theDriverIsAskedForTheLayoutsOwnSheet()
    {
        QFETCH(int, paper);
        QFETCH(QSizeF, inches);
        QFETCH(bool, landscape);
        const ReportPaper papers[] = {
            { PaperSize::Letter, PaperOrientation::Portrait },
            { PaperSize::A4, PaperOrientation::Landscape },
            ReportPaper::custom(8950, 5500),
            ReportPaper::custom(8500, 8005),
            [] {
                ReportPaper turned = ReportPaper::custom(8500, 8005);
                turned.orientation = PaperOrientation::Landscape;
                return turned;
            }(),
        };
        PageDocument pages;
        pages.paper = papers[paper];
        // Paper is measured in thousandths of an inch: 8.95 inches must give 8950. Rounding
        // absorbs what the double can't hold exactly.
        QCOMPARE(pages.paper.width(), qRound(inches.width() * 1000));
        QCOMPARE(pages.paper.height(), qRound(inches.height() * 1000));
        const QPageLayout layout = pageLayoutOf(pages);
        // The full rectangle is the whole sheet with the orientation applied and the margins left
        // in. The hundredth of an inch allowed is less than one point (1/72, about 0.014).
        const QSizeF laid = layout.fullRect(QPageLayout::Inch).size();
        QVERIFY2(qAbs(laid.width() - inches.width()) < 0.01 && qAbs(laid.height() - inches.height()) < 0.01,
            qPrintable(QStringLiteral("%1 x %2").arg(laid.width()).arg(laid.height())));
        QCOMPARE(layout.orientation() == QPageLayout::Landscape, landscape);
    }

    void previewSavesEveryPageAsPdf()
    {
        QTemporaryDir dir;
        ReportPreview preview(threePages());
        const QString path = dir.filePath(QStringLiteral("ventas.pdf"));
        QVERIFY(preview.savePdf(path));
        QCOMPARE(pdfPages(path), 3);

        // A save into a missing folder must answer false and leave nothing at that path.
        const QString nowhere = dir.filePath(QStringLiteral("no-such-folder/ventas.pdf"));
        QVERIFY(!preview.savePdf(nowhere));
        QVERIFY(!QFile::exists(nowhere));
    }

    // A filled box one inch from each edge, half an inch square, on a 100-dot image.
    void painterMeasuresFromThePaperEdge()
    {
        PageDocument document;
        document.fonts.push_back({});
        document.pages.emplace_back();
        PlacedItem box;
        box.kind = PlacedKind::Box;
        box.x = 1000;
        box.y = 1000;
        box.width = 500;
        box.height = 500;
        box.fill = 0x000000;
        document.pages[0].items.push_back(box);

        // Paints on a fresh white image with the given origin in pixels. The painter is ended by
        // hand because the return value is formed before the painter's destructor would run.
        auto paint = [&](QPointF origin) {
            QImage image(400, 400, QImage::Format_RGB32);
            image.setDotsPerMeterX(3937); // 100 dots to the inch
            image.setDotsPerMeterY(3937);
            image.fill(Qt::white);
            QPainter painter(&image);
            PagePainter(document).paint(painter, document.pages[0], origin);
            painter.end();
            return image;
        };
        // At 100 dots to the inch the box covers pixels 100 to 150 both ways; the samples lie
        // three pixels inside or outside its edges, clear of rounding there.
        const QImage atEdge = paint({});
        QCOMPARE(atEdge.pixelColor(103, 103), QColor(Qt::black));
        QCOMPARE(atEdge.pixelColor(97, 97), QColor(Qt::white));
        QCOMPARE(atEdge.pixelColor(147, 147), QColor(Qt::black));

        // Moved by 20 pixels the box covers 80 to 130: 83 is now inside, and 140, inside before,
        // is outside.
        const QImage shifted = paint({ -20, -20 });
        QCOMPARE(shifted.pixelColor(83, 83), QColor(Qt::black));
        QCOMPARE(shifted.pixelColor(140, 140), QColor(Qt::white));
    }

    void paperOriginAllowsForThePrintableArea()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(1200);
        // Left and top differ so that swapped axes would show.
        printer.setPageMargins(QMarginsF(10, 20, 10, 10), QPageLayout::Millimeter);
        printer.setFullPage(false);
        // The PDF engine keeps margins in whole points: within a point of the millimetres asked for.
        const double point = 1200 / 72.0;
        // The paper's corner lies up and left of the printable area, hence negative: about -472
        // dots for 10 mm and -945 for 20 mm. One point is about 16.7 dots at this resolution.
        const QPointF origin = paperOrigin(printer);
        QVERIFY(qAbs(origin.x() + 10 / 25.4 * 1200) < point);
        QVERIFY(qAbs(origin.y() + 20 / 25.4 * 1200) < point);

        // With the full page in use, painting already starts at the paper's corner and there is
        // nothing to allow for.
        printer.setFullPage(true);
        QCOMPARE(paperOrigin(printer), QPointF());
    }

    void printingLaysOutTheCopies()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("copias.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        PrintOptions options;
        options.preview = false;
        options.copies = 2;
        // Two copies of three pages must be six pages in the file itself. It is read straight
        // afterwards, so printPages has to finish the document before it returns.
        QVERIFY(printPages(threePages(), printer, options));
        QCOMPARE(pdfPages(path), 6);
    }

    void optionsDialogStartsFromTheDefaultsAndReadsTheChoices()
    {
        PrintOptionsDialog dialog(PrintOptions {});
        QVERIFY(dialog.previewButton()->isChecked());
        QCOMPARE(dialog.copiesBox()->value(), 1);

        // Choosing the print button is what makes preview false in the options read back.
        dialog.printButton()->setChecked(true);
        dialog.copiesBox()->setValue(3);
        dialog.collateBox()->setChecked(false);
        dialog.reverseBox()->setChecked(true);
        const PrintOptions chosen = dialog.options();
        QVERIFY(!chosen.preview);
        QCOMPARE(chosen.copies, 3);
        QVERIFY(!chosen.collate);
        QVERIFY(chosen.reverse);
    }

    // The event loop turns between cycles: the progress window shows each percentage and its Cancel
    // is heard while records remain, and then nothing is shown.
    void cancelInTheProgressWindowStopsTheRunAndDiscardsThePages()
    {
        auto job = std::make_unique<RowsJob>(detailOnlyLayout(), rowsNamed(5000));
        // Job and kit are moved into the runner below; these plain pointers serve to look at them
        // afterwards and hold only while the runner keeps the objects.
        RowsJob* rows = job.get();
        auto kit = std::make_unique<QuickKit>();
        QuickKit* quick = kit.get();
        quick->cancelAt = 5;
        ReportRunner runner(std::move(job), std::make_unique<RecordingFrame>(), std::move(kit));
        // The spy's wait() looks for a new signal, so start() must return before the run ends.
        QSignalSpy finished(&runner, &ReportRunner::finished);

        bool loopTurnedWhileRunning = false;
        runner.start();
        // Fires on the first turn of the event loop; it finds the run still going only if the
        // runner gives control back between cycles.
        QTimer::singleShot(0, [&] { loopTurnedWhileRunning = runner.running(); });
        QVERIFY(finished.wait(10000));

        QVERIFY(loopTurnedWhileRunning);
        QVERIFY(quick->cancelPressed);
        // The exact figure shows that no percentage was skipped on the way to 5.
        QCOMPARE(quick->shownWhenCancelled, QStringLiteral("  5% Completed"));
        // The run answers 2 when cancelled; a completed one answers 1, as the next test checks.
        QCOMPARE(finished.at(0).at(0).toInt(), 2);
        QCOMPARE(quick->displays, 0);
        // Fewer reads than rows prove the run stopped early, and the files must still be closed,
        // exactly once.
        QVERIFY(rows->reads < 5000);
        QCOMPARE(rows->closed, 1);
        QVERIFY(!quick->progress());
    }

    void aCompletedRunOpensThePreviewMaximised()
    {
        auto kit = std::make_unique<QuickKit>();
        kit->realPreview = true;
        ReportRunner runner(std::make_unique<RowsJob>(detailOnlyLayout(), rowsNamed(80)),
            std::make_unique<RecordingFrame>(), std::move(kit));
        QSignalSpy finished(&runner, &ReportRunner::finished);
        runner.start();
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.at(0).at(0).toInt(), 1);

        // The runner doesn't hand out the window, so it is looked for among the visible top-level
        // ones. Eighty rows at 50 to a page make its two pages.
        ReportPreview* preview = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<ReportPreview*>(w); p && p->isVisible())
                preview = p;
        QVERIFY(preview);
        QVERIFY(preview->windowState() & Qt::WindowMaximized);
        QCOMPARE(preview->pageCount(), 2);
    }

    // Called by name like any procedure, a report answers completed only when it reached its end.
    void aReportProcedureAnswersWhatItsRunAnswered()
    {
        struct Case {
            std::optional<PrintOptions> options;
            int rows;
            Response response;
        };
        // Options refused and a report without rows both answer cancelled, and neither may show a
        // preview.
        const Case cases[] = {
            { PrintOptions {}, 3, Response::Completed },
            { std::nullopt, 3, Response::Cancelled },
            { PrintOptions {}, 0, Response::Cancelled },
        };
        for (const auto& c : cases) {
            int displayed = 0;
            // The count lives outside the kit, which belongs to the run. The factory refers to
            // this turn's locals and is replaced on the next turn, then cleared by cleanup().
            ReportProcedure::useKit([&](QWidget*) {
                auto kit = std::make_unique<ScriptedKit>();
                kit->answer = c.options;
                return std::unique_ptr<ReportKit>(std::make_unique<CountingKit>(std::move(kit), displayed));
            });
            const CallAnswer answer
                = callProcedure(std::make_unique<ReportProcedure>("REPVENTAS",
                                    [&] { return std::make_unique<RowsJob>(detailOnlyLayout(), rowsNamed(c.rows)); }),
                    CallRequest {}, nullptr);
            QCOMPARE(answer.response, c.response);
            QCOMPARE(displayed, c.response == Response::Completed ? 1 : 0);
        }
    }

private:
    // Passes everything to a scripted kit and counts the previews.
    class CountingKit : public ReportKit {
    public:
        // Owns the scripted kit but only refers to the counter, which must outlive it.
        CountingKit(std::unique_ptr<ScriptedKit> inner, int& displayed)
            : inner_(std::move(inner))
            , displayed_(displayed)
        {
        }
        std::optional<PrintOptions> askPrintOptions(const PrintOptions& o) override
        {
            return inner_->askPrintOptions(o);
        }
        void openProgress() override { inner_->openProgress(); }
        void showProgress(int p, const std::string& t) override { inner_->showProgress(p, t); }
        bool cancelRequested() override { return inner_->cancelRequested(); }
        void closeProgress() override { inner_->closeProgress(); }
        // The pages stop here: the inner kit's displayed list stays empty.
        void display(PageDocument) override { ++displayed_; }
        void print(const PageDocument& pages, const PrintOptions& o) override { inner_->print(pages, o); }

    private:
        std::unique_ptr<ScriptedKit> inner_;
        int& displayed_;
    };
};

} // namespace vlm::test

// The moc output included after this line defines the meta-object of the Q_OBJECT class above; as
// the class is declared in a .cpp, the program wouldn't link without it.
VELMOR_QT_TEST_MAIN(tst_report_windows, vlm::test::ReportWindowsTest)
#include "report_windows_test.moc"
