#pragma once
// The framework's own collection operations (drawing from the engine's shared generator), its
// seeded variants over a URandom, and the transform, vector and text helpers.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/Asix2.h"
#include "framework/CollectionOps.h"
#include "framework/EnumUtil.h"
#include "framework/URandom.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Kestor::GameCore {

class Utils : public collection_detail::CollectionOps<Utils> {
    using Base = collection_detail::CollectionOps<Utils>;

public:
    static constexpr float sin45 = 0.7071f;

    // An integer in [minNum, maxNum), drawn under the shared generator's lock. Throws
    // std::out_of_range when maxNum < minNum.
    static int RandomInt(int minNum, int maxNum);

    using Base::GetRandom;
    using Base::IsNullOrEmpty;
    using Base::Unsort;

    // The element at random.Range(0, length - 1, key); absent for an empty collection.
    template <std::ranges::range C>
    static collection_detail::Elem<C> GetRandom(const C& collection, URandom& random,
                                                RandomKey key = std::nullopt) {
        std::vector<collection_detail::Elem<C>> items(std::ranges::begin(collection),
                                                      std::ranges::end(collection));
        if (items.empty()) return collection_detail::Elem<C>{};
        return items[static_cast<size_t>(random.Range(0, static_cast<int>(items.size()) - 1, key))];
    }

    // A random single cycle drawn from random, or from the shared generator when it is null.
    template <std::ranges::range C>
    static std::vector<collection_detail::Elem<C>> Unsort(const C& collection, URandom* random) {
        if (!random) return Unsort(collection);
        return Cycle(collection, [random](int i) { return random->Range(0, i - 1); });
    }

    static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }

    // Absent when T is not an enumeration.
    template <class T>
    static std::optional<std::vector<T>> EnumValues() {
        if constexpr (std::is_enum_v<T>) {
            return EnumUtil::GetEnumValues<T>();
        } else {
            return std::nullopt;
        }
    }

    // Sum over the characters (positions from 1) of i * (previous code + 1) * (code + 1), the
    // product wrapping in 32 bits, the sum in double precision.
    static double CheckSum(std::string_view text);
    // length characters of [a-zA-Z0-9] from a generator of its own, seeded from the shared one.
    static std::string GenerateKey(int length);

    // Transforms
    static void Reset(engine::Transform* transform);
    // The transform as an interface rectangle, or null when it is a plain transform.
    static engine::RectTransform* rect(engine::Transform* transform);
    // Every child object, last child first, at once or at the end of the frame.
    static void DestroyChilds(engine::Transform* transform, bool immediate = false);
    // Direct children in order; with all, each child followed by its descendants (depth first).
    static std::vector<engine::Transform*> AllChild(engine::Transform* transform, bool all = false);
    // The transform itself, then AllChild.
    static std::vector<engine::Transform*> AndAllChild(engine::Transform* transform, bool all = false);
    // Steps separated by '/' or '\'; empty steps are skipped; null when a step or the whole path is
    // missing.
    static engine::Transform* GetChildByPath(engine::Transform* transform, std::string_view path);

    // Vectors
    static bool DistanceIsLessThen(glm::vec2 vector, float maxDistance);
    static bool DistanceIsMoreThen(glm::vec2 vector, float maxDistance) {
        return !DistanceIsLessThen(vector, maxDistance);
    }
    static glm::vec2 To2D(glm::vec3 original, Asix2 plane = Asix2::XY, bool inverse = false);
    static glm::vec3 To3D(glm::vec2 original, float z = 0, Asix2 plane = Asix2::XY, bool inverse = false);
    static glm::vec3 Scale(glm::vec3 original, float x, float y, float z);
    // Counter-clockwise by angle degrees.
    static glm::vec2 Rotate(glm::vec2 v, float angle);
    // Degrees from +x, 0 to 360 counter-clockwise; a vector too short to measure reads 0, or 360
    // when it points below the axis.
    static float Angle(glm::vec2 vector);

    // Text
    static std::string NameFormat(std::string_view name, std::string_view prefix, std::string_view suffix,
                                  bool addSpaces = false);
    // Only inserts the spaces: one before each capital that follows a small letter or a digit, and
    // before a digit that follows a letter ("HeroCell2" gives "Hero Cell 2").
    static std::string NameFormat(std::string_view name);
    // Composite formatting: {0}, {1,alignment}; "{{" and "}}" are literal braces. Throws
    // std::invalid_argument for a malformed text, std::out_of_range for a missing value.
    template <class... Values>
    static std::string FormatText(std::string_view text, const Values&... values) {
        return FormatValues(text, {collection_detail::ToText(values)...});
    }
    static std::string FormatValues(std::string_view text, const std::vector<std::string>& values);
};

}  // namespace Kestor::GameCore
