/*
 * Turns the object graph of a parsed stream into ordered JSON, and wraps that in a command that
 * reads a file and returns an exit status. InspectFile checks the size, parses the bytes, then has
 * a Printer walk the graph recursively: ValueJson decides whether a value is printed in place or
 * referenced, and ObjectJson expands an object, calling ValueJson for its contents. The walk
 * shares a set of printed ids, a queue of objects postponed for depth, and a running cost that
 * throws once it passes the budget. None of that state is reset, so a Printer serves a single Run.
 */
#include "tools/save-inspect/RecordJson.h"

#include <cmath>
#include <deque>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/nrbf/ByteWriter.h"
#include "engine/nrbf/Error.h"
#include "engine/nrbf/StandardForms.h"
#include "engine/nrbf/StreamReader.h"

namespace save_inspect {
namespace {

namespace nrbf = engine::nrbf;
using Json = nlohmann::ordered_json;

// Repeats of strings up to this size are printed again rather than referenced.
constexpr size_t kInlineStringRepeat = 64;

std::string TypeText(const nrbf::TypeSpec& decl) {
    switch (decl.binary) {
        case nrbf::BinaryType::Primitive:
            return std::string(nrbf::PrimitiveTypeName(decl.primitive));
        case nrbf::BinaryType::String:
            return "System.String";
        case nrbf::BinaryType::Object:
            return "System.Object";
        case nrbf::BinaryType::ObjectArray:
            return "System.Object[]";
        case nrbf::BinaryType::StringArray:
            return "System.String[]";
        case nrbf::BinaryType::PrimitiveArray:
            return std::string(nrbf::PrimitiveTypeName(decl.primitive)) + "[]";
        default:
            return decl.className;
    }
}

const char* ShapeText(nrbf::BinaryArrayType shape) {
    switch (shape) {
        case nrbf::BinaryArrayType::Single:
            return "Single";
        case nrbf::BinaryArrayType::Jagged:
            return "Jagged";
        case nrbf::BinaryArrayType::Rectangular:
            return "Rectangular";
        case nrbf::BinaryArrayType::SingleOffset:
            return "SingleOffset";
        case nrbf::BinaryArrayType::JaggedOffset:
            return "JaggedOffset";
        case nrbf::BinaryArrayType::RectangularOffset:
            return "RectangularOffset";
    }
    return "?";
}

// JSON has no NaN or infinity and the library would write them as null, so they become strings.
Json Floating(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

Json PrimitiveJson(const nrbf::Value& v) {
    using P = nrbf::PrimitiveType;
    switch (v.type) {
        case P::Boolean:
            return v.bits != 0;
        case P::SByte:
        case P::Int16:
        case P::Int32:
        case P::Int64:
            // Signed and unsigned types are read apart, so a UInt64 above the Int64 range does not
            // print as negative.
            return v.AsInt64();
        case P::Byte:
        case P::UInt16:
        case P::UInt32:
        case P::UInt64:
            return v.AsUInt64();
        case P::Single:
            return Floating(v.AsSingle());
        case P::Double:
            return Floating(v.AsDouble());
        case P::Char: {
            nrbf::ByteWriter w;
            w.Utf8Char(static_cast<uint32_t>(v.bits));
            // The one-key object tells a character from an ordinary string in the output.
            return Json{{"Char", std::string(w.Bytes().begin(), w.Bytes().end())}};
        }
        case P::Decimal:
            return Json{{"Decimal", v.DecimalText()}};
        case P::DateTime:
            // The low 62 bits and the top two are printed apart: 0x4000000000000005 gives DateTime
            // 5 and kind 1.
            return Json{{"DateTime", v.bits & 0x3fffffffffffffffull}, {"kind", v.bits >> 62}};
        case P::TimeSpan:
            return Json{{"TimeSpan", v.AsInt64()}};
        default:
            return nullptr;
    }
}

class Printer {
public:
    // Only a reference to the graph is kept, so the graph must outlive the printer.
    Printer(const nrbf::Graph& graph, uint32_t maxDepth, size_t budget)
        : graph_(graph), maxDepth_(maxDepth), budget_(budget) {}

    Json Run() {
        Json out;
        out["root"] = ValueJson(nrbf::Value::Reference(graph_.root), 0);
        Json others = Json::array();
        // Queued ids were already found and marked by ValueJson, so Find succeeds here. Depth
        // restarts at 0, and printing may queue more. With a limit of 48, a linked chain of 100
        // objects prints 48 under the root, then 49, then 3.
        auto drain = [&] {
            while (!deferred_.empty()) {
                const nrbf::ObjectId id = deferred_.front();
                deferred_.pop_front();
                others.push_back(ObjectJson(*graph_.Find(id), 0));
            }
        };
        drain();
        // What the root does not reach: outer objects first, so inline value types print inside them.
        for (bool values : {false, true}) {
            for (const nrbf::Object& obj : graph_.Objects()) {
                // The first round skips negative ids; the second takes those that no printed
                // object has pulled in by then.
                if ((obj.id < 0) != values || printed_.count(obj.id)) continue;
                printed_.insert(obj.id);
                others.push_back(ObjectJson(obj, 0));
                // Drained at once, so that what a postponed object holds prints inside it rather
                // than as a separate entry of this loop.
                drain();
            }
        }
        if (!others.empty()) out["others"] = std::move(others);
        return out;
    }

private:
    static Json Ref(nrbf::ObjectId id) { return Json{{"$ref", id}}; }

    // Every printed value costs its text and the indentation of its line; an object prints its
    // members two levels further in.
    void Charge(size_t text, uint32_t depth) {
        // Four per depth is two levels of the two-space indent InspectFile asks for: 5 bytes of
        // text at depth 3 cost 5 + 16 + 12 = 33.
        spent_ += text + 16 + 4 * size_t{depth};
        if (spent_ > budget_) throw OutputTooLarge();
    }

    Json ValueJson(const nrbf::Value& v, uint32_t depth) {
        Charge(0, depth);
        if (v.IsNull()) return nullptr;
        if (v.IsPrimitive()) return PrimitiveJson(v);
        const nrbf::Object* obj = graph_.Find(v.ref);
        if (!obj) return Json{{"$missing", v.ref}};
        // Marks and tests in one step, before any expansion, so a cycle back to this object ends
        // in a reference.
        const bool seen = !printed_.insert(v.ref).second;
        if (const nrbf::StringObject* s = obj->AsString()) {
            // A repeated string of 64 bytes is printed and charged again; one of 65 becomes a
            // reference.
            if (seen && s->text.size() > kInlineStringRepeat) return Ref(v.ref);
            Charge(s->text.size(), depth);
            return s->text;
        }
        if (seen) return Ref(v.ref);
        if (depth >= maxDepth_) {
            // The id is already marked as printed, so it is queued once and later meetings give a
            // plain reference.
            deferred_.push_back(v.ref);
            return Ref(v.ref);
        }
        return ObjectJson(*obj, depth + 1);
    }

    // The caller must have marked the id in printed_ first; otherwise a cycle would expand the
    // same object again.
    Json ObjectJson(const nrbf::Object& obj, uint32_t depth) {
        Json j;
        j["$id"] = obj.id;
        Charge(64, depth);
        if (const nrbf::ClassObject* c = obj.AsClass()) {
            Charge(c->info->name.size() + c->info->library.size(), depth);
            j["class"] = c->info->name;
            j["library"] = c->info->library.empty() ? std::string(nrbf::kSystemLibrary) : c->info->library;
            Json members = Json::object();
            for (size_t i = 0; i < c->values.size(); ++i) {
                std::string name = c->info->members[i].name;
                Charge(name.size(), depth);
                // Object keys are unique, so a second member of the same name would overwrite the
                // first. Two members "x" at positions 0 and 2 print as "x" and "x#2".
                if (members.contains(name)) name += "#" + std::to_string(i);
                members[name] = ValueJson(c->values[i], depth);
            }
            j["members"] = std::move(members);
        } else if (const nrbf::ArrayObject* a = obj.AsArray()) {
            // One comma fewer than there are dimensions: a two-dimensional array of strings reads
            // "System.String[,]".
            j["array"] = TypeText(a->element) + "[" + std::string(a->lengths.size() - 1, ',') + "]";
            j["shape"] = ShapeText(a->shape);
            j["lengths"] = a->lengths;
            if (!a->lowerBounds.empty()) j["lowerBounds"] = a->lowerBounds;
            Json items = Json::array();
            for (const nrbf::Value& item : a->items) items.push_back(ValueJson(item, depth));
            j["items"] = std::move(items);
        } else {
            // Reached only from Run's loop over unprinted objects, because ValueJson returns
            // strings before it would call this method.
            Charge(obj.AsString()->text.size(), depth);
            j["string"] = obj.AsString()->text;
        }
        return j;
    }

    const nrbf::Graph& graph_;
    const uint32_t maxDepth_;
    const size_t budget_;
    size_t spent_ = 0;
    std::unordered_set<nrbf::ObjectId> printed_;
    std::deque<nrbf::ObjectId> deferred_;
};

// Keeps the reason on one line whatever the stream or the file name holds.
std::string OneLine(std::string s) {
    for (char& c : s) {
        // The cast matters where char is signed: UTF-8 bytes above 0x7f would be negative and turn
        // into spaces.
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return s;
}

}  // namespace

nlohmann::ordered_json GraphToJson(const engine::nrbf::Graph& graph, uint32_t maxDepth, size_t budget) {
    return Printer(graph, maxDepth, budget).Run();
}

size_t OutputBudget(size_t streamBytes) {
    return 64 * streamBytes + (1u << 16);
}

int InspectFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const std::string name = OneLine(file.string());
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    // On failure file_size returns the largest possible value, so ec is tested before the size;
    // otherwise a missing file would be reported as too large, with status 2.
    if (ec || !in) {
        err << "save-inspect: cannot read " << name << (ec ? ": " + OneLine(ec.message()) : "") << "\n";
        return 1;
    }
    const nrbf::Limits limits;
    // Tested before the bytes are read, so an oversized file is not loaded into memory.
    if (size > limits.maxStreamBytes) {
        err << "save-inspect: " << name << ": stream larger than the limit\n";
        return 2;
    }
    // Whatever goes wrong past this point (a hostile stream, memory running out) ends in exit 2.
    try {
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        const nrbf::Graph graph = nrbf::ReadGraph(bytes);
        // The whole text is built before anything goes to `out`, so a failure while converting
        // leaves no partial JSON there. The replace handler substitutes invalid UTF-8, where the
        // default one would throw.
        const std::string text = GraphToJson(graph, 48, OutputBudget(bytes.size()))
                                     .dump(2, ' ', false, Json::error_handler_t::replace);
        out << text << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << "save-inspect: " << name << ": " << OneLine(e.what()) << "\n";
    } catch (...) {
        err << "save-inspect: " << name << ": unexpected failure\n";
    }
    return 2;
}

}  // namespace save_inspect
