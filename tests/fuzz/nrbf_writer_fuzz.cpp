// Any input picks a value of every bound form (tests/engine/nrbf/Generated.h): the writer writes it, the
// reader reads it back equal, and writing that again gives the same stream.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <span>
#include <vector>

#include "engine/nrbf/Serializer.h"
#include "tests/engine/nrbf/Generated.h"

namespace nrbf = engine::nrbf;

namespace {

[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

// Choices read from the input, eight bytes at a time; past its end every choice is 0.
class ByteSource {
public:
    explicit ByteSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint64_t Below(uint64_t bound) {
        uint64_t v = 0;
        for (int i = 0; i < 8 && pos_ < bytes_.size(); ++i) v = (v << 8) | bytes_[pos_++];
        return bound == 0 ? 0 : v % bound;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

template <class T>
void RoundTrip(ByteSource& source) {
    nrbf_test::Generator gen(source);
    const T value = gen.template Make<T>();
    std::vector<uint8_t> bytes;
    std::optional<T> back;
    try {
        bytes = nrbf::Serialize(value);
        back = nrbf::Deserialize<T>(bytes);
    } catch (const nrbf::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Finding("a written value does not read");
    }
    if (!back || !(*back == value)) Finding("a value reads back different");
    if (nrbf::Serialize(*back) != bytes) Finding("writing is not stable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteSource source({data, size});
    RoundTrip<nrbf_test::Everything>(source);
    RoundTrip<std::vector<std::map<int32_t, int32_t>>>(source);
    RoundTrip<std::vector<nrbf_test::Everything>>(source);
    return 0;
}
