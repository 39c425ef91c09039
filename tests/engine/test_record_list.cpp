// The ordered lists, checked against a simple reference model.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "keyed_sequence.h"
#include "numbered.h"
#include "name_buckets.h"
#include "record_list.h"

namespace {

struct Item {
    std::string name;
    int id;
};

// The key extractor the list orders and finds by; it returns a reference to the stored name.
struct ItemName {
    const std::string& operator()(const Item& item) const { return item.name; }
};

using List = qx::OrderedList<Item, ItemName>;

// The list takes ownership of the item and returns its address, or null when it refuses the
// insert.
Item* add(List& list, const std::string& name, int id) {
    return list.insert(std::make_unique<Item>(Item{name, id}));
}

// Positions in the list count from 1.
std::vector<int> idsInOrder(const List& list) {
    std::vector<int> ids;
    for (size_t n = 1; n <= list.size(); ++n) ids.push_back(list.nth(n)->id);
    return ids;
}

// Names compare ignoring case, so B lands after its equal b already there, and find with B returns
// that earlier b.
TEST(OrderedList, equal_names_ignoring_case_go_after_the_existing_one) {
    List list;
    add(list, "b", 1);
    add(list, "a", 2);
    add(list, "B", 3);
    EXPECT_EQ(idsInOrder(list), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(list.nth(2)->name, "b");
    EXPECT_EQ(list.find("B")->id, 1);
}

// Position 0 and any position past the size give null rather than failing.
TEST(OrderedList, nth_outside_the_list_is_null) {
    List list;
    EXPECT_EQ(list.nth(0), nullptr);
    EXPECT_EQ(list.nth(1), nullptr);
    add(list, "x", 1);
    EXPECT_EQ(list.nth(2), nullptr);
}

// Sorted by name, the ids run a1 b3 c0 d4 e2. Removing c leaves 1, 3, 4, 2 in order, and removing
// null reports false.
TEST(OrderedList, removing_keeps_the_others_in_order) {
    List list;
    Item* items[5];
    const char* names[5] = {"c", "a", "e", "b", "d"};
    for (int i = 0; i < 5; ++i) items[i] = add(list, names[i], i);
    EXPECT_TRUE(list.remove(items[0]));
    EXPECT_EQ(idsInOrder(list), (std::vector<int>{1, 3, 4, 2}));
    EXPECT_FALSE(list.remove(nullptr));
}

// An item's address stays valid while 1000 others are added and half of them removed, and the item
// is still found by its name in upper case.
TEST(OrderedList, addresses_stay_stable_while_others_come_and_go) {
    List list;
    Item* kept = add(list, "kept", 7);
    for (int i = 0; i < 1000; ++i) add(list, qxtest::numbered("n", i), i);
    for (int i = 0; i < 1000; i += 2) list.remove(list.find(qxtest::numbered("n", i)));
    EXPECT_EQ(list.find("KEPT"), kept);
    EXPECT_EQ(kept->id, 7);
}

// kMaxListNodes items with the same name all fit, and the next one is refused with null.
TEST(OrderedList, refuses_more_than_the_node_limit) {
    List list;
    for (size_t i = 0; i < qx::kMaxListNodes; ++i) ASSERT_NE(add(list, "n", static_cast<int>(i)), nullptr);
    EXPECT_EQ(add(list, "n", -1), nullptr);
}

// Random inserts, finds and removals against a sorted vector model.
TEST(OrderedList, agrees_with_a_reference_model) {
    List list;
    // Each model element holds the case-folded name the list is expected to order by, together
    // with the item's id.
    struct Model {
        std::string folded;
        int seq;
        int id;
    };
    std::vector<Model> model;
    // A fixed seed makes every run take the same steps.
    std::mt19937 random(12345);
    const char* alphabet = "aAbBcC";
    int nextId = 0;
    for (int step = 0; step < 3000; ++step) {
        // Two steps in three insert, as does any step on an empty model, so the list grows while
        // removals still come often.
        const int op = static_cast<int>(random() % 3);
        if (op < 2 || model.empty()) {
            std::string name;
            // Names of one to three letters from a, b and c in both cases often collide ignoring
            // case, which exercises the rule that equal names go after existing ones.
            for (int k = 0; k < 1 + static_cast<int>(random() % 3); ++k) name += alphabet[random() % 6];
            const int id = nextId++;
            add(list, name, id);
            model.push_back({qx::foldedName(name), id, id});
            // A stable sort by folded name keeps equal names in insertion order, which is the
            // model's form of that rule.
            std::stable_sort(model.begin(), model.end(), [](const Model& a, const Model& b) {
                return a.folded < b.folded;
            });
        } else {
            const size_t position = random() % model.size();
            // The item to remove is chosen by position, so nth is checked against the model before
            // each removal.
            Item* item = list.nth(position + 1);
            ASSERT_NE(item, nullptr);
            ASSERT_EQ(item->id, model[position].id);
            ASSERT_TRUE(list.remove(item));
            model.erase(model.begin() + static_cast<long>(position));
        }
        ASSERT_EQ(list.size(), model.size());
    }
    // After all steps every position agrees, and find by a folded name gives the first of its
    // equals in order.
    for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(list.nth(i + 1)->id, model[i].id);
    for (const Model& m : model) {
        auto first = std::find_if(model.begin(), model.end(), [&](const Model& x) { return x.folded == m.folded; });
        EXPECT_EQ(list.find(m.folded)->id, first->id);
    }
}

// Records found by name: the first filed under a name ignoring case, and
// after it leaves, the next one filed.
TEST(NameBuckets, the_first_filed_under_a_name_is_found_and_the_next_takes_its_place) {
    // Only the first item filed under a name, ignoring case, is found.
    qx::NameBuckets<Item> buckets;
    Item first{"f(x)", 1};
    Item second{"F(y)", 2};
    Item third{"f(z)", 3};
    Item other{"g", 4};
    buckets.add("f", &first);
    buckets.add("F", &second);
    buckets.add("f", &third);
    buckets.add("g", &other);
    EXPECT_EQ(buckets.first("F"), &first);
    // Removing an item that is not first leaves the first in place. Removing the first hands the
    // name to the next one filed, whatever case the key is written in.
    buckets.remove("f", &second);
    EXPECT_EQ(buckets.first("f"), &first);
    buckets.remove("f", &first);
    EXPECT_EQ(buckets.first("f"), &third);
    buckets.remove("F", &third);
    EXPECT_EQ(buckets.first("f"), nullptr);
    EXPECT_EQ(buckets.first("G"), &other);
    // Removing an item not filed under that name changes nothing, and the empty name finds
    // nothing.
    buckets.remove("g", &first);
    EXPECT_EQ(buckets.first("g"), &other);
    EXPECT_EQ(buckets.first(""), nullptr);
}

// One name in two roles: each role keeps its own first element, and the
// name stays until no role holds it.
TEST(NameBuckets, each_role_of_a_name_keeps_its_own_first_element) {
    // Two roles, 0 and 1, each of which files the same name separately.
    qx::NameBuckets<Item, 2> buckets;
    Item variable{"f", 1};
    Item function{"f(x)", 2};
    buckets.add("f", &variable, 0);
    buckets.add("f", &variable, 1);
    buckets.add("f", &function, 1);
    buckets.add("f(x)", &function, 0);
    EXPECT_EQ(buckets.first("F", 0), &variable);
    EXPECT_EQ(buckets.first("F", 1), &variable);
    buckets.remove("f", &variable, 0);
    // After leaving role 0 the item still heads role 1, and f(x), filed under its full name in
    // role 0, is found apart from f.
    EXPECT_EQ(buckets.first("f", 0), nullptr);
    EXPECT_EQ(buckets.first("f", 1), &variable);
    buckets.remove("f", &variable, 1);
    EXPECT_EQ(buckets.first("f", 1), &function);
    EXPECT_EQ(buckets.first("f(X)", 0), &function);
    buckets.remove("f", &function, 1);
    EXPECT_EQ(buckets.first("f", 1), nullptr);
    EXPECT_EQ(buckets.first("f(x)", 0), &function);
}

// Dependants and mentions: the order of adding kept through erases, short
// sequences and long ones alike, checked against a plain list.
using Sequence = qx::KeyedSequence<std::string, int>;
using Model = std::vector<std::pair<std::string, int>>;

// Every way of reading the sequence gives the model's elements in its order.
// A template so that the check itself can be shown a sequence that lies.
template <typename Readable>
::testing::AssertionResult agrees(const Readable& sequence, const Model& model) {
    // Checks the size, then every position by nth from 0 and every key by find. It also checks
    // that nth at the size gives null and that forEach meets exactly the model's values in order.
    // The first disagreement is reported.
    if (sequence.size() != model.size())
        return ::testing::AssertionFailure() << "size " << sequence.size() << ", expected " << model.size();
    for (size_t i = 0; i < model.size(); ++i) {
        const int* at = sequence.nth(i);
        if (at == nullptr || *at != model[i].second)
            return ::testing::AssertionFailure() << "position " << i << " holds " << (at ? std::to_string(*at) : "nothing")
                                                 << ", expected " << model[i].second << " of " << model[i].first;
        const int* found = sequence.find(model[i].first);
        if (found == nullptr || *found != model[i].second)
            return ::testing::AssertionFailure() << model[i].first << " is not found with " << model[i].second;
    }
    if (sequence.nth(model.size()) != nullptr) return ::testing::AssertionFailure() << "an element past the end";
    std::vector<int> walked;
    sequence.forEach([&](int v) { walked.push_back(v); });
    // The walk's length is checked before its values, so the indexed comparison below never runs
    // past either list.
    if (walked.size() != model.size())
        return ::testing::AssertionFailure() << "the walk meets " << walked.size() << " elements, expected "
                                             << model.size();
    for (size_t i = 0; i < model.size(); ++i)
        if (walked[i] != model[i].second)
            return ::testing::AssertionFailure() << "the walk meets " << walked[i] << " at " << i << ", expected "
                                                 << model[i].second;
    return ::testing::AssertionSuccess();
}

// Up to kShort keys the sequence never leaves its short form, so its erases
// there are checked as often as the long form's.
TEST(KeyedSequence, agrees_with_a_reference_model_short_and_long) {
    // Key counts include kShort itself and 400; each count seeds its own random steps.
    for (const int keys : {4, static_cast<int>(Sequence::kShort), 12, 400}) {
        SCOPED_TRACE(keys);
        Sequence sequence;
        Model model;
        std::mt19937 random(static_cast<unsigned>(keys));
        for (int step = 0; step < 4000; ++step) {
            const std::string key = qxtest::numbered("k", random() % static_cast<unsigned>(keys));
            const auto inModel = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
            // Two steps in three append. A new key goes at the end with the step as its value,
            // while an existing key keeps its place and its first value, which append returns.
            if (random() % 3 != 0) {
                const int& kept = sequence.append(key, step);
                if (inModel == model.end()) {
                    model.emplace_back(key, step);
                    EXPECT_EQ(kept, step);
                } else {
                    EXPECT_EQ(kept, inModel->second);
                }
            } else {
                // Erase reports whether the key was held, and the model drops it while keeping the
                // others in order.
                EXPECT_EQ(sequence.erase(key), inModel != model.end());
                if (inModel != model.end()) model.erase(inModel);
            }
            ASSERT_TRUE(agrees(sequence, model)) << "after step " << step << " on " << key;
        }
        // Clear leaves the sequence empty, and it then finds nothing.
        sequence.clear();
        EXPECT_TRUE(sequence.empty());
        EXPECT_EQ(sequence.find("k0"), nullptr);
    }
}

// A sequence whose walk meets one element fewer or one more than it holds,
// every other way of reading it being right.
class MiswalkingSequence {
public:
    // Wraps a sequence and passes size, nth and find through unchanged; only the walk is altered.
    MiswalkingSequence(const Sequence& sequence, int extra) : sequence_(sequence), extra_(extra) {}
    size_t size() const { return sequence_.size(); }
    const int* nth(size_t n) const { return sequence_.nth(n); }
    const int* find(const std::string& key) const { return sequence_.find(key); }
    template <typename Fn>
    void forEach(Fn&& fn) const {
        // With a negative extra the walk stops before the last element; with a positive one it
        // meets an extra −1 after the last.
        size_t left = sequence_.size() - (extra_ < 0 ? 1 : 0);
        sequence_.forEach([&](int v) {
            if (left > 0) --left, fn(v);
        });
        if (extra_ > 0) fn(-1);
    }

private:
    const Sequence& sequence_;
    int extra_;
};

// The model check fails for a walk of another length, where it once read
// past the end of what was walked or stopped at the model's end.
TEST(KeyedSequence, the_model_check_fails_for_a_walk_longer_or_shorter_than_the_model) {
    // Uses a small key count and one past kShort, filled in key order; the true sequence passes
    // and both miswalking views must fail.
    for (const int keys : {3, static_cast<int>(Sequence::kShort) + 3}) {
        SCOPED_TRACE(keys);
        Sequence sequence;
        Model model;
        for (int i = 0; i < keys; ++i) {
            const std::string key = qxtest::numbered("k", i);
            sequence.append(key, i);
            model.emplace_back(key, i);
        }
        ASSERT_TRUE(agrees(sequence, model));
        EXPECT_FALSE(agrees(MiswalkingSequence(sequence, -1), model));
        EXPECT_FALSE(agrees(MiswalkingSequence(sequence, +1), model));
    }
}

}  // namespace
