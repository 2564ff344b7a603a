#pragma once

#include "sale_fixture.h"
#include "sales/documents/credit_note_account.h"
#include "sales/tests/support/credit_note_data.h"
#include "sales/tests/support/sale_print_data.h"
#include "shell/app/tools/document_tools.h"

namespace vlm::test {

// Credit notes of the client against the receivable of its invoice, printed and annulled as their
// windows do it: exempt lines, so that a note's total is the sum of its prices.
class CreditNoteTest : public SaleFixture {
public:
    static constexpr Long Client = 5;
    static constexpr Long OtherClient = 6;
    static constexpr Long Invoice = 123; // FA 1-123 of the client, owing 200.00 under the account 900
    static constexpr Long Account = 900;
    static constexpr Long FirstNoteNumber = 45;

protected:
    void SetUp() override
    {
        SaleFixture::SetUp();
        addNumbering("NC", 1, FirstNoteNumber);
        addReceivable(Account, Client, Invoice, 200);
        ASSERT_TRUE(ledger.open());
    }
    void TearDown() override
    {
        ledger.close();
        SaleFixture::TearDown();
    }

public:
    Long newNote(std::initializer_list<Real> prices, Long refnum = Invoice, Long client = Client, int day = 5)
    {
        const Long nromov = newBoleta();
        const CabMov note = creditNote(nromov, Day1 + day - 1, client, refnum);
        editHeader(nromov, [&note](CabMov& stored) { stored = note; });
        std::size_t i = 0;
        for (Real price : prices)
            EXPECT_TRUE(add(nromov, 1, 1, price, sale::Articles[i++ % sale::Articles.size()], "SI").done());
        return nromov;
    }
    struct Printed {
        warehouse::PrintStart start;
        sales::CreditEffect effect;
    };
    Printed print(Long nromov)
    {
        Printed printed;
        printed.start = sales::FirstPrint(
            files.stock, nromov, sales::CreditNoteItemsPrint, sales::creditNoteEffects(ledger, printed.effect));
        return printed;
    }
    // A note typed by text: no lines, a taxed base of 100 and an exempt one of 20.
    Long typedNote()
    {
        const Long note = newNote({});
        editHeader(note, [](CabMov& h) {
            h.BI = h.BIOG = 100;
            h.BIOE = 20;
            h.SUBTOT = 120;
            h.IGV = 18;
            h.TOTAL = 138;
        });
        return note;
    }
    sales::CreditEffect annul(Long nromov) { return sales::annulCreditNote(files.stock, ledger, nromov, Day1 + 20); }
    void reopen(Long nromov)
    {
        const Long numbers[] = { nromov };
        ASSERT_EQ(tools::reopenDocuments(files.stock.cab, numbers).written, 1);
    }
    void expectAccount(Real pagos, Real saldo, std::size_t lines)
    {
        const CCtaCte account = receivableOf(Account);
        EXPECT_DOUBLE_EQ(account.PAGOS, pagos);
        EXPECT_DOUBLE_EQ(account.SALDO, saldo);
        EXPECT_EQ(paymentLinesOf(Account).size(), lines);
        EXPECT_EQ(receivableProblems(), std::vector<std::string> {});
    }

    ledger::LedgerFiles ledger;
};

} // namespace vlm::test
