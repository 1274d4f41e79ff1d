/*
 * Exercises observable values and a shared list where it is hardest: listeners or elements that
 * change while they are being walked. Each test has its callbacks append to a local record,
 * triggers changes, and compares the record with the exact expected order, so both missing and
 * extra calls show up. The listener tests also check the subscription handles and the listener
 * count that remain after an announcement.
 */
#include "engine/core/Observable.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Empty fixture that lets the typed suite run one body for int and for float.
template <class T>
class ObservableValueTest : public ::testing::Test {};
using ValueTypes = ::testing::Types<int, float>;
TYPED_TEST_SUITE(ObservableValueTest, ValueTypes);

TYPED_TEST(ObservableValueTest, NotifiesAfterStoringAndOnlyOnChangeUnlessAsked) {
    ObservableValue<TypeParam> v(TypeParam(3));
    std::vector<TypeParam> heard;
    auto sub = v.AddListener([&](const TypeParam& x) {
        EXPECT_EQ(v.Value(), x);  // stored before the announcement
        heard.push_back(x);
    });
    // Setting the value it was built with is silent. Of the four sets, only the change from 3 to 5
    // and the forced repeat of 5 are heard, hence two entries.
    v.SetValue(TypeParam(3));
    v.SetValue(TypeParam(5));
    v.SetValue(TypeParam(5));
    v.SetValue(TypeParam(5), true);
    EXPECT_EQ(heard, (std::vector<TypeParam>{TypeParam(5), TypeParam(5)}));
}

TEST(ObservableValueTest, ListenerRemovedDuringAnnouncementIsNotCalledAfterwards) {
    ObservableInt hp(10);
    std::vector<std::string> calls;
    // Declared ahead of the listeners because their lambdas reset these handles by reference.
    Subscription second, third;
    std::vector<Subscription> added;
    auto first = hp.AddListener([&](int) {
        calls.push_back("first");
        third.Reset();
        added.push_back(hp.AddListener([&](int) { calls.push_back("added"); }));  // waits for the next change
    });
    second = hp.AddListener([&](int) {
        calls.push_back("second");
        second.Reset();  // removing itself is fine
    });
    third = hp.AddListener([&](int) { calls.push_back("third"); });

    // Starting from three listeners, the first removes the third before its turn and adds a new
    // one, and the second removes itself. That leaves 3 - 2 + 1 = 2.
    hp.SetValue(9);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(hp.listenerCount(), 2u);  // first and added
    calls.clear();
    hp.SetValue(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(ObservableValueTest, ClearingDuringAnnouncementSkipsTheRestAndKeepsLaterListeners) {
    ObservableInt gold(0);
    std::vector<std::string> calls;
    Subscription later;
    auto clears = gold.AddListener([&](int) {
        calls.push_back("clears");
        // This also removes the listener that is running, yet the next line still uses its
        // captures, so the closure has to survive until the call returns.
        gold.RemoveAllListeners();
        later = gold.AddListener([&](int) { calls.push_back("later"); });
    });
    auto skipped = gold.AddListener([&](int) { calls.push_back("skipped"); });

    gold.SetValue(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"clears"}));
    EXPECT_EQ(gold.listenerCount(), 1u);
    calls.clear();
    gold.SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"later"}));
    later.Reset();
    EXPECT_EQ(gold.listenerCount(), 0u);
}

TEST(ObservableValueTest, ListenerThatThrowsIsLoggedAndTheOthersStillRun) {
    ObservableFloat speed(1.0f);
    int heard = 0;
    // Registered ahead of the counting listener, so a count of 1 proves that the exception did not
    // end the announcement.
    auto throws = speed.AddListener([](float) { throw std::runtime_error("boom"); });
    auto counts = speed.AddListener([&](float) { ++heard; });
    LogCapture log;
    speed.SetValue(2.0f);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST(ObservableValueTest, CopiesAreFreshHoldersOfTheValue) {
    ObservableInt original(7);
    int originalCalls = 0;
    auto onOriginal = original.AddListener([&](int) { ++originalCalls; });

    ObservableInt copy = original;
    EXPECT_EQ(copy.Value(), 7);
    EXPECT_EQ(copy.listenerCount(), 0u);
    copy.SetValue(1);
    EXPECT_EQ(original.Value(), 7);
    EXPECT_EQ(originalCalls, 0);

    int copyCalls = 0;
    auto onCopy = copy.AddListener([&](int) { ++copyCalls; });
    copy = ObservableInt(4);  // replacing the holder drops its listeners
    // The assigned holder has 4, so 5 is a real change; the silence comes from the dropped
    // listener, not from an equal value.
    copy.SetValue(5);
    EXPECT_EQ(copyCalls, 0);
    EXPECT_FALSE(onCopy.active());
}

TEST(ObservableValueTest, ListenerMayDestroyTheValueOrSetItAgain) {
    // Destroyed by its first listener: the rest are skipped and nothing freed is touched.
    auto hp = std::make_unique<ObservableInt>(10);
    std::vector<std::string> calls;
    const std::string tag = "the listener's own copy, long enough for the heap";
    // The string is captured by value and read after the reset, so the closure must outlive the
    // observable that held it.
    auto destroys = hp->AddListener([&, tag](int) {
        hp.reset();
        calls.push_back(tag.substr(0, 3));
    });
    auto skipped = hp->AddListener([&](int) { calls.push_back("skipped"); });
    hp->SetValue(9);
    EXPECT_EQ(calls, (std::vector<std::string>{"the"}));
    EXPECT_FALSE(skipped.active());

    // Set again inside an announcement: the inner one runs in full first, with a listener that
    // joined and one that left meanwhile already sorted out.
    ObservableInt gold(0);
    std::vector<int> heard;
    Subscription leaves, joined;
    auto resets = gold.AddListener([&](int v) {
        heard.push_back(v);
        // Ends the recursion: the inner announcement of 2 is only recorded.
        if (v != 1) return;
        leaves.Reset();
        joined = gold.AddListener([&](int x) { heard.push_back(100 + x); });
        gold.SetValue(2);
    });
    leaves = gold.AddListener([&](int v) { heard.push_back(-v); });
    // The outer call records 1, and the inner one records 2 and 102. Back in the outer call, -1 is
    // missing because that listener left, and 101 because the new one joined after this
    // announcement began.
    gold.SetValue(1);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 102}));
    heard.clear();
    gold.SetValue(3);
    EXPECT_EQ(heard, (std::vector<int>{3, 103}));
    EXPECT_EQ(gold.listenerCount(), 2u);
}

TEST(SharedListTest, IterationGoesOverASnapshot) {
    SharedList<int> list;
    for (int i : {1, 2, 3, 2}) list.Add(i);
    std::vector<int> visited;
    // All four original elements are visited, including the 3 removed on the first visit. Each
    // visit appends one 9, so four of them follow 1, 2, 2.
    list.ForEach([&](int x) {
        visited.push_back(x);
        list.Remove(3);
        list.Add(9);
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 2}));
    EXPECT_EQ(list.Snapshot(), (std::vector<int>{1, 2, 2, 9, 9, 9, 9}));

    EXPECT_TRUE(list.Remove(2));  // first of the two only
    EXPECT_TRUE(list.Contains(2));
    EXPECT_FALSE(list.Remove(42));
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
}

}  // namespace
}  // namespace engine
