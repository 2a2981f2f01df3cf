/*
 * Checks two containers: an array that knows its length and can be null, and a list that finds,
 * inserts and removes elements by index or address. The list holds either plain pointers, whose
 * targets outlive it, or unique_ptr elements, which it destroys when it drops them. A small class
 * that logs its id on destruction shows which elements died, and in what order.
 */
#include "engine_base/Array.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_base/Vector.h"

namespace {

using Ovin::Array;
using Ovin::Vector;

TEST(Array, KnowsItsLengthAndStartsZeroFilled) {
    const Array<int> ints(7);
    const Array<int16_t> shorts(5);
    const Array<std::string> texts(3);
    const Array<Array<int>> nested(4);
    EXPECT_EQ(ARRLEN(ints), 7);
    EXPECT_EQ(ARRLEN(shorts), 5);
    EXPECT_EQ(ARRLEN(texts), 3);
    EXPECT_EQ(ARRLEN(nested), 4);
    for (const int value : ints) EXPECT_EQ(value, 0);
    for (const int16_t value : shorts) EXPECT_EQ(value, 0);
    for (const std::string& text : texts) EXPECT_EQ(text, "");
    // The inner arrays start null, not as empty arrays.
    for (const Array<int>& inner : nested) EXPECT_FALSE(inner);
}

// Length cannot tell the two apart, as both give 0; only the conversion to bool does. A negative
// length makes an empty array, not a null one.
TEST(Array, TellsANullArrayFromAnEmptyOne) {
    const Array<int> null;
    const Array<int> empty(0);
    const Array<int> negative(-3);
    EXPECT_FALSE(null);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(negative);
    EXPECT_EQ(ARRLEN(null), 0);
    EXPECT_EQ(ARRLEN(empty), 0);
    EXPECT_EQ(ARRLEN(negative), 0);

    Array<int> reset{1, 2};
    reset.reset();
    EXPECT_FALSE(reset);
    EXPECT_EQ(ARRLEN(reset), 0);
}

/// Records its own destruction in a shared log.
class Counted {
public:
    Counted(int id, std::vector<int>& log, std::function<void()> onDestruction = {})
        : id(id), log(log), onDestruction(std::move(onDestruction)) {}
    // The id is logged before the callback runs.
    virtual ~Counted() {
        log.push_back(id);
        if (onDestruction) onDestruction();
    }

private:
    int id = 0;
    // Borrowed, so the log has to outlive the object; the tests declare it first.
    std::vector<int>& log;
    std::function<void()> onDestruction;
};

TEST(Vector, RemovesOnlyTheFirstOccurrenceOfAPointer) {
    int a = 0;
    int b = 0;
    Vector<int*> list;
    for (int* element : {&a, &b, &a}) list.addElement(element);
    list.removeElement(&a);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.elementAt(0), &b);
    EXPECT_EQ(list.elementAt(1), &a);

    // Null was never added, so removing it changes nothing and its index is -1.
    list.removeElement(nullptr);
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list.elementIndex(&a), 1);
    EXPECT_EQ(list.elementIndex(nullptr), -1);
}

TEST(Vector, InsertsAndRemovesByIndex) {
    int e[4] = {};
    Vector<int*> list;
    list.addElement(&e[0]);
    list.addElement(&e[2]);
    list.insertElementAt(&e[1], 1);
    // An index equal to the size appends.
    list.insertElementAt(&e[3], list.size());
    ASSERT_EQ(list.size(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list.elementAt(i), &e[i]);
    EXPECT_EQ(list.firstElement(), &e[0]);
    EXPECT_EQ(list.lastElement(), &e[3]);

    list.removeElementAt(1);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.elementAt(1), &e[2]);
}

TEST(Vector, EmptyingABorrowingListLeavesTheElementsAlive) {
    std::vector<int> destroyed;
    Counted first(1, destroyed);
    Counted second(2, destroyed);
    Vector<Counted*> list;
    list.addElement(&first);
    list.addElement(&second);
    list.removeAllElements();
    EXPECT_EQ(list.size(), 0);
    EXPECT_TRUE(destroyed.empty());

    list.addElement(&second);
    EXPECT_EQ(list.elementAt(0), &second);
}

TEST(Vector, DeletesOwnedElementsInIndexOrderAndSkipsNulls) {
    std::vector<int> destroyed;
    Vector<std::unique_ptr<Counted>> screens;
    // A screen's destructor may look at the list: it is emptied only at the end.
    std::vector<int> sizesSeen;
    // Called from each destructor, so it reads the size in the middle of the removal.
    const auto lookAtList = [&] { sizesSeen.push_back(screens.size()); };
    screens.addElement(std::make_unique<Counted>(1, destroyed, lookAtList));
    screens.addElement(nullptr);
    screens.addElement(std::make_unique<Counted>(3, destroyed, lookAtList));
    screens.removeAllGameUIElements();
    EXPECT_EQ(destroyed, (std::vector<int>{1, 3}));
    // Both destructors see 3: the null slot counts, and the first deletion has not shortened the
    // list.
    EXPECT_EQ(sizesSeen, (std::vector<int>{3, 3}));
    EXPECT_EQ(screens.size(), 0);

    destroyed.clear();
    Vector<std::unique_ptr<Counted>> objects;
    for (int id : {4, 5}) objects.addElement(std::make_unique<Counted>(id, destroyed));
    objects.xobjRemoveAllElements();
    EXPECT_EQ(destroyed, (std::vector<int>{4, 5}));
    EXPECT_EQ(objects.size(), 0);
}

TEST(Vector, DeletesOneOwnedElementByAddress) {
    std::vector<int> destroyed;
    Vector<std::unique_ptr<Counted>> objects;
    for (int id : {1, 2, 3}) objects.addElement(std::make_unique<Counted>(id, destroyed));
    // Kept only as an address to look for; it dangles once the element is removed.
    const Counted* middle = objects.elementAt(1).get();
    // No element has this address, so the removal leaves all three in place.
    int stranger = 0;

    objects.removeElementXObj(&stranger);
    EXPECT_EQ(objects.size(), 3);
    objects.removeElementXObj(middle);
    EXPECT_EQ(destroyed, (std::vector<int>{2}));
    ASSERT_EQ(objects.size(), 2);
    // The third element has moved down; no null is left in the gap.
    EXPECT_NE(objects.elementAt(1).get(), nullptr);
}

}  // namespace
