// The cast kept per exact type answers as dynamic_cast does, for types met first or again, for
// bases that do not start where the object does, and once its table is full.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/detail/TypeCast.h"

namespace {

struct Base {
    virtual ~Base() = default;
};
struct Listener {
    virtual ~Listener() = default;
    int heard = 7;
};
struct Padding {
    virtual ~Padding() = default;
    double fill[3] = {1, 2, 3};
};
struct Plain : Base {};
struct Listening : Base, Listener {};
// The listener part lies behind another base.
struct Behind : Base, Padding, Listener {};
struct Deeper : Behind {};

// Many exact types, more than the table keeps.
template <int N>
struct Kind : Base, std::conditional_t<N % 2 == 0, Listener, Padding> {};

template <int... N>
std::vector<Base*> MakeKinds(std::integer_sequence<int, N...>) {
    return {new Kind<N>()...};
}

}  // namespace

TEST(TypeCastTest, AnswersAsDynamicCastEveryTime) {
    Plain plain;
    Listening listening;
    Behind behind;
    Deeper deeper;
    std::vector<Base*> objects = {&plain, &listening, &behind, &deeper};
    std::vector<Base*> kinds = MakeKinds(std::make_integer_sequence<int, 160>());
    objects.insert(objects.end(), kinds.begin(), kinds.end());
    // Twice over: the first pass fills the table (and overflows it), the second reads it.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < objects.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "pass " << pass << ", object " << i);
            Base* o = objects[i];
            Listener* expected = dynamic_cast<Listener*>(o);
            Listener* got = engine::detail::CachedCast<Listener>(o);
            ASSERT_EQ(got, expected);
            if (got) {
                EXPECT_EQ(got->heard, 7);
            }
            EXPECT_EQ(engine::detail::CachedCast<Padding>(o), dynamic_cast<Padding*>(o));
        }
    }
    EXPECT_EQ(engine::detail::CachedCast<Listener>(static_cast<Base*>(nullptr)), nullptr);
    for (Base* k : kinds) delete k;
}
