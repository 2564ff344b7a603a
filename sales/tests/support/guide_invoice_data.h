#pragma once

#include "sales/documents/guide_invoicing.h"
#include "sales/tests/support/boleta_test_data.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace vlm::test {

// Remission guides and facturas of guides, written straight into a store of their own as the windows
// leave them, for the tests of invoicing guides.
namespace guides {
inline constexpr Long Serie = 1; // of guides and facturas alike
inline constexpr Long Client = 17;
inline constexpr Long OtherClient = 18;
inline constexpr StdDate Today = toStdDate(2024, 6, 10);
} // namespace guides

// One line of a guide or sale: `quantity` of `article` in `unit`, at `price` (a guide's cost).
struct GoodsLine {
    Long article;
    Real quantity;
    Long unit = 1;
    Real price = 0;
    const char* exonerado = "NO";
};

class GuideInvoiceStore {
public:
    GuideInvoiceStore();
    explicit GuideInvoiceStore(std::filesystem::path adopt);
    ~GuideInvoiceStore();

    const std::filesystem::path& folder() const { return store_->folder(); }

    // A client with its last-price mark, condition and salesman.
    void addClient(Long client, const char* ultpre, Long codvta = 1, Long vencod = 0);
    void addListPrice(Long article, Long unit, Real price);
    void addToGroup(Long group, Long client);
    // An open remission guide numbered `numero` of the client; its movement number.
    Long addGuide(Long client, StdDate day, Long numero, std::initializer_list<GoodsLine> lines);
    // A sale (a factura or boleta by default) of the client; `edit` may change its header first.
    Long addSale(Long client, StdDate day, const char* doccod, std::initializer_list<GoodsLine> lines,
        const std::function<void(CabMov&)>& edit = {});
    // A factura header as its form leaves it before the guide link: naming guide `guideNumero`.
    Long addFacturaHeader(Long client, Long numero, Long guideNumero);

    CabMov headerOf(Long nromov);
    std::vector<DetMov> linesOf(Long nromov);
    std::vector<FactGuia> links();
    Long nextNumber();

    sales::GuideInvoiceFiles files;

private:
    std::unique_ptr<StockTestStore> store_;
    Long last_ = 0;
};

// What every linked guide and link row must agree on: a guide invoiced names an existing factura that
// lists it (through a link row or, for a factura entered by hand, its own reference), every link row
// belongs to a factura, and each factura's totals are those its lines give. Empty when all holds.
std::vector<std::string> guideLinkViolations(sales::GuideInvoiceFiles& files);

} // namespace vlm::test
