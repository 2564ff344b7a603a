#pragma once

#include "engine_fixture.h"
#include "key_kinds.h"

#include <functional>
#include <string>
#include <vector>

namespace vlm::test {

// The Keyed file, entered in each order unrelated to its keys in turn, read through every key.
class KeyedTest : public EngineTest {
protected:
    void TearDown() override
    {
        f.close();
        EngineTest::TearDown();
    }

    // Runs `check` once per order of entry and key (-1: the order of entry), the file holding just
    // the records entered in that order.
    void forEachEntryAndKey(const std::function<void(int key, const KeyRule& rule)>& check)
    {
        for (Entry entry : { Entry::Reverse, Entry::Shuffled }) {
            SCOPED_TRACE(entryName(entry));
            f.close();
            ASSERT_TRUE(f.open(OpenMode::Exclusive));
            ASSERT_TRUE(f.empty());
            f.close();
            ASSERT_TRUE(f.open());
            model = enterKeyed(f, inEntryOrder(entry));
            ASSERT_EQ(model.held.size(), keyedRecords().size());
            for (int key = -1; key < static_cast<int>(std::size(Keyed_keys)); ++key) {
                SCOPED_TRACE(key < 0 ? std::string("order of entry") : std::string(Keyed_keys[key].label));
                check(key, KeyRule(Keyed_file, key));
            }
        }
    }

    // The codes read on from where the scan stands, to the order's end.
    static std::vector<Long> readOn(File<Keyed>& scan, bool forward)
    {
        std::vector<Long> out;
        while (forward ? scan.next() : scan.previous())
            out.push_back(scan.rec.CODE);
        return out;
    }
    std::vector<Long> readOn(bool forward) { return readOn(f, forward); }

    // Back at each remembered record (reset) and just past it (resetAfter), the scan reads on either
    // way as the model says.
    void expectResumesAtEach(const std::vector<Position>& places, const KeyRule& rule)
    {
        for (const Position& place : places) {
            SCOPED_TRACE("record " + std::to_string(place.record));
            const KeyedPlace at { place.values, place.record };
            for (bool after : { false, true })
                for (bool forward : { true, false }) {
                    after ? f.resetAfter(place) : f.reset(place);
                    EXPECT_EQ(readOn(forward), model.codesFrom(rule, at, rule.parts(), true, !after, forward))
                        << (after ? "after, " : "at, ") << (forward ? "forward" : "backward");
                }
        }
    }

    // Every record of a key's order where the scan left it, in that order.
    std::vector<Position> placesIn(int key)
    {
        std::vector<Position> out;
        f.set(key);
        while (f.next())
            out.push_back(f.position());
        return out;
    }

    // Deletes records, leaving the model without them.
    void removeCodes(const std::vector<Long>& codes, std::vector<Keyed>* removed = nullptr)
    {
        for (Long code : codes) {
            KeyedModel::Held* held = model.find(code);
            ASSERT_NE(held, nullptr);
            ASSERT_TRUE(f.get(Position { -1, held->place, {} }));
            ASSERT_TRUE(f.remove());
            if (removed)
                removed->push_back(held->record);
            std::erase_if(model.held, [&](const KeyedModel::Held& h) { return h.record.CODE == code; });
        }
    }

    // The records of `gone` (deleted: values no record holds) and those held, as buffers to set a scan at.
    std::vector<Keyed> goneAndHeld(const std::vector<Keyed>& gone) const
    {
        std::vector<Keyed> buffers = gone;
        for (const KeyedModel::Held& h : model.held)
            buffers.push_back(h.record);
        return buffers;
    }

    // Enters again records deleted, each at a new place.
    void addBack(const std::vector<Keyed>& records)
    {
        for (const Keyed& record : records) {
            f.rec = record;
            ASSERT_TRUE(f.add());
            model.held.push_back({ record, f.currentRecord() });
        }
    }

    File<Keyed> f;
    KeyedModel model;
};

} // namespace vlm::test
