// World positions take short cuts (a child at its parent's origin, parents that are not turned);
// they must give what the whole chain of matrices gives, and follow every later change above.
#include <cstring>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// The local values of one transform, relative to the link before it.
struct Link {
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    glm::vec3 scale;
};

struct Chain {
    const char* name;
    std::vector<Link> links;  // root first
};

// The world position as the full product of translate * rotate * scale matrices, root first.
glm::vec3 ByMatrices(const std::vector<Link>& links) {
    glm::mat4 m(1.0f);
    // Stops before the last link, whose own rotation and scale do not move its origin; only its
    // position goes through the product. The list must not be empty, because back() is read
    // afterwards.
    for (size_t i = 0; i + 1 < links.size(); ++i) {
        const Link& l = links[i];
        m = m * (glm::translate(glm::mat4(1.0f), l.position) *
                 glm::mat4_cast(Transform::Euler(l.eulerDegrees)) * glm::scale(glm::mat4(1.0f), l.scale));
    }
    return glm::vec3(m * glm::vec4(links.back().position, 1.0f));
}

// Each chain aims at a different mix of offset, scale and turn. In "Scaled" the leaf offset (3,
// -1, 0.5) is mirrored to (-3, -1, 0.5), then scaled by the root to (-1.5, -2, 0.5). The middle
// link lies at (1.05, 2.4, 3.3), so the leaf ends at (-0.45, 0.4, 3.8).
const Chain kChains[] = {
    {"Moved", {{{1.5f, -2, 0.25f}, {0, 0, 0}, {1, 1, 1}}, {{0.3f, 0.7f, 0}, {0, 0, 0}, {1, 1, 1}}}},
    {"Scaled",
     {{{1, 2, 3}, {0, 0, 0}, {0.5f, 2, 1}},
      {{0.1f, 0.2f, 0.3f}, {0, 0, 0}, {-1, 1, 1}},
      {{3, -1, 0.5f}, {0, 0, 0}, {1, 1, 1}}}},
    {"Tilted",
     {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{2.25f, 1.5f, 0}, {-25, 0, 0}, {1, 1, 1}},
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}}},
    {"TiltedOffset",
     {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {{2.25f, 1.5f, 0}, {-25, 0, 0}, {0.8f, 0.8f, 0.8f}},
      {{0.4f, 0.9f, 0.1f}, {0, 0, 0}, {1, 1, 1}}}},
    {"TurnedAbove",
     {{{1, 1, 0}, {0, 0, 30}, {1, 1, 1}},
      {{0.5f, 0, 0}, {0, 0, 0}, {2, 2, 2}},
      {{0.25f, 0.5f, 0}, {0, 0, 0}, {1, 1, 1}}}},
};

class TransformWorldTest : public EngineTest, public ::testing::WithParamInterface<Chain> {
protected:
    // Returns the transforms in the order of the links, so an index means the same in both lists.
    std::vector<Transform*> Build(const std::vector<Link>& links) {
        std::vector<Transform*> ts;
        for (const Link& l : links) {
            Transform* t = GameObject::Create("Link")->transform();
            // Parented before the local values are set, so these are taken relative to the parent
            // and not altered by the attachment.
            if (!ts.empty()) t->SetParent(ts.back(), false);
            t->SetLocalPosition(l.position);
            t->SetLocalEulerAngles(l.eulerDegrees);
            t->SetLocalScale(l.scale);
            ts.push_back(t);
        }
        return ts;
    }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    // An absolute tolerance per axis, since the two routes round differently.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-6f) << "axis " << i;
}

TEST_P(TransformWorldTest, PositionIsTheChainOfMatrices) {
    // A copy, because each change below is made both here and on the transforms to keep the two in
    // step.
    std::vector<Link> links = GetParam().links;
    std::vector<Transform*> ts = Build(links);
    // This read also lets the transforms keep a result that the later changes have to invalidate.
    ExpectNear(ts.back()->position(), ByMatrices(links));

    // A change at the root, then in the middle, reaches the leaf through whatever was kept.
    links.front().position += glm::vec3(0.75f, -0.5f, 0);
    ts.front()->SetLocalPosition(links.front().position);
    ExpectNear(ts.back()->position(), ByMatrices(links));

    // With two links this is index 1, the leaf itself, whose turn must not move it. With three it
    // is 1 and with four it is 2, both above the leaf.
    const size_t mid = links.size() / 2;
    links[mid].eulerDegrees = {0, 0, 90};
    ts[mid]->SetLocalEulerAngles(links[mid].eulerDegrees);
    ExpectNear(ts.back()->position(), ByMatrices(links));
    // Back to no turn, so a chain that has just been rotated must also give the right answer once
    // it is straight again. For "TiltedOffset" this removes the original tilt as well.
    links[mid].eulerDegrees = {0, 0, 0};
    ts[mid]->SetLocalEulerAngles(links[mid].eulerDegrees);
    ExpectNear(ts.back()->position(), ByMatrices(links));

    // The matrix read after the short cut agrees with it.
    const glm::vec3 viaMatrix = ts.back()->parent()->TransformPoint(ts.back()->localPosition());
    ExpectNear(viaMatrix, ts.back()->position());
}

INSTANTIATE_TEST_SUITE_P(Chains, TransformWorldTest, ::testing::ValuesIn(kChains),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                             // Becomes the last part of the test name, so it must be unique and
                             // made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(EngineTest, SettingTheSameValueIsNoChange) {
    Transform* t = GameObject::Create("T")->transform();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalScale({2, 2, 2});
    const uint64_t before = t->version();
    t->SetLocalPosition({1, 2, 3});
    t->SetLocalScale({2, 2, 2});
    // Writing back the rotation just read must not count as a change either.
    t->SetLocalRotation(t->localRotation());
    EXPECT_EQ(t->version(), before);
    // -0.0f == 0.0f is true although their bits differ, so an ordinary comparison would take the
    // second call for a repeat.
    t->SetLocalPosition({-0.0f, 2, 3});
    t->SetLocalPosition({0.0f, 2, 3});
    EXPECT_NE(t->version(), before) << "a new value, and +0 after -0, are changes";
}

}  // namespace
