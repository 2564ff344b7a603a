#pragma once

#include "bench/firm_random.h"
#include "bench/firm_shape.h"
#include "bench/weighted_choice.h"
#include "dictionary/records/articulo.h"
#include "dictionary/records/contacto.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vlm::bench {

struct ArticleInfo {
    Long code = 0;
    std::string line; // product line, LINCOD
    std::string name;
    Long unit = 0;
    double price = 0; // in soles at the start of the ten years
    bool exonerated = false;
};

struct ContactInfo {
    Long code = 0;
    bool provider = false;
    std::string name;
    std::string ruc;
    std::string address;
    Long zone = 0;
};

// What the firm sells and to whom: its articles, grouped in product lines, and its customers and
// providers. A few articles and customers account for most of the movements, as in any shop.
class FirmCatalog {
public:
    FirmCatalog(const FirmShape& shape, std::uint64_t seed);

    const std::vector<ArticleInfo>& articles() const { return articles_; }
    const std::vector<ContactInfo>& contacts() const { return contacts_; }

    const ArticleInfo& soldArticle(FirmRandom& random) const;
    const ContactInfo& customer(FirmRandom& random) const;
    const ContactInfo& provider(FirmRandom& random) const;

    Articulo articleRecord(std::size_t index, StdDate modified) const;
    Contacto contactRecord(std::size_t index, StdDate created) const;

private:
    void makeArticles(const FirmShape& shape, FirmRandom& random);
    void makeContacts(const FirmShape& shape, FirmRandom& random);

    std::vector<ArticleInfo> articles_;
    std::vector<ContactInfo> contacts_;
    std::vector<std::size_t> articleByRank_; // popularity rank -> article
    std::vector<std::size_t> customers_;
    std::vector<std::size_t> providers_;
    WeightedChoice articleRank_;
    WeightedChoice customerRank_;
    WeightedChoice providerRank_;
};

} // namespace vlm::bench
