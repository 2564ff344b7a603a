/*
 * Turns a key file into sorted entries and back. Each operation reads the header page afresh and
 * takes the key length, page capacity and root from it; lookups and full listings then walk down
 * from the root through a guarded page loader. Writing goes the other way: entries are padded,
 * sorted and laid out as a complete tree behind the header page, then put on disk by replacing the
 * file or by overwriting it in place. Both ways rest on the same page form: an entry count, a
 * table of two-byte offsets, then the entries.
 */
#include "dictionary/dbase/ntx_index.h"

#include "dictionary/dbase/little_endian.h"
#include "dictionary/dbase/user_wording.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <unordered_set>

namespace vlm {

namespace {

// Places in the header page.
constexpr std::size_t SignatureAt = 0;
constexpr std::size_t ChangeCounterAt = 2;
constexpr std::size_t RootAt = 4;
constexpr std::size_t FreeListAt = 8;
constexpr std::size_t ItemSizeAt = 12;
constexpr std::size_t KeySizeAt = 14;
constexpr std::size_t DecimalsAt = 16;
constexpr std::size_t MaxItemsAt = 18;
constexpr std::size_t HalfPageAt = 20;
constexpr std::size_t ExpressionAt = 22;
constexpr std::size_t ExpressionLength = 256;
constexpr std::size_t UniqueAt = 278;
constexpr std::size_t DescendingAt = 279;

constexpr std::uint16_t NtxSignature = 0x0006;
constexpr std::uint16_t EarlyNtxSignature = 0x0003;
// Bits the other program adds to the signature of a key file over part of the table: a FOR condition
// (0x0001) or a scope, which makes it temporary (0x0008). Written anew from every record, such a file
// would lose what it leaves out.
constexpr std::uint16_t PartialKeysBits = 0x0009;
// An entry holds a child page and a record number before its key.
constexpr int EntryOverhead = 8;
constexpr int MaxKeySize = 250;
// No B-tree of 2^32 records with at least 3 branches per page is deeper than this.
constexpr int MaxDepth = 32;

struct Item {
    // 0 for no child: offset 0 is the header page, which is no node of the tree.
    std::uint32_t child = 0;
    std::uint32_t recno = 0;
    std::string key;
};

struct Page {
    std::vector<Item> items; // count entries, then the rightmost child with no key
};

std::string hex(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// The offset table begins after the two-byte count and has maxItems + 1 slots, the extra one for
// the rightmost child. With 50 entries per page the first entry starts at 2 + 2 * 51 = 104.
std::size_t slotsStart(int maxItems)
{
    return 2 + 2 * static_cast<std::size_t>(maxItems + 1);
}

bool pageFits(int maxItems, int keySize)
{
    return slotsStart(maxItems) + static_cast<std::size_t>(maxItems + 1) * (keySize + EntryOverhead)
        <= NtxIndex::PageSize;
}

// The most entries a page takes for a key of this size. Kept even so that a full page splits into two
// halves of equal size, which the other program expects of the half-page figure.
int maxItemsFor(int keySize)
{
    // Each place costs its entry and a two-byte slot, and one place goes to the rightmost child. A
    // key of 10 bytes gives 1022 / 20 = 51, less one is 50; then 104 + 51 * 18 = 1022 bytes are
    // used. The longest key, 250 bytes, still gives 1022 / 260 - 1 = 2.
    int items = static_cast<int>((NtxIndex::PageSize - 2) / static_cast<std::size_t>(keySize + EntryOverhead + 2)) - 1;
    return items - items % 2;
}

DbfResult<NtxHeaderInfo> decodeHeader(std::string_view page, std::uint64_t fileSize)
{
    const auto damaged = [](const std::string& why) { return DbfError { DbfCode::KeysDamaged, why }; };
    // The smallest key file is a header page and a root page, even with no entries.
    if (page.size() < NtxIndex::PageSize || fileSize < 2 * NtxIndex::PageSize)
        return damaged("too short for a key file");
    const std::uint16_t signature = le::get16(page, SignatureAt);
    // Tested before the general signature check so that such a file is told as a layout not kept
    // here instead of as damage: 0x0007, 0x000E and 0x000F all end here. 0x0003 does not, as it
    // leaves 0x0002 once the bits are cleared.
    if (signature != NtxSignature && (signature & ~PartialKeysBits) == NtxSignature)
        return DbfError { DbfCode::LayoutMismatch,
            "key files over part of the table (signature " + hex(signature) + ") are not kept here" };
    if (signature != NtxSignature && signature != EarlyNtxSignature)
        return damaged("not a key file of the kind kept here (signature " + hex(signature) + ")");
    NtxHeaderInfo info;
    const int itemSize = le::get16(page, ItemSizeAt);
    info.layout.keySize = le::get16(page, KeySizeAt);
    info.layout.decimals = le::get16(page, DecimalsAt);
    info.maxItems = le::get16(page, MaxItemsAt);
    info.root = le::get32(page, RootAt);
    // The entry size must agree with the key length, because loadPage works out where each key
    // ends from the key length alone.
    if (info.layout.keySize < 1 || info.layout.keySize > MaxKeySize || itemSize != info.layout.keySize + EntryOverhead)
        return damaged("the key length " + std::to_string(info.layout.keySize) + " is not usable");
    if (info.maxItems < 2 || !pageFits(info.maxItems, info.layout.keySize))
        return damaged("the entries per page (" + std::to_string(info.maxItems) + ") do not fit a page");
    if (info.root < NtxIndex::PageSize || info.root % NtxIndex::PageSize != 0 || info.root >= fileSize)
        return damaged("the root page lies outside the file");
    const std::string_view expression = page.substr(ExpressionAt, ExpressionLength);
    const std::size_t end = expression.find('\0');
    // Without a zero byte within the field the expression has no end, so the longest one accepted
    // is 255 characters.
    if (end == 0 || end == std::string_view::npos)
        return damaged("the key expression is missing");
    info.layout.expression = std::string(expression.substr(0, end));
    info.layout.unique = page[UniqueAt] != 0;
    if (page[DescendingAt] != 0)
        return DbfError { DbfCode::LayoutMismatch, "descending key files are not kept here" };
    return info;
}

// Gives a page with one item more than its count, so `items` holds at least the rightmost child's
// place even on an empty page. The walks below rely on this when they use items.back() and size()
// - 1.
DbfResult<Page> loadPage(
    const PosixFile& file, std::uint64_t fileSize, std::uint32_t offset, const NtxLayout& layout, int maxItems)
{
    if (offset < NtxIndex::PageSize || offset % NtxIndex::PageSize != 0 || offset + NtxIndex::PageSize > fileSize)
        return DbfError { DbfCode::KeysDamaged, "a page reference lies outside the file" };
    auto bytes = file.readAt(offset, NtxIndex::PageSize);
    if (!bytes)
        return DbfError { DbfCode::KeysDamaged, bytes.message() };
    const std::string& raw = *bytes;
    Page page;
    const int count = le::get16(raw, 0);
    if (count > maxItems)
        return DbfError { DbfCode::KeysDamaged, "a page claims more entries than it holds" };
    const std::size_t itemSize = static_cast<std::size_t>(layout.keySize + EntryOverhead);
    // Measured from the entries in use, not from maxItems: an entry may not overlap the count or
    // the slots read here.
    const std::size_t firstSlot = 2 + 2 * static_cast<std::size_t>(count + 1);
    for (int i = 0; i <= count; ++i) {
        // Key order is the order of the slots; the entries themselves may lie anywhere on the
        // page.
        const std::size_t at = le::get16(raw, 2 + 2 * static_cast<std::size_t>(i));
        if (at < firstSlot || at + itemSize > NtxIndex::PageSize)
            return DbfError { DbfCode::KeysDamaged, "an entry lies outside its page" };
        Item item { le::get32(raw, at), le::get32(raw, at + 4), {} };
        if (i < count)
            item.key = raw.substr(at + EntryOverhead, static_cast<std::size_t>(layout.keySize));
        page.items.push_back(std::move(item));
    }
    return page;
}

// Reads a tree page by page, refusing to visit a page twice or to go deeper than a real tree can be, so a
// damaged file ends in an error rather than a loop.
class TreeWalk {
public:
    // Keeps references to the file and the layout, so both must outlive the walk. A walk serves
    // one operation: a second pass with the same object would find its pages already visited.
    TreeWalk(const PosixFile& file, std::uint64_t fileSize, const NtxLayout& layout, int maxItems)
        : file_(file)
        , fileSize_(fileSize)
        , layout_(layout)
        , maxItems_(maxItems)
    {
    }

    // The root has depth 0. The check comes before the page is read, so two parents sharing a
    // child are refused as well as a true loop.
    DbfResult<Page> enter(std::uint32_t offset, int depth)
    {
        if (depth > MaxDepth || !visited_.insert(offset).second)
            return DbfError { DbfCode::KeysDamaged, "the tree loops back on itself" };
        return loadPage(file_, fileSize_, offset, layout_, maxItems_);
    }

private:
    const PosixFile& file_;
    std::uint64_t fileSize_;
    const NtxLayout& layout_;
    int maxItems_;
    std::unordered_set<std::uint32_t> visited_;
};

// Goes through the tree in order: the child left of an entry, then the entry, and the rightmost
// child last. `out` is shared by all levels, so its last element is the key just before the
// current one even when that key came from another page.
DbfStatus collectAll(TreeWalk& walk, std::uint32_t offset, int depth, std::vector<NtxEntry>& out)
{
    auto page = walk.enter(offset, depth);
    if (!page)
        return page.status();
    for (const Item& item : page->items) {
        if (item.child != 0)
            if (auto status = collectAll(walk, item.child, depth + 1, out); !status)
                return status;
        // The last item is told by its address, since it has a child but no key or record to give
        // out.
        if (&item != &page->items.back()) {
            // Equal keys pass, as several records may share one; only a smaller key is an error.
            if (!out.empty() && item.key < out.back().key)
                return { DbfCode::KeysDamaged, "the keys are out of order" };
            out.push_back(NtxEntry { item.key, item.recno });
        }
    }
    return {};
}

DbfStatus collectEqual(
    TreeWalk& walk, std::uint32_t offset, int depth, std::string_view key, std::vector<std::uint32_t>& out)
{
    auto page = walk.enter(offset, depth);
    if (!page)
        return page.status();
    const std::size_t count = page->items.size() - 1;
    for (std::size_t i = 0; i <= count; ++i) {
        const Item& item = page->items[i];
        // The rightmost place counts as larger than any key, so its child is searched when no
        // entry before it ended the loop.
        const int order = i < count ? item.key.compare(key) : 1;
        // The subtree left of an entry holds keys up to that entry's, so it can hold `key` only when the
        // entry's key is not smaller.
        if (order >= 0 && item.child != 0)
            if (auto status = collectEqual(walk, item.child, depth + 1, key, out); !status)
                return status;
        // An equal entry does not stop the search: more records with that key may follow on this
        // page or below the next entries. With keys A, B, B, D and a search for B, the children
        // left of both Bs and of D are entered, then D ends it.
        if (order > 0)
            break;
        if (order == 0)
            out.push_back(item.recno);
    }
    return {};
}

// Lays entries out as a balanced tree: every leaf at the same depth, every page but the root at least half
// full, as the other program's own insertions keep it.
class TreeBuilder {
public:
    TreeBuilder(int keySize, int maxItems)
        : keySize_(keySize)
        , maxItems_(maxItems)
    {
    }

    // Builds the tree and gives the root's offset; the pages follow the header in `pages()`.
    std::uint32_t build(std::span<const NtxEntry> entries)
    {
        // Takes the lowest tree that can hold the entries. With 2 entries per page the heights 1,
        // 2 and 3 hold 2, 8 and 26, so 10 entries need height 3. No entries give height 1, a root
        // page with a count of 0.
        int height = 1;
        while (capacity(height) < entries.size())
            ++height;
        return buildPage(entries, height);
    }
    const std::string& pages() const { return pages_; }

private:
    // A full tree holds (maxItems + 1)^height - 1 entries. The product stops growing once past
    // 2^40, which keeps it within 64 bits.
    std::uint64_t capacity(int height) const
    {
        std::uint64_t total = 1;
        for (int i = 0; i < height && total <= (std::uint64_t(1) << 40); ++i)
            total *= static_cast<std::uint64_t>(maxItems_ + 1);
        return total - 1;
    }

    std::uint32_t buildPage(std::span<const NtxEntry> entries, int height)
    {
        // The page is reserved before its children are built, so the root is the first page after
        // the header. It is remembered by index because `pages_` grows, and may move, while the
        // children are added.
        const std::size_t index = pages_.size() / NtxIndex::PageSize;
        pages_.resize(pages_.size() + NtxIndex::PageSize, '\0');
        std::vector<std::uint32_t> children;
        std::vector<const NtxEntry*> items;
        if (height == 1) {
            for (const NtxEntry& entry : entries)
                items.push_back(&entry);
        } else {
            // Each child with the separator after it takes a share of the n + 1 places; the fewest
            // children that can hold them leaves every child at least half full.
            const std::size_t places = entries.size() + 1;
            // For 10 entries, 2 per page and height 3: 11 places and 9 per child give 2 children
            // with shares of 6 and 5. They take 5 and 4 entries, and the entry between them stays
            // on this page: 5 + 1 + 4 = 10. There are never more children than places, so a share
            // is at least 1 and share - 1 cannot fall below zero.
            const std::size_t childPlaces = static_cast<std::size_t>(capacity(height - 1)) + 1;
            const std::size_t childCount
                = std::min(places, std::max<std::size_t>(2, (places + childPlaces - 1) / childPlaces));
            std::size_t at = 0;
            for (std::size_t c = 0; c < childCount; ++c) {
                const std::size_t share = places / childCount + (c < places % childCount ? 1 : 0);
                children.push_back(buildPage(entries.subspan(at, share - 1), height - 1));
                at += share - 1;
                if (c + 1 < childCount)
                    items.push_back(&entries[at++]);
            }
        }
        writePage(index, items, children);
        // One is added because `pages_` leaves out the header page, while offsets count from the
        // start of the file.
        return static_cast<std::uint32_t>((index + 1) * NtxIndex::PageSize);
    }

    // `children` is empty for a leaf, otherwise it has one element more than `items`.
    void writePage(
        std::size_t index, const std::vector<const NtxEntry*>& items, const std::vector<std::uint32_t>& children)
    {
        std::string page(NtxIndex::PageSize, '\0');
        const std::size_t itemSize = static_cast<std::size_t>(keySize_ + EntryOverhead);
        le::put16(page, 0, static_cast<std::uint16_t>(items.size()));
        // Every slot gets its place, used or not: the other program fills free slots through them.
        for (int slot = 0; slot <= maxItems_; ++slot)
            le::put16(page, 2 + 2 * static_cast<std::size_t>(slot),
                static_cast<std::uint16_t>(slotsStart(maxItems_) + static_cast<std::size_t>(slot) * itemSize));
        // The round past the last entry writes only the rightmost child, or 0 in a leaf.
        for (std::size_t i = 0; i <= items.size(); ++i) {
            const std::size_t at = slotsStart(maxItems_) + i * itemSize;
            le::put32(page, at, children.empty() ? 0 : children[i]);
            if (i < items.size()) {
                le::put32(page, at + 4, items[i]->recno);
                // The key must be exactly keySize_ bytes, or the replacement would change the
                // page's length and shift what follows; encodeFile sees to that.
                page.replace(at + EntryOverhead, static_cast<std::size_t>(keySize_), items[i]->key);
            }
        }
        pages_.replace(index * NtxIndex::PageSize, NtxIndex::PageSize, page);
    }

    int keySize_;
    int maxItems_;
    std::string pages_;
};

// Root, free list and change counter stay zero here, as encodeFile sets them. The expression must
// be shorter than its field, which create checks, so that a zero byte is left to end it.
std::string headerPageFor(const NtxLayout& layout)
{
    std::string page(NtxIndex::PageSize, '\0');
    const int maxItems = maxItemsFor(layout.keySize);
    le::put16(page, SignatureAt, NtxSignature);
    le::put16(page, ItemSizeAt, static_cast<std::uint16_t>(layout.keySize + EntryOverhead));
    le::put16(page, KeySizeAt, static_cast<std::uint16_t>(layout.keySize));
    le::put16(page, DecimalsAt, static_cast<std::uint16_t>(layout.decimals));
    le::put16(page, MaxItemsAt, static_cast<std::uint16_t>(maxItems));
    le::put16(page, HalfPageAt, static_cast<std::uint16_t>(maxItems / 2));
    page.replace(ExpressionAt, layout.expression.size(), layout.expression);
    page[UniqueAt] = layout.unique ? 1 : 0;
    return page;
}

} // namespace

// Key length and page capacity come from the given header page, not from maxItemsFor, so a file
// keeps the capacity it was made with.
std::string NtxIndex::encodeFile(std::string headerPage, std::vector<NtxEntry> entries)
{
    const int keySize = le::get16(headerPage, KeySizeAt);
    const int maxItems = le::get16(headerPage, MaxItemsAt);
    // Done before sorting and dropping duplicates, since keys that differ only past the key length
    // become equal once cut.
    for (NtxEntry& entry : entries)
        entry.key.resize(static_cast<std::size_t>(keySize), ' ');
    // The record number decides between equal keys, so the entry a unique file keeps is the one
    // with the lowest number.
    std::stable_sort(entries.begin(), entries.end(),
        [](const NtxEntry& a, const NtxEntry& b) { return a.key != b.key ? a.key < b.key : a.recno < b.recno; });
    // A unique key file holds the first record of each key value only.
    if (headerPage[UniqueAt] != 0)
        entries.erase(std::unique(entries.begin(), entries.end(),
                          [](const NtxEntry& a, const NtxEntry& b) { return a.key == b.key; }),
            entries.end());
    TreeBuilder builder(keySize, maxItems);
    const std::uint32_t root = builder.build(entries);
    // The counter goes up with each writing and wraps from 65535 to 0; a new file starts at 1.
    le::put16(headerPage, ChangeCounterAt, static_cast<std::uint16_t>(le::get16(headerPage, ChangeCounterAt) + 1));
    le::put32(headerPage, RootAt, root);
    // The whole file is laid out anew with every page in the tree, so no free page remains to be
    // listed.
    le::put32(headerPage, FreeListAt, 0);
    return headerPage + builder.pages();
}

DbfResult<NtxIndex> NtxIndex::open(const std::filesystem::path& path, bool writable)
{
    auto file = PosixFile::open(path, writable);
    if (!file)
        return file.status();
    NtxIndex index(std::move(file).value());
    auto header = index.readHeader();
    if (!header)
        return header.status();
    // Stays as it was at opening: later operations use the layout of the header they read
    // themselves.
    index.layout_ = header->info.layout;
    return index;
}

DbfResult<NtxIndex> NtxIndex::create(
    const std::filesystem::path& path, const NtxLayout& layout, std::vector<NtxEntry> entries)
{
    if (layout.keySize < 1 || layout.keySize > MaxKeySize || layout.expression.empty()
        || layout.expression.size() >= ExpressionLength)
        return fileFailure(DbfCode::LayoutMismatch, path, "no key file can hold this key");
    if (auto status = replaceFileContents(path, encodeFile(headerPageFor(layout), std::move(entries))); !status)
        return status;
    return open(path, true);
}

// Following comes first, as it may swap the handle, and the size and page must both be those of
// the file now under the name. A key file that has vanished is reported as damaged keys.
DbfResult<NtxIndex::Header> NtxIndex::readHeader() const
{
    if (auto followed = file_.followReplacement(); !followed)
        return DbfError { followed.code() == DbfCode::Missing ? DbfCode::KeysDamaged : followed.code(),
            followed.message() };
    auto size = file_.size();
    if (!size)
        return size.status();
    if (*size < 2 * PageSize)
        return fileFailure(DbfCode::KeysDamaged, path(), "too short for a key file");
    auto page = file_.readAt(0, PageSize);
    if (!page)
        return page.status();
    auto info = decodeHeader(*page, *size);
    if (!info)
        return aboutFile(path(), info);
    return Header { std::move(page).value(), std::move(info).value(), *size };
}

int NtxIndex::maxItems() const
{
    auto header = readHeader();
    return header ? header->info.maxItems : 0;
}

DbfStatus NtxIndex::rebuild(std::vector<NtxEntry> entries)
{
    // The header is read again: the other program may have changed it since this file was opened.
    auto header = readHeader();
    if (!header)
        return header.status();
    std::string bytes = encodeFile(std::move(header->page), std::move(entries));
    if (auto status = file_.writeAt(0, bytes); !status)
        return status;
    // Drops the pages left at the end when the earlier tree was longer than the new one.
    return file_.truncate(bytes.size());
}

DbfResult<std::vector<std::uint32_t>> NtxIndex::find(std::string_view key) const
{
    auto header = readHeader();
    if (!header)
        return header.status();
    // Cut and padded just as encodeFile treats stored keys, so both sides have the same length
    // when compared. With a key length of 5, "AB" is searched as "AB" and three blanks.
    std::string padded(key.substr(0, static_cast<std::size_t>(header->info.layout.keySize)));
    padded.resize(static_cast<std::size_t>(header->info.layout.keySize), ' ');
    TreeWalk walk(file_, header->fileSize, header->info.layout, header->info.maxItems);
    std::vector<std::uint32_t> found;
    if (auto status = collectEqual(walk, header->info.root, 0, padded, found); !status)
        return aboutFile(path(), status);
    return found;
}

DbfResult<std::vector<NtxEntry>> NtxIndex::entries() const
{
    auto header = readHeader();
    if (!header)
        return header.status();
    TreeWalk walk(file_, header->fileSize, header->info.layout, header->info.maxItems);
    std::vector<NtxEntry> all;
    if (auto status = collectAll(walk, header->info.root, 0, all); !status)
        return aboutFile(path(), status);
    return all;
}

} // namespace vlm
