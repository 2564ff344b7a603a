/*
 * Derives the firm's counts from a scale, given or read from the environment, and renders the
 * result as text. Only articles, contacts, headers and preparations scale; the other counts and
 * the days keep their defaults.
 */
#include "bench/firm_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace vlm::bench {

namespace {

int scaledCount(int full, double scale, int least)
{
    // At scale 0.01, 5000 articles become 50 and are raised to their least, 100.
    return std::max(least, static_cast<int>(std::lround(full * scale)));
}

} // namespace

FirmShape FirmShape::scaled(double scale)
{
    // Written as a negation so that NaN, which strtod accepts, is refused too.
    if (!(scale > 0) || scale > 10)
        throw std::invalid_argument("the scale must be above 0 and at most 10");
    FirmShape shape;
    shape.scale = scale;
    shape.articles = scaledCount(shape.articles, scale, 100);
    shape.contacts = scaledCount(shape.contacts, scale, 60);
    shape.headers = scaledCount(shape.headers, scale, 2000);
    shape.preparations = scaledCount(shape.preparations, scale, 60);
    return shape;
}

FirmShape FirmShape::fromEnvironment()
{
    const char* text = std::getenv("VELMOR_BENCH_SCALE");
    if (!text || !*text)
        return scaled(1.0);
    char* end = nullptr;
    const double scale = std::strtod(text, &end);
    // Refuses text with no number in front and text with trailing characters, such as 2x.
    if (end == text || *end != '\0')
        throw std::invalid_argument(std::string("VELMOR_BENCH_SCALE is not a number: ") + text);
    return scaled(scale);
}

// The scale itself is left out: 0.001 and 0.002 both fall to the least counts and so give the same
// text.
std::string FirmShape::fingerprint() const
{
    std::ostringstream out;
    out << "articles=" << articles << " contacts=" << contacts << " headers=" << headers
        << " productLines=" << productLines << " warehouses=" << warehouses << " sellers=" << sellers
        << " days=" << firstDay << ".." << lastDay << " flags=SI/NO,MN/ME costing=" << costingWarehouses
        << " concession=" << concessionaires << "x" << preparations << "x" << linesPerPreparation
        << " menus=" << menusPerDay << "x" << dishesPerMenu;
    return out.str();
}

} // namespace vlm::bench
