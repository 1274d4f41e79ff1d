// Any input: the reader either refuses it with a ReadError or returns a graph that the writer writes
// and the reader reads back unchanged; the typed reads and the inspector never fail otherwise.
#include <cstdio>
#include <cstdlib>

#include "engine/nrbf/Serializer.h"
#include "tests/engine/nrbf/SampleRecords.h"
#include "tools/save-inspect/RecordJson.h"

namespace nrbf = engine::nrbf;

namespace {

[[noreturn]] void Finding(const char* what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

void Generic(std::span<const uint8_t> bytes) {
    nrbf::Graph graph;
    try {
        graph = nrbf::ReadGraph(bytes);
    } catch (const nrbf::ReadError&) {
        return;
    }
    std::vector<uint8_t> written;
    nrbf::Graph again;
    try {
        written = nrbf::WriteGraph(graph);
        again = nrbf::ReadGraph(written);
    } catch (const nrbf::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Finding("an accepted stream does not write back");
    }
    if (!nrbf::Equivalent(graph, again)) Finding("the written stream holds another graph");
    if (nrbf::WriteGraph(again) != written) Finding("writing is not stable");
    // The inspector either prints within its budget or says the output is too large.
    try {
        (void)save_inspect::GraphToJson(graph, 48, save_inspect::OutputBudget(bytes.size()))
            .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const save_inspect::OutputTooLarge&) {
    }
}

// A record read from the input writes a stream that reads back to the same stream.
template <class T>
void Typed(std::span<const uint8_t> bytes) {
    std::optional<T> value;
    try {
        value = nrbf::Deserialize<T>(bytes);
    } catch (const nrbf::ReadError&) {
        return;
    }
    if (!value) return;
    const std::vector<uint8_t> written = nrbf::Serialize(*value);
    try {
        const std::optional<T> back = nrbf::Deserialize<T>(written);
        if (!back || nrbf::Serialize(*back) != written) Finding("a record does not read back");
    } catch (const nrbf::ReadError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Finding("a record's stream does not read");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    Generic(bytes);
    Typed<sample::Profile>(bytes);
    Typed<sample::Squad>(bytes);
    Typed<std::vector<sample::Timer>>(bytes);
    Typed<std::map<sample::ItemID, int32_t>>(bytes);
    return 0;
}
