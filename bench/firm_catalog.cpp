/*
 * Makes up the articles and contacts of a generated firm, hands out random ones for its movements,
 * and turns either kind into a store record. The constructor fills both lists from one random
 * sequence started from the seed, articles first, so adding, removing or moving a draw changes
 * whatever is drawn after it; GeneratorVersion in firm_cache.cpp must then be raised. The picks
 * draw a rank from a weighted choice and follow it through an index list to the entry, using the
 * caller's random source and leaving the catalogue unchanged.
 */
#include "bench/firm_catalog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace vlm::bench {

namespace {

struct ProductLine {
    const char* code;
    const char* noun;
    bool exonerated; // food goes without IGV
};

// Order matters: a shape with fewer product lines uses only the first ones.
constexpr std::array<ProductLine, 30> ProductLines { {
    { "ACE", "ACEITE", true },
    { "ADH", "PEGAMENTO", false },
    { "ALI", "ARROZ", true },
    { "BAT", "BATERIA", false },
    { "CAB", "CABLE", false },
    { "CAL", "ZAPATILLA", false },
    { "CER", "CERAMICO", false },
    { "CLA", "CLAVO", false },
    { "COS", "CREMA", false },
    { "CUA", "CUADERNO", false },
    { "DET", "DETERGENTE", false },
    { "ELE", "TOMACORRIENTE", false },
    { "EMB", "CAJA", false },
    { "ESC", "LAPICERO", false },
    { "FER", "BISAGRA", false },
    { "FIL", "FILTRO", false },
    { "GAS", "GASEOSA", false },
    { "HER", "ALICATE", false },
    { "ILU", "FOCO", false },
    { "JUG", "PELOTA", false },
    { "LIM", "ESCOBA", false },
    { "LUB", "LUBRICANTE", false },
    { "MAD", "TABLERO", false },
    { "MED", "ALCOHOL", false },
    { "PIN", "PINTURA", false },
    { "PLA", "BALDE", false },
    { "REP", "REPUESTO", false },
    { "ROP", "POLO", false },
    { "TUB", "TUBO", false },
    { "VID", "ESPEJO", true },
} };

// makeArticles draws the index as a literal 0 to 11, so a change of size must be made there too;
// Streets has the same tie to 0 to 9 in makeContacts.
constexpr std::array<const char*, 12> Qualifiers { "ECONOMICO", "PREMIUM", "INDUSTRIAL", "CHICO", "MEDIANO", "GRANDE",
    "BLANCO", "NEGRO", "REFORZADO", "ESTANDAR", "IMPORTADO", "NACIONAL" };

constexpr std::array<const char*, 40> FirstWords { "ANDINA", "PACIFICO", "INCA", "LIMA", "CALLAO", "NORTE", "SUR",
    "SIERRA", "SELVA", "COSTA", "SAN MARTIN", "SANTA ROSA", "MIRAFLORES", "SURCO", "CHORRILLOS", "AREQUIPA", "CUSCO",
    "PIURA", "TRUJILLO", "CHICLAYO", "HUANCAYO", "IQUITOS", "TACNA", "PUNO", "ICA", "CAJAMARCA", "AYACUCHO", "HUARAZ",
    "TUMBES", "MOQUEGUA", "RIMAC", "LA VICTORIA", "BRENA", "ATE", "COMAS", "LOS OLIVOS", "INDEPENDENCIA", "SAN BORJA",
    "LINCE", "BARRANCO" };

constexpr std::array<const char*, 20> SecondWords { "COMERCIAL", "DISTRIBUIDORA", "INVERSIONES", "NEGOCIACIONES",
    "IMPORTACIONES", "SERVICIOS", "FERRETERIA", "BODEGA", "MINIMARKET", "CORPORACION", "GRUPO", "MULTISERVICIOS",
    "REPRESENTACIONES", "INDUSTRIAS", "TRADING", "ALMACENES", "PROVEEDORA", "CONSTRUCTORA", "AGROINDUSTRIAS",
    "TEXTIL" };

constexpr std::array<const char*, 5> Suffixes { "S.A.C.", "S.A.", "E.I.R.L.", "S.R.L.", "S.A.A." };

constexpr std::array<const char*, 10> Streets { "AV. ARGENTINA", "JR. CAMANA", "AV. COLONIAL", "AV. GRAU",
    "JR. HUALLAGA", "AV. TACNA", "AV. ABANCAY", "JR. ANCASH", "AV. AVIACION", "AV. JAVIER PRADO" };

// Kept as text because leading zeros may come up and the length must be exactly count.
std::string digits(FirmRandom& random, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += static_cast<char>('0' + random.between(0, 9));
    return out;
}

} // namespace

// The one-weight choices only hold the place until makeArticles and makeContacts know how long
// their lists are.
FirmCatalog::FirmCatalog(const FirmShape& shape, std::uint64_t seed)
    : articleRank_({ 1.0 })
    , customerRank_({ 1.0 })
    , providerRank_({ 1.0 })
{
    FirmRandom random(seed);
    makeArticles(shape, random);
    makeContacts(shape, random);
}

// Prices are drawn evenly on a logarithmic scale from 1.50 to 900.00 and rounded to cents: a draw
// of 0.5 gives the square root of 1.5 * 900, or 36.74.
void FirmCatalog::makeArticles(const FirmShape& shape, FirmRandom& random)
{
    const int lines = std::min<int>(shape.productLines, static_cast<int>(ProductLines.size()));
    // Some lines carry many more articles than others.
    const WeightedChoice lineOf = WeightedChoice::zipf(static_cast<std::size_t>(lines), 0.7);
    for (int i = 0; i < shape.articles; ++i) {
        const ProductLine& line = ProductLines[lineOf.pick(random)];
        ArticleInfo a;
        // Codes run from 1, so an article's code is its index plus one.
        a.code = i + 1;
        a.line = line.code;
        // Names may repeat; only the code tells two articles apart.
        a.name = std::string(line.noun) + " " + Qualifiers[static_cast<std::size_t>(random.between(0, 11))] + " "
            + std::to_string(random.between(1, 999));
        a.unit = static_cast<Long>(random.between(1, 8));
        // Prices spread over three orders of magnitude, most of them small.
        a.price = std::round(std::exp(std::log(1.5) + random.unit() * (std::log(900.0) - std::log(1.5))) * 100) / 100;
        a.exonerated = line.exonerated;
        articles_.push_back(std::move(a));
    }
    // A shuffled list of indexes stands between rank and article, so how well an article sells
    // does not follow from its code.
    articleByRank_.resize(articles_.size());
    std::iota(articleByRank_.begin(), articleByRank_.end(), std::size_t { 0 });
    for (std::size_t i = articleByRank_.size(); i > 1; --i)
        std::swap(articleByRank_[i - 1],
            articleByRank_[static_cast<std::size_t>(random.between(0, static_cast<std::int64_t>(i) - 1))]);
    articleRank_ = WeightedChoice::zipf(articles_.size(), 0.85);
}

void FirmCatalog::makeContacts(const FirmShape& shape, FirmRandom& random)
{
    // Every name once: the contacts' name key is unique.
    const std::size_t combinations = FirstWords.size() * SecondWords.size() * Suffixes.size();
    // Each number stands for one of the 40 * 20 * 5 = 4000 names, and shuffling them keeps
    // neighbouring codes from getting neighbouring names.
    std::vector<std::size_t> order(combinations);
    std::iota(order.begin(), order.end(), std::size_t { 0 });
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<std::size_t>(random.between(0, static_cast<std::int64_t>(i) - 1))]);

    for (int i = 0; i < shape.contacts; ++i) {
        const std::size_t combo = order[static_cast<std::size_t>(i) % combinations];
        // Past 4000 contacts the names start over with a number added, which keeps them unique:
        // the second round adds 2.
        const std::size_t round = static_cast<std::size_t>(i) / combinations;
        ContactInfo c;
        c.code = i + 1;
        c.provider = random.chance(0.2);
        // The number is split into three indexes: 1234 gives second word 1234 / 5 % 20 = 6, first
        // word 1234 / 100 = 12 and suffix 1234 % 5 = 4, so "FERRETERIA MIRAFLORES S.A.A.".
        c.name = std::string(SecondWords[combo / Suffixes.size() % SecondWords.size()]) + " "
            + FirstWords[combo / (Suffixes.size() * SecondWords.size())]
            + (round ? " " + std::to_string(round + 1) : "") + " " + Suffixes[combo % Suffixes.size()];
        c.ruc = "20" + digits(random, 9);
        c.address = std::string(Streets[static_cast<std::size_t>(random.between(0, 9))]) + " "
            + std::to_string(random.between(100, 2999));
        c.zone = static_cast<Long>(random.between(1, 20));
        (c.provider ? providers_ : customers_).push_back(contacts_.size());
        // Must follow the line above, which stores the size before this push as the contact's
        // index.
        contacts_.push_back(std::move(c));
    }
    // With few contacts one kind may not come up at all; the first contact then stands in so a
    // pick has something to return, though its own record keeps its real kind.
    if (providers_.empty())
        providers_.push_back(0);
    if (customers_.empty())
        customers_.push_back(0);
    customerRank_ = WeightedChoice::zipf(customers_.size(), 0.9);
    providerRank_ = WeightedChoice::zipf(providers_.size(), 0.6);
}

// The shape must give at least one article, since the rank is looked up without a check.
const ArticleInfo& FirmCatalog::soldArticle(FirmRandom& random) const
{
    return articles_[articleByRank_[articleRank_.pick(random)]];
}

const ContactInfo& FirmCatalog::customer(FirmRandom& random) const
{
    return contacts_[customers_[customerRank_.pick(random)]];
}

const ContactInfo& FirmCatalog::provider(FirmRandom& random) const
{
    return contacts_[providers_[providerRank_.pick(random)]];
}

Articulo FirmCatalog::articleRecord(std::size_t index, StdDate modified) const
{
    const ArticleInfo& a = articles_[index];
    Articulo r;
    r.LINCOD = a.line;
    r.ARTCOD = a.code;
    r.ARTNOM = a.name;
    // Room for the prefix, any int and the terminator; code 42 gives "P-000042".
    char part[16];
    std::snprintf(part, sizeof part, "P-%06d", static_cast<int>(a.code));
    r.ARTPRO = part;
    r.UNDCOD = a.unit;
    r.ARTSTKMIN = 5;
    r.ARTSTKREP = 20;
    r.ARTSTKMAX = 200;
    r.EXONERADO = a.exonerated ? "S" : "N";
    r.FECHA_MODIFICACION = modified;
    r.SEMOVIO = "S";
    // Locations go round from A-1 to A-40: code 39 gives A-40 and code 40 gives A-1.
    r.UBICACION = "A-" + std::to_string(a.code % 40 + 1);
    return r;
}

Contacto FirmCatalog::contactRecord(std::size_t index, StdDate created) const
{
    const ContactInfo& c = contacts_[index];
    Contacto r;
    r.CONCOD = c.code;
    r.CONTIPO = c.provider ? "PROVEEDOR" : "CLIENTE";
    r.CONRAZ = c.name;
    // The name's first word, such as "FERRETERIA", so many contacts share it. No entry of
    // SecondWords may contain a space, or it would be cut.
    r.RAZCOM = c.name.substr(0, c.name.find(' '));
    r.CONRUC = c.ruc;
    r.CONDIR = c.address;
    r.ZONCOD = c.zone;
    // The last seven of the eleven characters of the RUC: "20123456789" gives "01-3456789".
    r.CONTEL = "01-" + c.ruc.substr(4, 7);
    r.FECHA_CREACION = created;
    r.FECHA_MODIFICACION = created;
    r.ESTADO = "ACTIVO";
    r.AGERET = "N";
    r.LUGLLE = c.address;
    r.FACTORING = "N";
    r.ULTPRE = "N";
    return r;
}

} // namespace vlm::bench
