// The amount in words as the factura and the notes print it, read back from the PDF a reader of the
// printed document gets: whole, cents and currency, for amounts over the range ±999,999,999.99.

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include "dictionary/amount_in_words.h"
#include "sales/documents/reports/debit_note_print.h"
#include "sales/documents/reports/sale_print.h"
#include "sales/documents/sale_print_values.h"
#include "shell/support/report/report_output.h"
#include "shell/support/report/report_writer.h"
#include "shell/support/tests/pdf_glyphs.h"
#include "shell/support/tests/qt_test_program.h"

#include <cstdlib>
#include <random>

namespace amount_words_cases {

using namespace vlm;
using namespace vlm::test;

namespace {

struct Form {
    const char* name;
    ReportLayout (*layout)();
};

const Form forms[] = {
    { "factura", sales::facturaLayout },
    { "nota de credito por items", sales::creditNoteLayout },
    { "nota de credito por texto", sales::textNoteLayout },
    { "nota de debito", sales::noteByTextLayout },
};

bool isWords(const ReportControl& control)
{
    return control.kind == ReportControlKind::Field && control.text.starts_with("LD_MONTO");
}

// The form's controls of the amount in words, in their boxes and faces, on the form's paper.
ReportLayout wordsAlone(const ReportLayout& form)
{
    ReportLayout alone;
    alone.paper = form.paper;
    alone.font = form.font;
    for (const ReportBand* band : { &form.pageHeader, &form.detail, &form.pageFooter })
        for (const ReportControl& control : band->controls)
            if (isWords(control)) {
                alone.detail.controls.push_back(control);
                alone.detail.height = std::max(alone.detail.height, control.y + mm(10));
            }
    return alone;
}

// Amounts at the ends of the range and where the words once lost their currency or cents, then a sweep
// over every size of amount (VELMOR_AMOUNT_WORDS_SWEEP of them, 60 unless told).
std::vector<double> amounts()
{
    std::vector<double> all = { 0, 0.01, -0.01, 177, 2'454'777.77, 34'454'777.77, 454'454'454.77, -454'454'454.77,
        777'777'777.77, 999'999'999.99, -999'999'999.99 };
    const char* told = std::getenv("VELMOR_AMOUNT_WORDS_SWEEP");
    const int sweep = told ? std::atoi(told) : 60;
    std::mt19937_64 draw(116);
    std::uniform_int_distribution<int> digits(1, 11);
    for (int i = 0; i < sweep; ++i) {
        long long cents = 0;
        for (int d = digits(draw); d > 0; --d)
            cents = cents * 10 + static_cast<long long>(draw() % 10);
        all.push_back((i % 2 ? -1 : 1) * static_cast<double>(cents) / 100);
    }
    return all;
}

// What a reader takes from the printed page: its characters in the order drawn, a new line as a blank.
QString readBack(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text;
    double line = 0;
    for (const auto& page : PdfGlyphReader(file.readAll()).pages())
        for (const PdfGlyph& glyph : page) {
            if (!text.isEmpty() && glyph.y != line)
                text += QLatin1Char(' ');
            line = glyph.y;
            text += QString::fromUcs4(&glyph.character, 1);
        }
    return text.simplified();
}

} // namespace

class AmountWordsPrintTest : public QObject {
    Q_OBJECT
private slots:
    void everyFormPrintsTheWholeWordsOfEveryAmount()
    {
        QTemporaryDir dir;
        const std::vector<double> sweep = amounts();
        for (const Form& form : forms) {
            const ReportLayout layout = wordsAlone(form.layout());
            QVERIFY2(!layout.detail.controls.empty(), form.name);
            for (const double amount : sweep) {
                const sales::AmountLines lines = sales::amountLines(amount, sales::DebitNoteWordsPerLine);
                ReportBindings bindings;
                bindings.bind("LD_MONTO", [&] { return ReportValue(sales::amountLine(amount)); });
                bindings.bind("LD_MONTO_1", [&] { return ReportValue(lines.first); });
                bindings.bind("LD_MONTO_2", [&] { return ReportValue(lines.second); });
                ReportWriter writer(layout, bindings, form.name);
                writer.printDetail();
                const QString pdf = dir.filePath(QStringLiteral("words.pdf"));
                QVERIFY(writePdf(writer.finish(), pdf));
                const QString expected = QString::fromStdString(NUMALET(amount));
                const QString printed = readBack(pdf);
                QVERIFY2(printed == expected,
                    qPrintable(QStringLiteral("%1, %2: printed «%3», the words are «%4»")
                                   .arg(QString::fromLatin1(form.name))
                                   .arg(amount, 0, 'f', 2)
                                   .arg(printed, expected)));
                QVERIFY(printed.endsWith(QStringLiteral("/100 NUEVOS SOLES")));
            }
        }
    }
};

} // namespace amount_words_cases

VELMOR_QT_TEST_MAIN(tst_amount_words_print, amount_words_cases::AmountWordsPrintTest)
#include "amount_words_print_test.moc"
