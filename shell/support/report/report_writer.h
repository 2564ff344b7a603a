#pragma once

#include "dictionary/picture.h"
#include "shell/support/report/page_document.h"
#include "shell/support/report/report_bindings.h"
#include "shell/support/report/report_layout.h"

#include <optional>
#include <string>
#include <vector>

namespace vlm {

// Lays a report out into pages: each printDetail() prints a detail band (the layout's `detail`, or one of
// its alternatives) for the values the bindings hold now, with the group breaks, totals, page headers and footers
// around it; finish() closes the report. Pages break when the next band would run into the page footer.
class ReportWriter {
public:
    // A control naming nothing bound, or a picture that cannot be read, is a fault of the layout and
    // throws std::invalid_argument here, before any page exists.
    ReportWriter(const ReportLayout& layout, const ReportBindings& bindings, std::string title);
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    // A band number the layout does not have is a fault of the report and throws std::out_of_range.
    void printDetail(std::size_t band = 0);
    // The document; without any detail printed it has no pages.
    PageDocument finish();

    int pageCount() const { return document_.pageCount(); }

private:
    struct Control {
        const ReportControl* source = nullptr;
        const ReportBindings::Getter* getter = nullptr;
        // A text field printed as it is or cut to a text picture's width: read in place.
        const ReportBindings::TextView* text = nullptr;
        std::optional<Picture> picture;
        int font = 0;
        double total = 0;
        // Group footers print after the break was seen, when the buffers already hold the next record:
        // their fields keep the text of the last detail of the group, and a group's heading the text it
        // first printed.
        std::optional<std::string> heldText;
    };
    struct Band {
        Mils height = 0;
        std::vector<Control> controls;
        bool holdsTotals = false;
    };
    struct Group {
        const ReportBindings::Getter* breakOn = nullptr;
        Band header;
        Band footer;
        std::optional<ReportValue> current;
    };

    Band resolve(const ReportBand& band, const ReportBindings& bindings);
    Control resolve(const ReportControl& control, const ReportBindings& bindings);
    int fontIndex(const ReportFont& font);

    // The outermost group whose break value changed with this record, or groups_.size() when none did.
    std::size_t firstBrokenGroup() const;
    void closeGroups(std::size_t from);
    void printFooter(std::size_t group);
    void openGroups(std::size_t from);
    void accumulate();
    void holdFooterTexts();

    // Whether a band of this height prints on the open page.
    bool fits(Mils height) const;
    void ensureRoom(Mils height);
    void openPage();
    void closePage();
    void place(Band& band, Mils top);
    void print(Band& band);
    PlacedItem itemFor(Control& control, Mils top);
    void placeFraction(const Control& control, PlacedItem& item) const;
    void narrowToFit(PlacedItem& item);
    std::string textOf(const Control& control) const;

    const ReportLayout& layout_;
    Band pageHeader_;
    std::vector<Group> groups_;
    std::vector<Band> details_; // the layout's detail band, then its alternatives
    Band pageFooter_;
    Band reportFooter_;
    std::vector<Control*> totals_;

    PageDocument document_;
    Mils y_ = 0;
    Mils bodyTop_ = 0;
    bool pageOpen_ = false;
    bool anyDetail_ = false;
    std::size_t itemsPerPage_ = 0; // the most a page took so far: room made for as many on the next
};

} // namespace vlm
